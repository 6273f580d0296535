#!/usr/bin/env bash
# Kill sweep: stops a headless autoplay with SIGKILL at each moment it writes its save
# file, and checks what every kill left: a save file (and backup) that read whole, a
# next start that finds nothing damaged, and coins never taken without their purchase
# (the kill left the last state the run put in place or the one before it, and from
# each state the run put in place to the next, coins only fall where a pad or feature
# level or its paid part rose, and no level or paid part ever falls back).
# A first run lists the save writes' renames and links (kill_at_write.c, preloaded,
# which also keeps a copy of every state put in place); each kill run is the same run
# (same seed) killed on entering the k-th of them, or just after it returned.
#   tools/soak/kill_sweep.sh                    ten game minutes of level-1, every write
#   tools/soak/kill_sweep.sh -s 120 -n 6 -j 2   two minutes, six kill points spread out
# PIZZERIA names the executable (else the release preset is built).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=600
points=0
jobs=1
shop=level-1
while getopts "s:n:j:l:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    n) points=$OPTARG ;;
    j) jobs=$OPTARG ;;
    l) shop=$OPTARG ;;
    *) exit 2 ;;
  esac
done
pizzeria=${PIZZERIA:-}
if [ -z "$pizzeria" ]; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j4 --target pizzeria >/dev/null)
  pizzeria="$root/build/release/game/pizzeria"
fi
work=${SWEEP_DIR:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work"/kill-*
run=(--headless --fast --seed 1 --seconds "$seconds" --scene "$shop" --autoplay)
cc -shared -fPIC -O1 -o "$work/kill_at_write.so" "$root/tools/soak/kill_at_write.c" -ldl

# The writes of one whole run, in time order.
rm -rf "$work/reference" "$work/reference.calls" "$work/reference.states"
mkdir -p "$work/reference.states"
KILL_LOG="$work/reference.calls" KILL_STATES="$work/reference.states" LD_PRELOAD="$work/kill_at_write.so" \
  "$pizzeria" "${run[@]}" --data-dir "$work/reference" >"$work/reference.log" 2>&1
calls=$(wc -l <"$work/reference.calls")
# Two kill points a call: on entering it and just after it returned.
python3 - "$calls" "$points" <<'PY' >"$work/points"
import sys
calls, wanted = int(sys.argv[1]), int(sys.argv[2])
listed = [(2 * n + after, n, after) for n in range(1, calls + 1) for after in (0, 1)]
if wanted and wanted < len(listed):
    step = len(listed) / wanted
    listed = [listed[int(i * step)] for i in range(wanted)]
for point in listed:
    print(*point)
PY
total=$(wc -l <"$work/points")
echo "kill sweep: $shop, $seconds game seconds, $total kill points at $calls renames and links of the save writes," \
  "files in $work"

# One kill point: the run killed on entering the k-th call, then a short start on
# what it left.
kill_at() {
  local order=$1 call=$2 after=$3 dir="$work/kill-$1"
  rm -rf "$dir" && mkdir -p "$dir/states"
  local status=0
  # (The braces keep the shell's own note of the kill out of the output.)
  { KILL_AT_CALL=$call KILL_AFTER=$after KILL_STATES="$dir/states" LD_PRELOAD="$work/kill_at_write.so" \
    "$pizzeria" "${run[@]}" --data-dir "$dir/data" >"$dir/log" 2>&1; } 2>/dev/null || status=$?
  echo "$status" >"$dir/status"
  cp -r "$dir/data" "$dir/left"
  status=0
  "$pizzeria" --headless --fast --seed 2 --seconds 2 --scene "$shop" --data-dir "$dir/data" >"$dir/next.log" 2>&1 ||
    status=$?
  echo "$status" >"$dir/next-status"
}
running=0
while read -r order call after; do
  kill_at "$order" "$call" "$after" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done <"$work/points"
wait

python3 - "$work" <<'PY'
import glob, json, os, sys
work = sys.argv[1]
SAVE = "1923791e-3b5f-131ee-be56-0242ac120002.json"
SHOPS = ["level-1", "level-2", "level-3", "level-4"]

def whole(path):
    """The decoded file, or the reason it is no whole save file."""
    try:
        data = json.load(open(path))
    except (OSError, ValueError) as e:
        return None, f"{os.path.basename(path)} does not read: {e}"
    if not isinstance(data, dict) or data.get("dataVersion") != 20 or not isinstance(data.get("playerMoney"), int):
        return None, f"{os.path.basename(path)} is no save record"
    if any(s not in data.get("levels", {}) for s in SHOPS):
        return None, f"{os.path.basename(path)} lacks a shop"
    return data, None

def progress(data):
    """(level, paid part) of every pad and feature of every shop."""
    held = {}
    for shop, record in data["levels"].items():
        for group in ("UpgradableObjects", "staffFeatures", "playerFeatures"):
            for alias, pad in record.get(group, {}).items():
                held[(shop, group, alias)] = (pad["level"], pad["paidCost"])
    return held

def sequence_problems(where, folder):
    """What is wrong from each state a run put in place to the next; the count of coin falls."""
    problems, falls, states = [], 0, []
    for path in sorted(glob.glob(f"{folder}/*.json")):
        data, why = whole(path)
        if why:
            problems.append(f"{where}: a state put in place: {why}")
        else:
            states.append((os.path.basename(path), data))
    for (_, before), (name, after) in zip(states, states[1:]):
        was, now = progress(before), progress(after)
        fell = [k for k in was if k in now and now[k] < was[k]]
        if fell:
            problems.append(f"{where}, {name}: {fell[0]} fell from {was[fell[0]]} to {now[fell[0]]}")
        if after["playerMoney"] < before["playerMoney"]:
            falls += 1
            if not any(now[k] > was.get(k, (0, 0)) for k in now):
                problems.append(f"{where}, {name}: coins fell from {before['playerMoney']} to "
                                f"{after['playerMoney']} with no purchase")
    return problems, falls, [s for _, s in states]

points = sorted(int(os.path.basename(d).split("-")[1]) for d in glob.glob(f"{work}/kill-*"))
problems, falls, _ = sequence_problems("the whole run", f"{work}/reference.states")
killed, left_whole = 0, 0
for order in points:
    d = f"{work}/kill-{order}"
    status = int(open(f"{d}/status").read())
    killed += status == 137
    if status not in (0, 137):
        problems.append(f"kill point {order}: the run exited {status}")
    found, run_falls, states = sequence_problems(f"kill point {order}", f"{d}/states")
    problems += found
    falls += run_falls
    save = f"{d}/left/{SAVE}"
    if os.path.exists(save):
        data, why = whole(save)
        if why:
            problems.append(f"kill point {order}: {why}")
        else:
            left_whole += 1
            if states and data not in states[-2:]:
                problems.append(f"kill point {order}: the file left is neither of the last two states put in place")
        backup = save + ".backup"
        if os.path.exists(backup) and whole(backup)[1]:
            problems.append(f"kill point {order}: {whole(backup)[1]}")
    elif len(states) > 1:
        problems.append(f"kill point {order}: the save file is gone after one was written")
    if int(open(f"{d}/next-status").read()) != 0:
        problems.append(f"kill point {order}: the next start exited {open(f'{d}/next-status').read().strip()}")
    for line in open(f"{d}/next.log", errors="replace"):
        if "damaged" in line or "cannot be read" in line:
            problems.append(f"kill point {order}: the next start says: {line.strip()}")
changes = falls
print(f"kill points {len(points)}, killed {killed} (the rest ran out first), left states that read whole "
      f"{left_whole}, coin falls checked in the runs' states {changes}, problems {len(problems)}")
for p in problems[:20]:
    print("  " + p)
sys.exit(1 if problems else 0)
PY

#!/usr/bin/env bash
# Soak: the bot plays each shop for 24 game hours (headless, fast, the item rule checked
# on every frame) and the run reports its wall time, the game's peak memory and the most
# its pools held parked. It fails on an item-rule breach, a failed run, or memory that
# keeps rising: the resident size in the last quarter of the run above the most it
# reached in the first half by more than a tenth (plus 2 MB for the allocator's slack).
#   tools/soak/soak.sh                      every shop, 24 game hours each, one after another
#   tools/soak/soak.sh -j 4                 the four shops side by side (four cores)
#   tools/soak/soak.sh -s 3600 level-2      one shop for one game hour
# Builds the release preset first unless PIZZERIA is set to an executable.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=86400
jobs=1
while getopts "s:j:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
shops=("$@")
[ ${#shops[@]} -gt 0 ] || shops=(level-1 level-2 level-3 level-4)
[ -x /usr/bin/time ] || { echo "soak needs /usr/bin/time (Debian package time)" >&2; exit 2; }

pizzeria=${PIZZERIA:-}
if [ -z "$pizzeria" ]; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j4 --target pizzeria >/dev/null)
  pizzeria="$root/build/release/game/pizzeria"
fi
work=${SOAK_DIR:-$(mktemp -d)}
mkdir -p "$work"
echo "soak: ${shops[*]}, $seconds game seconds each, $jobs at a time, files in $work"

# One shop: the run under /usr/bin/time, its resident size sampled every 5 s.
soak_one() {
  local shop=$1 dir="$work/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  local started=$SECONDS
  /usr/bin/time -f "%M %e" -o "$dir/time" "$pizzeria" --headless --fast --seed 1 --seconds "$seconds" \
    --scene "$shop" --data-dir "$dir/data" --autoplay --report "$dir/report.json" >"$dir/log" 2>&1 &
  local timer=$!
  local game=""
  while kill -0 "$timer" 2>/dev/null; do
    [ -n "$game" ] || game=$(pgrep -P "$timer" -x pizzeria || true)
    if [ -n "$game" ] && [ -r "/proc/$game/status" ]; then
      awk -v t=$((SECONDS - started)) '/^VmRSS:/ { print t, $2 }' "/proc/$game/status" >>"$dir/rss" 2>/dev/null || true
    fi
    sleep 5
  done
  local status=0
  wait "$timer" || status=$?
  echo "$status" >"$dir/status"
}

running=0
for shop in "${shops[@]}"; do
  soak_one "$shop" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

python3 - "$work" "$seconds" "${shops[@]}" <<'PY'
import json, os, sys
work, seconds, shops = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
failed = False
print(f"{'shop':8} {'wall s':>8} {'peak MB':>8} {'rss 1st half':>12} {'rss last qtr':>12} "
      f"{'items':>6} {'guests':>6} {'cars':>5} {'sold':>7} {'breaches':>8}  verdict")
for shop in shops:
    d = os.path.join(work, shop)
    status = int(open(os.path.join(d, "status")).read().strip() or 1)
    peak_kb, wall = open(os.path.join(d, "time")).read().split()[-2:]
    problems = []
    if status != 0:
        problems.append(f"the run exited {status}")
    try:
        report = json.load(open(os.path.join(d, "report.json")))
    except (OSError, ValueError):
        report = {}
        problems.append("no report")
    if report and report.get("seconds", 0) + 1 < seconds:
        problems.append(f"the run stopped at {report.get('seconds')} s")
    breaches = report.get("itemRuleBreaches", -1)
    if breaches != 0:
        problems.append(f"{breaches} item-rule breaches")
    pools = report.get("largestPools", {})
    samples = []
    if os.path.exists(os.path.join(d, "rss")):
        samples = [tuple(map(int, line.split())) for line in open(os.path.join(d, "rss")) if line.strip()]
    first = last = 0
    if len(samples) >= 8:
        end = samples[-1][0]
        first = max(kb for t, kb in samples if t <= end / 2)
        last = max(kb for t, kb in samples if t >= end * 3 / 4)
        if last > first * 1.10 + 2 * 1024:
            problems.append(f"memory rose from {first // 1024} MB to {last // 1024} MB")
    failed |= bool(problems)
    print(f"{shop:8} {float(wall):8.1f} {int(peak_kb) / 1024:8.1f} {first / 1024:12.1f} {last / 1024:12.1f} "
          f"{pools.get('items', '-'):>6} {pools.get('customers', '-'):>6} {pools.get('cars', '-'):>5} "
          f"{report.get('itemsSold', '-'):>7} {breaches:>8}  {'; '.join(problems) or 'ok'}")
sys.exit(1 if failed else 0)
PY

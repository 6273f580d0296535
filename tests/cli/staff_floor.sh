#!/usr/bin/env bash
# level-1 built through the player's upgrade room, both cashiers hired and two
# waiters (staff hiring level 2), from a save written here. The player stands still
# for a minute and a half of game time: the waiters alone keep the counters stocked and the
# tables cleared. The scripted run checks the item rule on every frame.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
seconds=${STAFF_FLOOR_SECONDS:-90}

# A first short run writes the fresh save; the shop is then built up in it.
"$pizzeria" --headless --fast --seconds 0.1 --scene level-1 --data-dir "$work/data" >/dev/null 2>&1 ||
  fail "the first run exited $?"
save=$(ls "$work"/data/*.json | grep -v backup | head -1)
python3 "$(dirname "$0")/staffed_save.py" "$save" 2 || fail "the save could not be built"
rm -f "$work"/data/*.backup
echo "# the player stands still" >"$work/still.txt"

"$pizzeria" --headless --fast --seed 1 --seconds "$seconds" --scene level-1 --data-dir "$work/data" \
  --input "$work/still.txt" --dump "$work/out.json" --at "$((seconds - 1))" >"$work/log" 2>&1 ||
  fail "the run exited $?: $(cat "$work/log")"
grep -q "Item rule broken" "$work/log" && fail "an item left the one-stack rule: $(grep -m3 'Item rule' "$work/log")"

python3 - "$work/out.json" "$work/data/preferences.sqlite3" <<'PY' || exit 1
import json, sqlite3, sys
dump = json.load(open(sys.argv[1]))
row = sqlite3.connect(sys.argv[2]).execute("select value from preferences where key = 'TotalPizzaSell'").fetchone()
sold = row[0] if row else 0

def walk(tree):
    for o in tree:
        yield o
        yield from walk(o.get("children", []))
waiters = [c["fields"] for s in dump["scenes"] for o in walk(s["objects"]) for c in o.get("components", [])
           if c["type"] == "WaiterController"]
supplies = sum(w["suppliesDelivered"] for w in waiters)
trash = sum(w["trashRunsDone"] for w in waiters)
print(f"{len(waiters)} waiters, {supplies} deliveries, {trash} tables cleared, {sold} items sold")
if len(waiters) != 2: sys.exit(f"FAIL: hiring level 2 should hire 2 waiters, found {len(waiters)}")
if supplies < 10: sys.exit("FAIL: the waiters should have stocked the counters and the packing table")
if trash < 1: sys.exit("FAIL: the waiters should have cleared the tables")
if sold < 15: sys.exit("FAIL: the counters should sell what the waiters bring")
PY

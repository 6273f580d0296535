#!/usr/bin/env bash
# The service floor test scene: a kitchen, an eat-in register with its cashier
# hired, two tables, a trash bin and a carrier on a fixed loop. After five minutes of
# game time customers have been served (the lifetime counter in the preference
# store), seated and fed (guests at the tables, trash parked in the pool), and the
# register's pile holds the price of every item sold.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets="$(cd "$(dirname "$0")/../assets/service" && pwd)"

"$pizzeria" --headless --fast --seconds 300 --assets "$assets" --scene service-floor --data-dir "$work/data" \
  --dump "$work/out.json" --at 299 >/dev/null 2>"$work/err" || fail "the run exited $?: $(cat "$work/err")"
[ -s "$work/out.json" ] || fail "no dump was written: $(cat "$work/err")"
[ -s "$work/data/preferences.sqlite3" ] || fail "no preference store in $work/data"

python3 - "$work/out.json" "$work/data/preferences.sqlite3" <<'PY' || exit 1
import json, sqlite3, sys
dump = json.load(open(sys.argv[1]))
store = sqlite3.connect(sys.argv[2])
row = store.execute("select * from preferences where key = 'TotalPizzaSell'").fetchone()
if row is None: sys.exit("FAIL: nothing was sold (no TotalPizzaSell in the preference store)")
sold = next(v for v in row[1:] if isinstance(v, int))

def walk(tree, path=""):
    for o in tree:
        p = path + "/" + o["name"]
        yield p, o
        yield from walk(o.get("children", []), p)
objects = [(p, o) for scene in dump["scenes"] for p, o in walk(scene["objects"])]
def components(kind):
    return [(p, o, c["fields"]) for p, o in objects for c in o.get("components", []) if c["type"] == kind]

desk = components("CashRegisterController")[0][2]
tables = components("TableController")
guests = [f for p, o, f in components("NormalCustomerController") if o.get("active", True)]
seated = sum(1 for f in guests if f["NpcMode"] == 7)
binned = sum(1 for p, o in objects if p.startswith("/Pool/") and o["name"] == "Trash")
if sold < 60: sys.exit(f"FAIL: only {sold} pizzas sold in five minutes")
if not desk["_isCashierActive"]: sys.exit("FAIL: the register's cashier is not hired")
if seated == 0 and all(t["_activeCustomer"] == 0 for _, _, t in tables): sys.exit("FAIL: nobody sits at a table")
if binned == 0: sys.exit("FAIL: no trash was taken to the bin")
piles = {p: f for p, o, f in components("MoneyController")}
if "_earnedMoney" not in piles.get("/RegisterMoney", {}):
    sys.exit("FAIL: the dump shows no money on the register's pile (/RegisterMoney)")
earned = piles["/RegisterMoney"]["_earnedMoney"]
if earned != 10 * sold: sys.exit(f"FAIL: the register's pile holds {earned}, not 10 x {sold}")
note = f", register pile {earned}"
print(f"service floor at {dump['time']:.2f} s: {sold} pizzas sold, {seated} guests seated, {binned} trash bags parked{note}")
PY

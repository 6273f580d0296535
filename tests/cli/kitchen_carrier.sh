#!/usr/bin/env bash
# A kitchen and a carrier standing in its "Server" zone: after 30 s of game time the
# carrier holds its capacity of pizzas and the kitchen has refilled its stack, as the
# inspector dump shows.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets="$(cd "$(dirname "$0")/../assets/stations" && pwd)"

"$pizzeria" --headless --fast --seconds 31 --assets "$assets" --scene kitchen-carrier --data-dir "$work/data" \
  --dump "$work/out.json" --at 30 >/dev/null 2>"$work/err" || fail "the run exited $?: $(cat "$work/err")"
[ -s "$work/out.json" ] || fail "no dump was written: $(cat "$work/err")"

python3 - "$work/out.json" <<'PY' || exit 1
import json, sys
dump = json.load(open(sys.argv[1]))
def objects(tree):
    for o in tree:
        yield o
        yield from objects(o.get("children", []))
def fields(name, component):
    for scene in dump["scenes"]:
        for o in objects(scene["objects"]):
            if o["name"] == name:
                for c in o.get("components", []):
                    if c["type"] == component:
                        return c["fields"], o
    sys.exit(f"FAIL: no {component} on {name} in the dump")
carrier, carrier_object = fields("Carrier", "StandingCarrier")
kitchen, kitchen_object = fields("Kitchen", "KitchenController")
carried, capacity = len(carrier["_carryingObjectsList"]), carrier["_maxCapacity"]
baked, room = len(kitchen["_servingObjectsList"]), kitchen["_maxCapacityForServingArea"]
sign = next(c for c in kitchen_object["children"] if c["name"] == "Full")
if carried != capacity: sys.exit(f"FAIL: the carrier holds {carried} of {capacity} pizzas")
if baked != room: sys.exit(f"FAIL: the kitchen holds {baked} of {room} pizzas")
if sign.get("active", True) is not True: sys.exit("FAIL: the kitchen's full-stack sign is hidden")
print(f"kitchen and carrier at {dump['time']:.2f} s: carrier {carried}/{capacity}, kitchen {baked}/{room}, sign shown")
PY

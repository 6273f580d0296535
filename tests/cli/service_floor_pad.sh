#!/usr/bin/env bash
# The service floor with the player and a kitchen pad of price 300 (a faster oven,
# then 500 for more stack room), while customers queue and the carrier runs its loop.
# A save with 1,000 coins; a scripted finger walks the character onto the pad, which
# after its countdown draws the price: the save file then holds 700 coins and the
# pad's first level, the kitchen bakes faster and the pad sells its next level.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
tests_assets="$(cd "$(dirname "$0")/../assets" && pwd)"

# The scene takes the service floor's customers, cars and items and the pads' icons:
# one assets folder holds both sets.
assets="$work/assets"
mkdir -p "$assets"
cp -R "$tests_assets/service/." "$tests_assets/pads/." "$assets/" || fail "could not gather the test assets"

source "$(dirname "$0")/pad_walk.bash"
walk_onto_pad service-floor-pad

PYTHONPATH="$(dirname "$0")" python3 - "$save" "$work/dump.json" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
dump = json.load(open(sys.argv[2]))
import scene_dump
def find(name):
    return scene_dump.find(dump, name)
fields = scene_dump.fields
pad = fields(find("KitchenPad"), "UpgradeManager")
kitchen = fields(find("Kitchen"), "KitchenController")
record = data["levels"]["level-1"]["UpgradableObjects"]["own-1"]
coins = data["playerMoney"]
print(f"coins {coins}, record {record}, pad level {pad['_currentLevel']} at {pad['_upgradeCost']}, "
      f"kitchen {kitchen['_operationSpeed']:.3f} s a pizza")
if coins != 700: sys.exit(f"FAIL: the save holds {coins} coins, not 700")
if record != {"level": 1, "paidCost": 0}: sys.exit(f"FAIL: the pad's record is {record}")
if pad["_currentLevel"] != 1 or pad["_upgradeCost"] != 500 or pad["_paidCost"] != 0:
    sys.exit("FAIL: the pad's next level (500) is not on sale")
if find("KitchenPad").get("active", True) is not True: sys.exit("FAIL: the pad is hidden")
if abs(kitchen["_operationSpeed"] - 1.2) > 1e-4:
    sys.exit(f"FAIL: the kitchen bakes a pizza in {kitchen['_operationSpeed']} s, not 1.5 x 0.8")
price = fields(find("Price"), "TextMesh")
if price.get("text") != "500": sys.exit(f"FAIL: the price label shows {price.get('text')!r}")
PY

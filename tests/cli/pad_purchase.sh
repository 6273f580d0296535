#!/usr/bin/env bash
# A save with 1,000 coins and a kitchen pad of price 300: a scripted finger walks the
# character onto the pad, which after its countdown draws the price, unlocks the
# kitchen and puts its next level (500) on sale. The save file then holds 700 coins
# and the pad's first level bought.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets="$(cd "$(dirname "$0")/../assets/pads" && pwd)"
source "$(dirname "$0")/pad_walk.bash"
walk_onto_pad pad-purchase

PYTHONPATH="$(dirname "$0")" python3 - "$save" "$work/dump.json" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
dump = json.load(open(sys.argv[2]))
import scene_dump
def find(name):
    return scene_dump.find(dump, name)
pad = find("KitchenPad")
fields = next(c["fields"] for c in pad["components"] if c["type"] == "UpgradeManager")
record = data["levels"]["level-1"]["UpgradableObjects"]["own-1"]
coins = data["playerMoney"]
print(f"coins {coins}, record {record}, pad level {fields['_currentLevel']} at {fields['_upgradeCost']}")
if coins != 700: sys.exit(f"FAIL: the save holds {coins} coins, not 700")
if record != {"level": 1, "paidCost": 0}: sys.exit(f"FAIL: the pad's record is {record}")
if fields["_currentLevel"] != 1 or fields["_upgradeCost"] != 500 or fields["_paidCost"] != 0:
    sys.exit("FAIL: the pad's next level (500) is not on sale")
if pad.get("active", True) is not True: sys.exit("FAIL: the pad is hidden")
if find("Kitchen").get("active", True) is not True: sys.exit("FAIL: the kitchen was not unlocked")
price = next(c["fields"] for c in find("Price")["components"] if c["type"] == "TextMesh")
if price.get("text") != "500": sys.exit(f"FAIL: the price label shows {price.get('text')!r}")
PY

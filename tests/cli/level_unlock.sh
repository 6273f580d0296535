#!/usr/bin/env bash
# The first shop with 17 of its 22 pads bought (everything up to the statue) and 1,000
# coins: a scripted finger walks the character onto table 9's pad, the eighteenth.
# Buying it brings the shop to 82 %: the save file then holds the second shop
# unlocked, the progress slider shows 82 %, the map button carries its attention
# mark, and the level map opened after it offers the second shop as new.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$2
source "$(dirname "$0")/first_shop_run.bash"
python3 - "$save" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
shop = data["levels"]["level-1"]
for alias in ["mainDoor", "cashRegister", "own-1", "table-1", "takeAwayCashRegister", "takeAwayPackingTable",
              "staffUpgrade", "playerUpgrade", "table-2", "table-3", "table-4", "own-2", "table-5", "table-6",
              "table-7", "table-8", "statue"]:
    shop["UpgradableObjects"][alias]["level"] = 1
shop["levelProgress"] = 21  # tables 9 to 13 on sale
shop["PhaseProgress"] = 0
data["playerMoney"] = 1000
json.dump(data, open(sys.argv[1], "w"))
PY

run --seconds 11 --input "$scripts/walk-to-table-9.txt" --dump "$work/dump.json" --at 10.8
PYTHONPATH="$(dirname "$0")" python3 - "$save" "$work/dump.json" <<'PY' || exit 1
import json, sys, scene_dump
data = json.load(open(sys.argv[1]))
dump = scene_dump.load(sys.argv[2])
pads = data["levels"]["level-1"]["UpgradableObjects"]
bought = sum(1 for pad in pads.values() if pad["level"] != 0)
print(f"{bought} of {len(pads)} pads bought, table 9 {pads['table-9']}, level-2 unlocked {data['levels']['level-2']['unlocked']}")
if pads["table-9"]["level"] != 1: sys.exit("FAIL: the walk did not buy table 9")
if not data["levels"]["level-2"]["unlocked"]: sys.exit("FAIL: the eighteenth pad did not unlock the second shop")
slider = scene_dump.fields(scene_dump.find(dump, "Bar"), "Slider")
if slider.get("value") != 82: sys.exit(f"FAIL: the progress slider stands at {slider.get('value')}, not 82")
if scene_dump.find(dump, "Exclamation Point").get("active", True) is not True:
    sys.exit("FAIL: the map button's attention mark is not shown")
if scene_dump.find(dump, "Level Map").get("active", True) is not True: sys.exit("FAIL: the map did not open")
second = scene_dump.find(dump, "Level 2")
if second.get("active", True) is not True: sys.exit("FAIL: the map does not offer the second shop")
title = next(c for c in second["children"] if c["name"] == "Title Button")
caption = scene_dump.fields(next(c for c in title["children"] if c["name"] == "Caption"), "Text")["text"]
if caption != "New": sys.exit(f"FAIL: the second shop's caption is {caption!r}")
PY

#!/usr/bin/env bash
# The shipped level-1, from a save whose player room is open and which holds 1,000
# coins: a scripted finger walks the character into the player room, whose modal
# opens with the design table's prices; a tap on the speed row's coin button buys
# speed level 1: the save holds the level and 1,000 minus its price, the character
# runs at the new speed and the row shows the next price. The main door opens for a
# guest and for the owner and closes behind each of them.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$2
scripts="$(cd "$(dirname "$0")/../assets/rooms" && pwd)"
save="$work/data/1923791e-3b5f-131ee-be56-0242ac120002.json"

run() {
  "$pizzeria" --headless --fast --seed 3 --assets "$assets" --scene level-1 --data-dir "$work/data" "$@" \
    >"$work/log" 2>&1 || fail "the run exited $?: $(cat "$work/log")"
}
# A fresh save, then the shop built up to the phase given ($1) with the pads bought ($2...).
fresh_save() {
  rm -rf "$work/data"
  run --seconds 0.1
  [ -s "$save" ] || fail "no save file was written: $(cat "$work/log")"
  python3 - "$save" "$@" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
data["playerMoney"] = 1000
shop = data["levels"]["level-1"]
shop["levelProgress"] = int(sys.argv[2])
shop["PhaseProgress"] = 0
for alias in sys.argv[3:]:
    shop["UpgradableObjects"][alias]["level"] = 1
json.dump(data, open(sys.argv[1], "w"), separators=(",", ":"))
PY
  cp "$save" "$work/start.json"
}
# A run from the prepared save with a dump at a game time: $1 the file, $2 the time, then options.
dump_at() {
  local out=$1 at=$2
  shift 2
  cp "$work/start.json" "$save"
  run --seconds "$(python3 -c "print($at + 0.1)")" --dump "$work/$out" --at "$at" "$@"
  [ -s "$work/$out" ] || fail "no dump at $at: $(cat "$work/log")"
}

# ---- the player room: the modal opens, the speed row's coin button buys a level
fresh_save 17 mainDoor cashRegister own-1 table-1 takeAwayCashRegister takeAwayPackingTable staffUpgrade playerUpgrade
walk="$scripts/walk-into-player-room.txt"
dump_at open.json 11.2 --input "$walk"
dump_at bought.json 12.4 --input "$walk"
PYTHONPATH="$(dirname "$0")" python3 - "$work/open.json" "$work/bought.json" "$save" "$assets/scenes/level-1.json" <<'PY' || exit 1
import json, sys
import scene_dump
opened, bought = scene_dump.load(sys.argv[1]), scene_dump.load(sys.argv[2])
data = json.load(open(sys.argv[3]))
scene = json.load(open(sys.argv[4]))
design = next(c["fields"]["featuresUpgradeLevelDesign"] for o in scene["objects"] for c in o.get("components", [])
              if c["type"] == "LevelManager")
speed = next(m for m in design if m["target"] == 0 and m["featureDatabaseName"] == "speed")["levelCostEarning"]
level = {e["level"]: e for e in speed}

def row(dump):
    modal = scene_dump.find(dump, "Player Upgrade Modal")
    panel = next(c for c in modal["children"] if c["name"] == "Panel")
    return modal, next(c for c in panel["children"] if c["name"] == "Speed")

def child(o, name):
    return next(c for c in o["children"] if c["name"] == name)

modal, speed_row = row(opened)
if modal.get("active", True) is not True: sys.exit("FAIL: the player room did not open its modal")
coin = child(speed_row, "Upgrade Button")
price = scene_dump.fields(child(coin, "Label"), "Text")["text"]
print(f"modal open, speed row price {price}")
if coin.get("active", True) is not True: sys.exit("FAIL: the speed row shows no coin button")
if price != str(level[1]["cost"]): sys.exit(f"FAIL: the coin button shows {price!r}, not {level[1]['cost']}")

coins = data["playerMoney"]
feature = data["levels"]["level-1"]["playerFeatures"]["speed"]["level"]
player = scene_dump.fields(scene_dump.find(bought, "Player"), "MainCharacter")
print(f"after the tap: coins {coins}, speed level {feature}, character speed {player['_playerSpeed']}")
if feature != 1: sys.exit(f"FAIL: the save holds speed level {feature}")
if coins != 1000 - level[1]["cost"]: sys.exit(f"FAIL: the save holds {coins} coins, not {1000 - level[1]['cost']}")
if abs(player["_playerSpeed"] - level[1]["earning"]) > 1e-5:
    sys.exit(f"FAIL: the character runs at {player['_playerSpeed']}, not {level[1]['earning']}")
_, speed_row = row(bought)
pips = [scene_dump.fields(p, "Image")["sprite"] for p in child(speed_row, "Levels")["children"]]
next_price = scene_dump.fields(child(child(speed_row, "Upgrade Button"), "Label"), "Text")["text"]
if pips != ["icons/pip-on"] + ["icons/pip-off"] * 4: sys.exit(f"FAIL: the pips show {pips}")
if next_price != str(level[2]["cost"]): sys.exit(f"FAIL: the next price shows {next_price!r}")
PY

# ---- the main door: it opens for whoever walks under it and closes behind them
door_state() {
  PYTHONPATH="$(dirname "$0")" python3 - "$@" <<'PY' || exit 1
import sys
import scene_dump
who, expected = sys.argv[1], sys.argv[2:]
for path, want in zip(expected[0::2], expected[1::2]):
    dump = scene_dump.load(path)
    door = scene_dump.find(dump, "Main Door")
    state = scene_dump.fields(door, "MainDoorController")
    leaf = scene_dump.find(dump, "Door R")["transform"]["scale"][0]
    player = scene_dump.find(dump, "Player")["transform"]["position"]
    is_open = abs(leaf - 0.08) < 1e-3
    is_closed = abs(leaf - 1) < 1e-3
    print(f"{who} {path.rsplit('/', 1)[-1]}: people {state['_currentPeople']}, leaf scale {leaf:.4f}, player at z {player[2]:.2f}")
    if want == "open" and not (is_open and state["_currentPeople"] >= 1):
        sys.exit(f"FAIL: the door is not open for the {who}")
    if want == "closed" and not (is_closed and state["_currentPeople"] == 0):
        sys.exit(f"FAIL: the door is not closed ({who})")
PY
}
# A guest: customers walk in through the door of the shop of the player-room save.
dump_at guest-before.json 4
dump_at guest-under.json 6
dump_at guest-after.json 8
door_state guest "$work/guest-before.json" closed "$work/guest-under.json" open "$work/guest-after.json" closed
# The owner, in a shop whose register is not built yet (no customers): out of the door.
fresh_save 2 mainDoor
out="$scripts/walk-out-of-the-door.txt"
dump_at owner-before.json 5 --input "$out"
dump_at owner-under.json 7 --input "$out"
dump_at owner-after.json 9 --input "$out"
door_state owner "$work/owner-before.json" closed "$work/owner-under.json" open "$work/owner-after.json" closed

#!/usr/bin/env bash
# The first shop's bonus pickups and phone order through the executable, from a save
# past the first drive-through sale (pickups on, packing table built). A scripted walk
# to the jetpack claims it for free; a save taken while it flies keeps its first use
# and not the capacity pickup's, and after a reload the jetpack asks for an
# advertisement. A second walk answers the ringing phone and the courier comes to the
# door with its drop zone open.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
here="$(cd "$(dirname "$0")" && pwd)"

run() {  # data folder, seconds, script, dump time, dump file
  "$pizzeria" --headless --fast --seed 1 --scene level-1 --data-dir "$1" --seconds "$2" --input "$3" \
    --dump "$5" --at "$4" >/dev/null 2>"$work/err" || fail "the run exited $?: $(cat "$work/err")"
}

# A new save, moved on to the phase after the drive-through's first sale.
"$pizzeria" --headless --fast --seconds 0.1 --scene level-1 --data-dir "$work/base" >/dev/null 2>&1 ||
  fail "the first run failed"
python3 - "$work/base" <<'PY' || exit 1
import glob, json, sys
[save] = [f for f in glob.glob(sys.argv[1] + "/*.json") if not f.endswith("backup")]
data = json.load(open(save))
shop = data["levels"]["level-1"]
shop["levelProgress"] = 15
for alias in ["mainDoor", "cashRegister", "own-1", "table-1", "takeAwayCashRegister", "takeAwayPackingTable"]:
    shop["UpgradableObjects"][alias]["level"] = 1
json.dump(data, open(save, "w"))
PY
rm -f "$work"/base/*.backup

# Round the register to the jetpack pickup with the keys; a touch and its release
# open the offer, a tap on its button claims it; then fly off to the lower left.
cat >"$work/jetpack.txt" <<'TXT'
screen 540 1170
0.50 keydown A
2.15 keyup A
2.15 keydown W
11.40 keyup W
11.40 keydown D
12.99 keyup D
13.70 tap 270 900
14.70 tap 270 445
18.20 keydown S
18.20 keydown A
20.70 keyup S
20.70 keyup A
TXT
cp -r "$work/base" "$work/bonus"
run "$work/bonus" 19.5 "$work/jetpack.txt" 19.4 "$work/flying.json"
python3 - "$work/bonus" "$work/flying.json" "$here" <<'PY' || exit 1
import glob, json, sys
sys.path.insert(0, sys.argv[3])
import scene_dump
[save] = [f for f in glob.glob(sys.argv[1] + "/*.json") if not f.endswith("backup")]
flags = json.load(open(save))["bonusFirstUseControl"]
if flags != {"jetpackBonus": True, "capacityBonus": False}:
    sys.exit(f"FAIL: mid-bonus the save should hold the jetpack's first use only, holds {flags}")
dump = scene_dump.load(sys.argv[2])
player = scene_dump.fields(scene_dump.find(dump, "Player"), "MainCharacter")
if player["_movementSpeed"] != 3.4:
    sys.exit(f"FAIL: the jetpack should be flying at 3.4, the owner runs at {player['_movementSpeed']}")
if not scene_dump.find(dump, "Jetpack").get("active", True):
    sys.exit("FAIL: the jetpack model should be shown")
if not scene_dump.find(dump, "Bonus Timers").get("children"):
    sys.exit("FAIL: the jetpack's countdown should be on screen")
PY

# Reloaded: the same walk now meets the offer in its advertisement form ("Claim" for a
# rewarded advertisement, no free button); left unanswered, the jetpack stays off.
grep -v ' tap 270 445$' "$work/jetpack.txt" >"$work/offer.txt"
run "$work/bonus" 17 "$work/offer.txt" 16.9 "$work/reloaded.json"
python3 - "$work/reloaded.json" "$here" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
import scene_dump
dump = scene_dump.load(sys.argv[1])
player = scene_dump.fields(scene_dump.find(dump, "Player"), "MainCharacter")
if player["_movementSpeed"] != 1.7:
    sys.exit("FAIL: after the reload the jetpack is no longer free: it waits for an advertisement")
if not scene_dump.find(dump, "Claim Button").get("active", True):
    sys.exit("FAIL: after the reload the offer should ask for an advertisement")
if scene_dump.find(dump, "Other Button").get("active", True):
    sys.exit("FAIL: after the reload the offer should have no free button")
PY

# Up to the phone beside the counter; it rings 75 s after the start and the courier
# comes once the call is answered.
cat >"$work/phone.txt" <<'TXT'
60.00 keydown D
60.94 keyup D
60.94 keydown W
66.00 keyup W
77.00 keydown W
77.90 keyup W
TXT
cp -r "$work/base" "$work/phone"
run "$work/phone" 86 "$work/phone.txt" 85.5 "$work/courier.json"
python3 - "$work/courier.json" "$here" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
import scene_dump
dump = scene_dump.load(sys.argv[1])
courier = scene_dump.find(dump, "Motorcycle")
if courier.get("active") is False:
    sys.exit("FAIL: the answered call should have brought the courier")
x, _, z = courier["transform"]["position"]
if abs(x - 2.9) > 0.2 or abs(z + 1.5) > 0.2:
    sys.exit(f"FAIL: the courier should wait at the door (2.9, -1.5), is at ({x:.2f}, {z:.2f})")
if scene_dump.find(dump, "Pick-up Zone").get("active") is False:
    sys.exit("FAIL: the courier's drop zone should be open")
if scene_dump.find(dump, "Delivery Pointer").get("active") is False:
    sys.exit("FAIL: the pointer should show the courier")
PY
echo "jetpack claimed and kept across a load, courier at the door"

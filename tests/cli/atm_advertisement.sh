#!/usr/bin/env bash
# The shipped level-1 with the ATM saving: a scripted finger walks onto the ATM, the
# offer opens and its claim button is tapped; the house advertisement fills the screen
# with the game paused. Closed after its countdown, the save holds the savings added to
# the coins; closed early, the coins are those of a run that never asked.
# $1: the pizzeria executable, $2: the assets folder. PIZZERIA_SHOTS=FOLDER also writes
# the screenshot of the advertisement there.
source "$(dirname "$0")/preamble.bash"
assets=$2
shots=${PIZZERIA_SHOTS:-}
walk="$(cd "$(dirname "$0")/../assets/ads" && pwd)/walk-to-atm.txt"
save="$work/data/1923791e-3b5f-131ee-be56-0242ac120002.json"

run() {
  "$pizzeria" --headless --fast --seed 3 --assets "$assets" --scene level-1 --data-dir "$work/data" "$@" \
    >"$work/log" 2>&1 || fail "the run exited $?: $(tail -5 "$work/log")"
}
coins() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['playerMoney'])" "$save"; }

run --seconds 0.1
[ -s "$save" ] || fail "no save file was written: $(cat "$work/log")"
python3 - "$save" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
data["playerMoney"] = 100
shop = data["levels"]["level-1"]
shop["levelProgress"] = 17
shop["PhaseProgress"] = 0
for alias in "mainDoor cashRegister own-1 table-1 takeAwayCashRegister takeAwayPackingTable staffUpgrade playerUpgrade".split():
    shop["UpgradableObjects"][alias]["level"] = 1
json.dump(data, open(sys.argv[1], "w"), separators=(",", ":"))
PY
cp "$save" "$work/start.json"

# $1: the script's name, then the lines added to the walk.
play() {
  local name=$1
  shift
  cp "$walk" "$work/$name.txt"
  printf '%s\n' "$@" >>"$work/$name.txt"
  cp "$work/start.json" "$save"
  run --seconds 45 --input "$work/$name.txt"
  cp "$work/log" "$work/$name.log"
}
claim="36.50 tap 540 730"
play untouched
untouched=$(coins)
play watched "$claim" "42.00 tap 540 230"
watched=$(coins)
play early "$claim" "38.00 tap 540 230"
early=$(coins)
echo "coins: never asked $untouched, watched $watched, closed early $early"
grep -q 'Analytics event "Bonus" ATM=1' "$work/watched.log" || fail "the claim button was not pressed"
[ "$watched" -gt "$untouched" ] || fail "watching to the end paid nothing ($watched, never asked $untouched)"
[ "$early" -eq "$untouched" ] || fail "closing early changed the coins ($early, never asked $untouched)"

# The advertisement on screen, the game standing still behind it: the frame after the
# claim tap (36.51 s of game time) is the last before the pause.
# (Closed after the countdown: game time stands still until then, so the run could not end.)
cp "$walk" "$work/shot.txt"
printf '%s\n' "$claim" "42.00 tap 540 230" >>"$work/shot.txt"
cp "$work/start.json" "$save"
run --seconds 36.6 --input "$work/shot.txt" --dump "$work/ad.json" --at 36.51
PYTHONPATH="$(dirname "$0")" python3 - "$work/ad.json" <<'PY' || exit 1
import sys
import scene_dump
dump = scene_dump.load(sys.argv[1])
ad = scene_dump.find(dump, "House Ad")
if ad.get("active") is False:
    sys.exit("FAIL: the house advertisement is not on screen after the claim")
texts = {o["name"]: scene_dump.fields(o, "Text").get("text") for o in scene_dump.objects(ad)
         if any(c["type"] == "Text" for c in o["components"])}
if not texts.get("Shop Name"):
    sys.exit(f"FAIL: the advertisement names no shop: {texts}")
print("house advertisement:", texts)
PY
[ $? -eq 0 ] || exit 1
if [ -n "$shots" ]; then
  cp "$work/start.json" "$save"
  run --seconds 36.6 --input "$work/shot.txt" --screenshot "$shots/house-ad.png" --at 36.51
fi
echo "PASS"

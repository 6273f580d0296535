#!/usr/bin/env bash
# The settings modal of the first shop, pressed through the screen: the settings button
# opens it (with its click), a switch flips its flag in the save, and the closing click
# is already silent when effects were switched off. A minute of the bot's play from that
# save plays no effect at all, the music still loops. Music and vibration switches store
# their own flags. (The privacy-policy button is not pressed here: a drawing run would
# ask the desktop's browser to open the page.)
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
save=1923791e-3b5f-131ee-be56-0242ac120002.json

# Positions on the 540 x 1170 screen of a run that draws (a screenshot run; a run that
# draws nothing lays the HUD out on another screen): the settings button, the three
# switches and the closing cross.
cat >"$work/common" <<'TXT'
screen 540 1170
1.00 tap 490 1022
TXT
flip() {  # flip NAME X Y: open the settings, press at X Y, close
  { cat "$work/common"; echo "1.50 tap $2 $3"; echo "2.00 tap 472 848"; } >"$work/$1.txt"
  "$pizzeria" --headless --fast --seconds 3 --scene level-1 --data-dir "$work/$1" --input "$work/$1.txt" \
    --dump "$work/$1.json" --screenshot "$work/$1.png" --at 2.9 >"$work/$1.log" 2>&1 || { echo "FAIL: the $1 run exited $?"; cat "$work/$1.log"; exit 1; }
}
flip sound 440 621
flip music 440 706
flip vibration 440 536

"$pizzeria" --headless --fast --seed 1 --seconds 60 --scene level-1 --data-dir "$work/sound" --autoplay \
  --dump "$work/minute.json" --at 59.9 >"$work/minute.log" 2>&1 || { echo "FAIL: the minute run exited $?"; exit 1; }

python3 - "$work" "$save" <<'PY'
import json, os, sys
work, save = sys.argv[1], sys.argv[2]
flags = lambda name: json.load(open(os.path.join(work, name, save)))
keys = ["musicActive", "soundEffectActive", "hapticEffectActive"]
expected = {"sound": "soundEffectActive", "music": "musicActive", "vibration": "hapticEffectActive"}
for run, off in expected.items():
    stored = {k: flags(run)[k] for k in keys}
    want = {k: k != off for k in keys}
    if stored != want:
        sys.exit(f"FAIL: the {run} switch should store only {off} off: {stored}")

def clicks_of(run):
    sounds = json.load(open(os.path.join(work, run + ".json")))["sounds"]
    return [s["time"] for s in sounds if s["clip"] == "sounds/ButtonClick" and s["volume"] > 0]
clicks = clicks_of("sound")
if len(clicks) != 1 or clicks[0] > 1.5:
    sys.exit(f"FAIL: only the opening click should sound, the closing one comes after effects went off: {clicks}")
clicks = clicks_of("music")
if len(clicks) != 2:
    sys.exit(f"FAIL: with the music switched off, both clicks should sound: {clicks}")

sounds = json.load(open(os.path.join(work, "minute.json")))["sounds"]
# The bin's lid is a passive source: it plays on, muted.
effects = [s["clip"] for s in sounds if not s["music"] and s["volume"] > 0]
if effects:
    sys.exit(f"FAIL: with effects switched off in the settings, a minute of play should be silent: {effects[:10]}")
if not any(s["music"] for s in sounds):
    sys.exit("FAIL: the music should still play")
print("settings: each switch stores its own flag; a minute of play after switching effects off played no effect")
PY
[ $? -eq 0 ] || exit 1

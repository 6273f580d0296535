#!/usr/bin/env bash
# The first shop's sounds as a run without a sound device records them: a minute of the
# bot's play hears the gift collected, the items landing in turn, the footsteps of the
# run, coins flowing into each pad and its level bought at the moment of the purchase,
# over the looping music. With effects switched off in the save no effect sounds; with
# music switched off the music never starts.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
save=1923791e-3b5f-131ee-be56-0242ac120002.json

# run NAME SECONDS [SWITCH]: a bot run of level-1 from a new save, SWITCH stored off first.
run() {
  local name=$1 seconds=$2 switch=${3:-}
  mkdir -p "$work/$name"
  if [ -n "$switch" ]; then
    "$pizzeria" --headless --fast --seconds 0.1 --scene level-1 --data-dir "$work/$name/data" >/dev/null 2>&1 ||
      { echo "FAIL: the first run of $name exited $?"; exit 1; }
    python3 - "$work/$name/data/$save" "$switch" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
data[sys.argv[2]] = False
json.dump(data, open(sys.argv[1], "w"))
PY
  fi
  "$pizzeria" --headless --fast --seed 1 --seconds "$seconds" --scene level-1 --data-dir "$work/$name/data" --autoplay \
    --report "$work/$name/report.json" --dump "$work/$name/dump.json" --at "$(python3 -c "print($seconds - 0.05)")" \
    >"$work/$name/log" 2>&1 || { echo "FAIL: the $name run exited $?"; cat "$work/$name/log"; exit 1; }
  if grep -q "cannot be played" "$work/$name/log"; then
    echo "FAIL: a sound of the shop is missing"; grep "cannot be played" "$work/$name/log"; exit 1
  fi
}

run on 60
run quiet 66 soundEffectActive
run nomusic 30 musicActive

python3 - "$work" <<'PY'
import collections, json, os, sys
work = sys.argv[1]
dump = lambda name: json.load(open(os.path.join(work, name, "dump.json")))
report = json.load(open(os.path.join(work, "on", "report.json")))

sounds = dump("on")["sounds"]
effects = [s for s in sounds if not s["music"]]
counts = collections.Counter(s["clip"].removeprefix("sounds/") for s in effects)
print("a minute of level-1:", dict(sorted(counts.items())))

music = [s for s in sounds if s["music"]]
if len(music) != 1 or not music[0]["loop"] or music[0]["clip"] != "sounds/Music" or music[0]["time"] > 0.1:
    sys.exit(f"FAIL: the music should start once, looping, when the shop opens: {music}")

for name in ["MoneyCollect", "StepL", "StepR", "MoneyDrop", "MoneyDropUpgrade"]:
    if counts[name] == 0:
        sys.exit(f"FAIL: {name} never played")

# Items landing with the player pop through the four clips in turn.
pops = [s["clip"] for s in effects if s["clip"].startswith("sounds/Pop-")]
expected = [f"sounds/Pop-{(i + 1) % 4 + 1}" for i in range(len(pops))]
if len(pops) < 8 or pops != expected:
    sys.exit(f"FAIL: pops should cycle Pop-2, Pop-3, Pop-4, Pop-1 ...: {pops[:12]}")

# The gift pile is collected before the first pad is paid.
first_pad = report["pads"][0]["time"]
if not any(s["time"] <= first_pad for s in effects if s["clip"] == "sounds/MoneyCollect"):
    sys.exit("FAIL: the gift should be collected with its sound before the first pad")

# Each pad level sounds when it is bought, after the coins began to flow into it (the
# report notes a purchase when the bot next looks, a few frames after it).
upgrades = [s["time"] for s in effects if s["clip"] == "sounds/MoneyDropUpgrade"]
drops = [s["time"] for s in effects if s["clip"] == "sounds/MoneyDrop"]
bought = [p["time"] for p in report["pads"]]
if len(upgrades) != len(bought) or any(not 0 <= b - u <= 0.5 for u, b in zip(upgrades, bought)):
    sys.exit(f"FAIL: a pad level's sound should play as it is bought: sounds {upgrades}, purchases {bought}")
for b in bought:
    if not any(b - 30 < d <= b for d in drops):
        sys.exit(f"FAIL: coins should have been heard flowing into the pad bought at {b:.2f}")

# A run cycle steps left, then right.
steps = [s["clip"] for s in effects if s["clip"] in ("sounds/StepL", "sounds/StepR")]
if steps[0] != "sounds/StepL" or "sounds/StepL sounds/StepL sounds/StepL" in " ".join(steps):
    sys.exit("FAIL: footsteps should alternate, starting on the left foot")

quiet = dump("quiet")["sounds"]
if not any(s["clip"] == "sounds/Trash" for s in quiet):
    sys.exit("FAIL: the bot should reach the bin within 66 s, to hear that its lid stays silent")
loud = [s for s in quiet if not s["music"] and s["volume"] > 0]
if loud:
    sys.exit(f"FAIL: with effects off nothing but the music may sound: {loud[:5]}")
if not any(s["music"] for s in quiet):
    sys.exit("FAIL: effects off should leave the music on")

nomusic = dump("nomusic")["sounds"]
if any(s["music"] for s in nomusic):
    sys.exit("FAIL: music switched off in the save should never start")
if not any(s["clip"] == "sounds/MoneyCollect" for s in nomusic):
    sys.exit("FAIL: music off should leave the effects on")
PY

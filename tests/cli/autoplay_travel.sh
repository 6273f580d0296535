#!/usr/bin/env bash
# The bot goes on to the next shop once it is open: from a save whose first shop
# has 18 of its 22 pads bought and the second shop unlocked, the bot opens the
# level map, taps the second shop, enters it through the cut scene and plays on
# there. The second shop is a test copy of "level-1" that says it is "level-2".
# The report has one section per shop, in the order of the visits.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$(cd "$2" && pwd)

link_assets "$assets" level-2
python3 - "$assets/scenes/level-1.json" "$work/assets/scenes/level-2.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
level = next(o for o in scene["objects"] if o["name"] == "Level")
fields = next(c for c in level["components"] if c["type"] == "LevelManager")["fields"]
fields["level"], fields["nextLevel"] = 1, 2
json.dump(scene, open(sys.argv[2], "w"))
PY

run() {
  "$pizzeria" --headless --fast --seed 5 --assets "$work/assets" --data-dir "$work/data" "$@" >"$work/log" 2>&1 ||
    fail "the run exited $?: $(tail -5 "$work/log")"
}
run --seconds 1  # writes a new save
save=$(ls "$work"/data/*.json | grep -v backup | head -1)
python3 - "$save" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
first = data["levels"]["level-1"]
for i, pad in enumerate(first["UpgradableObjects"].values()):
    pad["level"] = 1 if i < 18 else 0
first["levelProgress"] = 21
data["levels"]["level-2"]["unlocked"] = True
json.dump(data, open(sys.argv[1], "w"))
PY

run --seconds 120 --autoplay --report "$work/report.json"
grep -q "autoplay: leaving level-1 for level-2" "$work/log" || fail "the bot did not leave for level-2: $(grep autoplay "$work/log" | tail -5)"
python3 - "$work/report.json" "$save" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
save = json.load(open(sys.argv[2]))
shops = [s["shop"] for s in report["shops"]]
print(f"shops {shops}, entered {[round(s['enteredAt'], 1) for s in report['shops']]}, active {save['activeScene']}")
if shops != ["level-1", "level-2"]:
    sys.exit(f"FAIL: the report should have a section for level-1 and then level-2, has {shops}")
first, second = report["shops"]
if first["leftAt"] is None or first["leftAt"] > second["enteredAt"]:
    sys.exit("FAIL: level-1 should be left before level-2 is entered")
if save["activeScene"] != "level-2":
    sys.exit(f"FAIL: the save should be in level-2, is in {save['activeScene']}")
if not second["pads"]:
    sys.exit("FAIL: the bot should have bought pads in level-2")
if save["levels"]["level-2"]["levelProgress"] == 0:
    sys.exit("FAIL: the bot should have played on in level-2")
PY

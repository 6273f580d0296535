#!/usr/bin/env bash
# The game starts on the start screen: the intro holds four seconds, the boot progress
# climbs 0.2, 0.5, up to 0.8 and 1, and the saved shop opens with the start scene's
# services alive beside it. --scene opens a shop at once with the same services; a run
# without a start scene stops with the file named; --version prints the version.
# $1: the pizzeria executable, $2: the shipped assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
here=$(cd "$(dirname "$0")/.." && pwd)

# A new save asks the age first: the script answers it.
"$pizzeria" --headless --fast --seconds 12 --data-dir "$work/new" --dump "$work/boot.json" --at 11 \
  --input "$(dirname "$0")/../assets/ads/answer-age.txt" \
  >"$work/log" 2>&1 || fail "the boot run exited $?: $(cat "$work/log")"

PYTHONPATH="$(dirname "$0")" python3 - "$work/boot.json" "$work/log" "$work/new" <<'PY' || exit 1
import json, re, sys
import scene_dump
dump = scene_dump.load(sys.argv[1])
log = open(sys.argv[2]).read()
save = json.load(open(sys.argv[3] + "/1923791e-3b5f-131ee-be56-0242ac120002.json"))
if dump["activeScene"] != "level-1": sys.exit(f"FAIL: the active scene is {dump['activeScene']}")
names = [s["name"] for s in dump["scenes"]]
if "start" in names: sys.exit("FAIL: the start scene is still loaded")
kept = next(s for s in dump["scenes"] if s["name"] == "DontDestroyOnLoad")
boot = next(o for o in kept["objects"] if o["name"] == "Boot")
services = {c["type"] for o in scene_dump.objects(boot) for c in o.get("components", [])}
wanted = {"Protector", "LocalizationController", "AdsController", "AnalyticsController", "AttributionController",
          "AppEventsController", "GamingServicesController", "SocialController", "InAppReview", "QualityManager"}
if wanted - services: sys.exit(f"FAIL: the kept services lack {sorted(wanted - services)}")
if not any(o["name"] == "Scene Controller" for o in kept["objects"]): sys.exit("FAIL: no scene controller kept")
level = next(s for s in dump["scenes"] if s["name"] == "level-1")
if not any(o["name"] == "Safe Object Destroyer" for o in level["objects"]): sys.exit("FAIL: level-1 has no destroyer")
if any(c["type"] == "LocalizationController" for r in level["objects"] for o in scene_dump.objects(r)
       for c in o.get("components", [])):
    sys.exit("FAIL: level-1 brings a localization controller of its own")
progress = [float(v) for v in re.findall(r"boot progress ([0-9.]+)", log)]
print("progress", progress)
if len(progress) < 4 or progress[:2] != [0.2, 0.5] or progress[-1] != 1.0 or max(progress[:-1]) < 0.8:
    sys.exit(f"FAIL: the boot progress went {progress}")
if progress != sorted(progress): sys.exit(f"FAIL: the boot progress went back: {progress}")
intro = float(re.search(r"intro ended after ([0-9.]+) s", log).group(1))
opened = float(re.search(r'opened "level-1" at ([0-9.]+) s', log).group(1))
print(f"intro held {intro} s, level-1 open at {opened} s")
if intro < 4: sys.exit(f"FAIL: the intro ended after {intro} s")
if opened < intro: sys.exit("FAIL: the shop opened before the intro ended")
if save["activeScene"] != "level-1": sys.exit(f"FAIL: the save names {save['activeScene']}")
PY

# --scene: the shop at once, with the services of the start scene but not its screen.
"$pizzeria" --headless --fast --seconds 1 --scene level-1 --data-dir "$work/direct" --dump "$work/direct.json" \
  --at 0.5 >"$work/log" 2>&1 || fail "--scene level-1 exited $?: $(cat "$work/log")"
jq -e '.activeScene == "level-1" and ([.scenes[].name] | index("start") == null)
       and ([.scenes[] | select(.name == "DontDestroyOnLoad") | .objects[].name] | index("Boot") != null)' \
  "$work/direct.json" >/dev/null || fail "--scene level-1 did not open the shop beside the services"
grep -q "app events started" "$work/log" || fail "--scene did not start the services: $(cat "$work/log")"
grep -q "intro ended" "$work/log" && fail "--scene played the intro"

# An assets folder without a start scene cannot start the game.
"$pizzeria" --headless --fast --seconds 1 --assets "$here/assets/scene-cli" --data-dir "$work/bad" >"$work/log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "a run without a start scene exited 0"
grep -q "scenes/start.json: no such file" "$work/log" || fail "the missing start scene was not named: $(cat "$work/log")"

[ "$("$pizzeria" --version)" = "V0.4.7" ] || fail "--version printed $("$pizzeria" --version)"
echo "boot: ok"

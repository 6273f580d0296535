#!/usr/bin/env bash
# The autoplay bot walks the character to the kitchen by the joystick alone and loads up;
# its report is written; --report alone and --autoplay with --input are refused.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
here=$(cd "$(dirname "$0")/.." && pwd)
scene=(--headless --fast --assets "$here/assets/character" --scene character-kitchen)

"$pizzeria" "${scene[@]}" --seconds 15 --data-dir "$work/data" --autoplay --report "$work/report.json" \
  --dump "$work/dump.json" --at 14.5 >"$work/log" 2>&1 || { echo "FAIL: the run exited $?"; cat "$work/log"; exit 1; }

PYTHONPATH="$(dirname "$0")" python3 - "$work/dump.json" "$work/report.json" <<'PY'
import json, sys
import scene_dump
dump = scene_dump.load(sys.argv[1])
report = json.load(open(sys.argv[2]))
player = scene_dump.find(dump, "Player")
z = player["transform"]["position"][2]
fields = scene_dump.fields(player, "MainCharacter")
carried, capacity = len(fields["_carryingObjectsList"]), fields["_maxCapacity"]
print(f"character at z {z:.2f} carrying {carried}/{capacity}; report {report['seconds']:.1f} s")
# The kitchen's serving zone spans z 1.5 to 3.5; the character starts at z -1.
if not 1.2 <= z <= 3.5 or carried != capacity:
    sys.exit("FAIL: the bot should have walked into the kitchen's zone and loaded a full stack")
if abs(report["seconds"] - 15) > 0.05 or report["itemRuleBreaches"] != 0:
    sys.exit("FAIL: the report should cover the 15 s run without item-rule breaches")
if [c["time"] for c in report["coins"]] != [0, 10] or report["phases"][0]["phase"] != 0:
    sys.exit("FAIL: the report should sample the coins every 10 s and stamp the first phase")
if not isinstance(report["pads"], list):
    sys.exit("FAIL: the report lists the pads bought")
PY
[ $? -eq 0 ] || exit 1

if "$pizzeria" "${scene[@]}" --seconds 1 --data-dir "$work/data" --report "$work/alone.json" >"$work/log2" 2>&1; then
  echo "FAIL: --report without --autoplay should be refused"; exit 1
fi
grep -q -- "--autoplay" "$work/log2" || { echo "FAIL: the refusal should name --autoplay"; cat "$work/log2"; exit 1; }
if "$pizzeria" "${scene[@]}" --seconds 1 --data-dir "$work/data" --autoplay \
  --input "$here/assets/character/walk-to-kitchen.txt" >"$work/log3" 2>&1; then
  echo "FAIL: --autoplay with --input should be refused"; exit 1
fi
echo "PASS"

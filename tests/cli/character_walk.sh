#!/usr/bin/env bash
# A scripted finger drags the character to the kitchen; after 10 s it stands in the
# kitchen's serving zone carrying its capacity of pizzas.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
here=$(cd "$(dirname "$0")/.." && pwd)

"$pizzeria" --headless --fast --seconds 10.5 --assets "$here/assets/character" --scene character-kitchen \
  --data-dir "$work/data" --input "$here/assets/character/walk-to-kitchen.txt" --dump "$work/dump.json" --at 10 \
  >"$work/log" 2>&1 || { echo "FAIL: the run exited $?"; cat "$work/log"; exit 1; }

PYTHONPATH="$(dirname "$0")" python3 - "$work/dump.json" <<'PY'
import json, sys
import scene_dump
dump = scene_dump.load(sys.argv[1])
player = scene_dump.find(dump, "Player")
z = player["transform"]["position"][2]
fields = scene_dump.fields(player, "MainCharacter")
carried, capacity = len(fields["_carryingObjectsList"]), fields["_maxCapacity"]
print(f"character at z {z:.2f} carrying {carried}/{capacity}")
# The kitchen's serving zone spans z 1.5 to 3.5.
if not 1.5 <= z <= 3.5 or carried != capacity:
    sys.exit("FAIL: the character should stand in the kitchen's zone with a full stack")
PY

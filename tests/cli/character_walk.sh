#!/usr/bin/env bash
# A scripted finger drags the character to the kitchen; after 10 s it stands in the
# kitchen's serving zone carrying its capacity of pizzas.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
set -u
pizzeria=$1
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$pizzeria" --headless --fast --seconds 10.5 --assets "$here/assets/character" --scene character-kitchen \
  --data-dir "$work/data" --input "$here/assets/character/walk-to-kitchen.txt" --dump "$work/dump.json" --at 10 \
  >"$work/log" 2>&1 || { echo "FAIL: the run exited $?"; cat "$work/log"; exit 1; }

python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
def objects(o):
    yield o
    for c in o.get("children", []):
        yield from objects(c)
player = next(o for s in dump["scenes"] for r in s["objects"] for o in objects(r) if o["name"] == "Player")
z = player["transform"]["position"][2]
fields = next(c["fields"] for c in player["components"] if c["type"] == "MainCharacter")
carried, capacity = len(fields["_carryingObjectsList"]), fields["_maxCapacity"]
print(f"character at z {z:.2f} carrying {carried}/{capacity}")
# The kitchen's serving zone spans z 1.5 to 3.5.
if not 1.5 <= z <= 3.5 or carried != capacity:
    sys.exit("FAIL: the character should stand in the kitchen's zone with a full stack")
PY

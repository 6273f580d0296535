#!/usr/bin/env bash
# The bot plays the first shop from an empty data folder for a minute of game time,
# with the item rule checked on every frame: it collects the gift, follows the
# guidance through the first pads (door, cash desk, kitchen) and the report says so.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
set -u
pizzeria=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$pizzeria" --headless --fast --seed 1 --seconds 60 --scene level-1 --data-dir "$work/data" --autoplay \
  --report "$work/report.json" >"$work/log" 2>&1 || { echo "FAIL: the run exited $?"; cat "$work/log"; exit 1; }

python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
bought = [(p["alias"], p["level"]) for p in report["pads"]]
phases = [p["phase"] for p in report["phases"]]
print(f"pads {bought}, phases {phases}, coins {[c['coins'] for c in report['coins']]}")
if report["itemRuleBreaches"] != 0:
    sys.exit("FAIL: an item left the one-stack rule during the run")
for first in [("mainDoor", 1), ("cashRegister", 1), ("own-1", 1)]:
    if first not in bought:
        sys.exit(f"FAIL: the bot should have bought {first[0]} by following the guidance")
if max(phases) < 4 or report["coinsCollected"] < 180:
    sys.exit("FAIL: the gift should have been collected and the first phases passed")
PY

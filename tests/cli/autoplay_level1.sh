#!/usr/bin/env bash
# The bot plays the first shop from an empty data folder for 90 s of game time, with
# the item rule checked on every frame: the whole loop from the gift to the first meal
# at a table. It collects the gift, follows the guidance through the first pads (door,
# cash desk, kitchen, table 1), stocks the counter and sells, the guest eats at the
# table and pays, and the bot takes the meal's trash to the bin.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"

"$pizzeria" --headless --fast --seed 1 --seconds 90 --scene level-1 --data-dir "$work/data" --autoplay \
  --report "$work/report.json" >"$work/log" 2>&1 || { echo "FAIL: the run exited $?"; cat "$work/log"; exit 1; }

python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
bought = [(p["alias"], p["level"]) for p in report["pads"]]
phases = [p["phase"] for p in report["phases"]]
print(f"pads {bought}, phases {phases}, coins {[c['coins'] for c in report['coins']]}")
if report["itemRuleBreaches"] != 0:
    sys.exit("FAIL: an item left the one-stack rule during the run")
for first in [("mainDoor", 1), ("cashRegister", 1), ("own-1", 1), ("table-1", 1)]:
    if first not in bought:
        sys.exit(f"FAIL: the bot should have bought {first[0]} by following the guidance")
if report["coinsCollected"] < 180:
    sys.exit("FAIL: the gift should have been collected")
if report["itemsSold"] < 2:
    sys.exit("FAIL: the counter should have sold the pizzas the bot put on it")
# Phase 8 follows the guided sale, 9 the meal's trash taken off the table, 10 the
# trash in the bin: trash lies on a table only after a guest has eaten there.
if max(phases) < 10:
    sys.exit(f"FAIL: the guided steps up to the trash in the bin should be done, reached phase {max(phases)}")
# The guest's meal at the table, counted by the table itself, and money collected
# beyond the gift.
if report["itemsEaten"] < 2:
    sys.exit("FAIL: the guest should have eaten its order at the table")
if report["coinsCollected"] <= 180:
    sys.exit("FAIL: the bot should have collected money beyond the gift")
PY

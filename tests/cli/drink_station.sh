#!/usr/bin/env bash
# The drink station in a shop: a copy of "level-1" with the drink-station template
# placed beside the counter, open from the start. The bot plays 420 s from an empty
# data folder: guests come to the station, drink and pay; the box runs empty, the
# owner refills it and it sells again. With KEEP set, the patched assets are kept
# in that folder (for a screenshot of the station).
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$(cd "$2" && pwd)

link_assets "$assets" level-1
python3 - "$assets" "$work/assets/scenes/level-1.json" <<'PY'
import json, sys
assets, out = sys.argv[1], sys.argv[2]
scene = json.load(open(assets + "/scenes/level-1.json"))
station = json.load(open(assets + "/templates/drink-station.json"))
fields = station["components"][0]["fields"]
# No pad in this shop: the station is open from the start and keeps no saved levels.
fields["_alias"] = ""
fields["_parent"] = "Canvas/Overlays"
fields["_cupSize"] = 25
fields["_operationSpeed"] = 6
station["transform"] = {"position": [3.4, 0, 8.4], "rotation": [0, -90, 0]}
shop = next(o for o in scene["objects"] if o["name"] == "Shop")
shop["children"].append(station)
json.dump(scene, open(out, "w"))
PY
[ -n "${KEEP:-}" ] && cp -rP "$work/assets" "$KEEP/"

"$pizzeria" --headless --fast --seed 3 --seconds 420 --data-dir "$work/data" --assets "$work/assets" --autoplay \
  --report "$work/report.json" >"$work/log" 2>&1 || { echo "FAIL: the run exited $?"; tail -30 "$work/log"; exit 1; }
if grep -q "DrinkStationController.*missing\|no _moneyController\|no _queuePosition" "$work/log"; then
  echo "FAIL: the drink station is not wired:"; grep DrinkStation "$work/log"; exit 1
fi

python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
shop = report["shops"][-1]
drinks = shop["soldByKind"].get("Drink", 0)
print(f"shop {shop['shop']}: drinks sold {drinks}, refills {shop['drinkRefills']}, sold {shop['soldByKind']}")
if report["itemRuleBreaches"] != 0:
    sys.exit("FAIL: an item left the one-stack rule during the run")
# Four cups a box: more than four drinks means the owner refilled it and it sold again.
if shop["drinkRefills"] < 1:
    sys.exit("FAIL: the bot should have refilled the empty drink station")
if drinks <= 4:
    sys.exit(f"FAIL: the station should sell again after its refill, sold {drinks}")
PY

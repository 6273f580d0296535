#!/usr/bin/env bash
# The first shop saved in phase 5 ten hours ago: entering it offers 300 coins in the
# offline reward modal, whose claim button appears after three seconds; claiming
# leaves 300 more coins in the save file. Entering again at once offers nothing.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$2
source "$(dirname "$0")/first_shop_run.bash"
python3 - "$save" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
data["levels"]["level-1"]["levelProgress"] = 5
data["playerMoney"] = 1000
json.dump(data, open(sys.argv[1], "w"))
PY
set_back_ten_hours() {
  python3 - "$save" <<'PY' || exit 1
import datetime, json, sys
data = json.load(open(sys.argv[1]))
data["levels"]["level-1"]["UpdatedDate"] = (datetime.datetime.now().astimezone() - datetime.timedelta(hours=10)).isoformat()
json.dump(data, open(sys.argv[1], "w"))
PY
}
set_back_ten_hours

run --seconds 3 --dump "$work/offer.json" --at 2.9
PYTHONPATH="$(dirname "$0")" python3 - "$work/offer.json" <<'PY' || exit 1
import sys, scene_dump
dump = scene_dump.load(sys.argv[1])
modal = scene_dump.find(dump, "Offline Reward Modal")
if modal.get("active", True) is not True: sys.exit("FAIL: the offline reward modal is not shown")
panel = next(c for c in modal["children"] if c["name"] == "Panel")
texts = {c["name"]: c for c in panel["children"]}
amount = scene_dump.fields(texts["Coins"], "Text")["text"]
print(f"offered {amount}")
if amount != "300": sys.exit(f"FAIL: the modal offers {amount!r}, not 300")
if texts["Claim Button"].get("active", True) is not False:
    sys.exit("FAIL: the claim button shows before three seconds")
PY
# The first run stamped the save time: it is set back again for the claim.
set_back_ten_hours
run --seconds 4 --input "$scripts/claim-offline-reward.txt"
python3 - "$save" <<'PY' || exit 1
import json, sys
coins = json.load(open(sys.argv[1]))["playerMoney"]
print(f"coins after claiming {coins}")
if coins != 1300: sys.exit(f"FAIL: the save holds {coins} coins, not 1300")
PY

# Straight back in: the save time was stamped at the last entry.
run --seconds 4 --dump "$work/again.json" --at 3.5
PYTHONPATH="$(dirname "$0")" python3 - "$work/again.json" "$save" <<'PY' || exit 1
import json, sys, scene_dump
modal = scene_dump.find(scene_dump.load(sys.argv[1]), "Offline Reward Modal")
if modal.get("active", True) is not False: sys.exit("FAIL: coming back at once offers a reward again")
if json.load(open(sys.argv[2]))["playerMoney"] != 1300: sys.exit("FAIL: the coins changed")
PY

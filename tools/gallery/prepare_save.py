"""Turns a fresh level-1 save into one of the gallery's prepared shops.
Usage: prepare_save.py SAVE_FILE STAGE   (STAGE: drive-through or rooms)"""
import json
import sys

# What each stage has bought, the phase it stands in and the coins in hand.
STAGES = {
    # The packing table is built; the next steps fill it and sell to the cars.
    "drive-through": ({"mainDoor": 1, "cashRegister": 2, "own-1": 1, "own-2": 1, "table-1": 1,
                       "takeAwayCashRegister": 1, "takeAwayPackingTable": 1}, 12, 60),
    # Both upgrade rooms are open, with coins to spend in them.
    "rooms": ({"mainDoor": 1, "cashRegister": 5, "own-1": 1, "table-1": 1, "takeAwayCashRegister": 4,
               "takeAwayPackingTable": 1, "staffUpgrade": 1, "playerUpgrade": 1}, 17, 5000),
}

path, stage = sys.argv[1], sys.argv[2]
if stage not in STAGES:
    sys.exit(f"unknown stage {stage!r} (one of {', '.join(STAGES)})")
bought, phase, coins = STAGES[stage]
with open(path) as f:
    game = json.load(f)
shop = game["levels"]["level-1"]
for alias, level in bought.items():
    shop["UpgradableObjects"][alias]["level"] = level
shop["levelProgress"] = phase
shop["PhaseProgress"] = 0
game["playerMoney"] = coins
with open(path, "w") as f:
    json.dump(game, f, indent=1)

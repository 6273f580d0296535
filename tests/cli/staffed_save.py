"""Builds a level-1 save up to the player's upgrade room: every pad through that phase
bought, both registers with their cashier, and the given staff hiring level.
Usage: staffed_save.py SAVE_FILE HIRING_LEVEL"""
import json
import sys

path, hiring = sys.argv[1], int(sys.argv[2])
with open(path) as f:
    game = json.load(f)
shop = game["levels"]["level-1"]
bought = {"mainDoor": 1, "cashRegister": 5, "own-1": 1, "table-1": 1, "takeAwayCashRegister": 4,
          "takeAwayPackingTable": 1, "staffUpgrade": 1, "playerUpgrade": 1}
for alias, level in bought.items():
    shop["UpgradableObjects"][alias]["level"] = level
shop["levelProgress"] = 17  # the phase after the player's upgrade room
shop["PhaseProgress"] = 0
shop["staffFeatures"]["hiring"]["level"] = hiring
with open(path, "w") as f:
    json.dump(game, f, indent=1)

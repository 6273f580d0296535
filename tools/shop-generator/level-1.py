#!/usr/bin/env python3
"""Writes assets/scenes/level-1.json (TOMATO'S PIZZA) and the templates every shop uses.

FULL=1 writes a look-check copy with every station shown (never shipped); START="x,z"
puts the owner somewhere else. A folder given on the command line receives the files
instead of assets/.
"""
import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shoplib.balance import ADD, OVEN, PRICE, RATE, SPEED, STACK, STAFF, VALUE, feature, levels, unlock  # noqa: E402
from shoplib.phases import CHAR, DESK, MONEY, pad_station, step, unlock_phase  # noqa: E402
from shoplib.scene import Shop, write_shop  # noqa: E402
from shoplib.templates import shared_templates  # noqa: E402

# ---------------------------------------------------------------- balance
# Prices of every pad, level by level. Entries: (price, [(parameter, type, rate), ...]).
PAD_ENTRIES = {
    "mainDoor": [unlock(25)],
    "cashRegister": [unlock(45), (60, [(PRICE, ADD, 1)]), (110, [(SPEED, RATE, 0.8)]),
                     (260, [(PRICE, ADD, 1)]), (450, [(STAFF, VALUE, 1)]), (900, [(PRICE, ADD, 2)])],
    "takeAwayCashRegister": [unlock(120), (180, [(PRICE, ADD, 2)]), (420, [(SPEED, RATE, 0.8)]),
                             (700, [(STAFF, VALUE, 1)]), (1300, [(PRICE, ADD, 3)])],
    "takeAwayPackingTable": [unlock(80), (200, [(SPEED, RATE, 0.8)]), (380, [(STACK, ADD, 4)]),
                             (850, [(SPEED, RATE, 0.8)])],
    "own-1": [unlock(70), (40, [(STACK, ADD, 2)]), (120, [(OVEN, VALUE, 1), (SPEED, RATE, 0.85)]),
              (300, [(STACK, ADD, 2)]), (650, [(OVEN, VALUE, 2), (SPEED, RATE, 0.85)])],
    "own-2": [unlock(400), (600, [(OVEN, VALUE, 1), (SPEED, RATE, 0.85)]), (900, [(STACK, ADD, 2)]),
              (1500, [(OVEN, VALUE, 2), (SPEED, RATE, 0.85)])],
    "statue": [unlock(200)],
    "staffUpgrade": [unlock(250)],
    "playerUpgrade": [unlock(300)],
}
TABLE_PRICES = [30, 100, 120, 140, 130, 140, 150, 160, 170, 1500, 1800, 2200, 2600]
for i, p in enumerate(TABLE_PRICES):
    PAD_ENTRIES["table-%d" % (i + 1)] = [unlock(p)]

ALIASES = ["mainDoor", "cashRegister", "takeAwayCashRegister", "takeAwayPackingTable", "own-1", "own-2"] + \
    ["table-%d" % i for i in range(1, 14)] + ["statue", "staffUpgrade", "playerUpgrade"]
assert set(ALIASES) == set(PAD_ENTRIES)

FEATURE_TABLE = [  # (name, target, costs of levels 0..5, earnings)
    ("speed", 0, [0, 150, 270, 490, 880, 1580], [1.0, 1.15, 1.3, 1.45, 1.6, 1.8]),
    ("capacity", 0, [0, 120, 220, 390, 700, 1260], [4, 5, 6, 8, 10, 12]),
    ("profitUp", 0, [0, 200, 360, 650, 1170, 2100], [0, 1, 2, 3, 4, 5]),
    ("hiring", 1, [0, 300, 540, 970, 1750, 3150], [0, 1, 2, 2, 3, 4]),
    ("speed", 1, [0, 180, 320, 580, 1050, 1890], [1.0, 1.15, 1.3, 1.45, 1.6, 1.8]),
    ("capacity", 1, [0, 160, 290, 520, 940, 1700], [2, 3, 4, 5, 6, 8]),
]

# ---------------------------------------------------------------- layout
# x right, z towards the back wall; the entrance is the front wall (z = 0).
W, D = 14.0, 20.0  # floor: x in [-7, 7], z in [0, 20]

TABLES = {  # alias -> (x, z); nearest to the counter first
    1: (-3.9, 10.8), 2: (-3.9, 8.2), 3: (-1.8, 8.2), 4: (-6.0, 10.8), 5: (-3.9, 13.4),
    6: (-6.0, 13.4), 7: (-6.0, 8.2), 8: (-1.8, 5.6), 9: (-3.9, 5.6), 10: (-6.0, 5.6),
    11: (-1.8, 3.0), 12: (-3.9, 3.0), 13: (-6.0, 3.0),
}
STAFF_ROOM = (5.2, 2.6)
PLAYER_ROOM = (5.2, 6.4)
STATUE = (-3.0, -2.6)

# No pad lies within a ring's width (0.6) of a station's zone, so that nobody standing at
# a station pays into a pad beside it; the packing table's price stays below the ATM's label.
PAD_POS = {
    "mainDoor": (0.0, 1.4),
    "cashRegister": (1.5, 8.0),
    "takeAwayCashRegister": (6.0, 9.8),
    "takeAwayPackingTable": (3.2, 14.7),
    "own-1": (-3.9, 19.0),
    "own-2": (5.9, 19.05),
    "statue": STATUE,
    "staffUpgrade": (2.7, STAFF_ROOM[1]),
    "playerUpgrade": (2.7, PLAYER_ROOM[1] - 0.8),
}
# A table's pad sits off its right-hand neighbour's trash spot (by more than the ring's
# radius), towards its own (which only opens with the table).
for i, (x, z) in TABLES.items():
    PAD_POS["table-%d" % i] = (x - 0.6, z)

STATION_PATH = {
    "mainDoor": "Shop/Main Door",
    "cashRegister": "Shop/Cash Register",
    "takeAwayCashRegister": "Shop/Drive Thru",
    "takeAwayPackingTable": "Shop/Packing Table",
    "own-1": "Shop/Kitchen 1",
    "own-2": "Shop/Kitchen 2",
    "statue": "Shop/Statue",
    "staffUpgrade": "Shop/Staff Room",
    "playerUpgrade": "Shop/Player Room",
}
for i in TABLES:
    STATION_PATH["table-%d" % i] = "Shop/Table %d" % i

# Warm tomato walls on a cream floor under a summer sky.
COL = {
    "floor": "#E8D9B5", "tiles": "#F3E7C9", "wall": "#F2A65A", "wall2": "#F7C48B", "sidewalk": "#CBD5E0", "grass": "#9AD67F",
    "lane": "#4A5568", "sky": "#6FB7E8", "sign": "#E53E3E", "pad": "#3182CE", "money": "#48BB78", "oven": "#C53030",
    "counter": "#4A5568", "register": "#D69E2E", "drive": "#2B6CB0", "packing": "#DD6B20", "table": "#FFFFFF",
    "chair": "#E53E3E", "bin": "#2F855A", "gold": "#ECC94B", "staff room": "#805AD5", "player room": "#D53F8C",
}

# The pickups: the jetpack roams the floor near the owner, the capacity bonus stays put.
BONUSES = [
    ("Bonus Jetpack", (-0.2, 0, 15.0), "#63B3ED", {
        "bonusName": 1, "bonusInteractionOption": 1, "bonusRewardType": 1, "isTimerActive": True,
        "expireTime": 0.5, "delayTime": 1.5, "dynamicPosition": True, "waitTimeToVanish": 1.0, "waitTimeToReborn": 0.5,
        "bonusImage": "icons/jetpack", "bonusNameLocalizationKey": "JETPACK", "bonusDefinitionLocalizationKey": "JETPACK_DEFINITION"}),
    ("Bonus Capacity", (-3.8, 0, 16.9), "#F6AD55", {
        "bonusName": 0, "bonusInteractionOption": 1, "bonusRewardType": 2, "isTimerActive": True,
        "expireTime": 1.0, "delayTime": 2.0, "dynamicPosition": False,
        "bonusImage": "icons/stack", "bonusNameLocalizationKey": "CAPACITY", "bonusDefinitionLocalizationKey": "CAPACITY_DEFINITION"}),
]

# ---------------------------------------------------------------- phases
PHASES = [
    step("Shop/Gift Money", "Shop/Gift Money", 1, "TUTORIAL_PICKUP_MONEY", True, MONEY),
    unlock_phase(pad_station("mainDoor", "TUTORIAL_CREATE_DOOR", lock=True)),
    unlock_phase(pad_station("cashRegister", "TUTORIAL_CREATE_CASHDESK", lock=True)),
    unlock_phase(pad_station("own-1", "TUTORIAL_CREATE_KITCHEN", lock=True)),
    step("Shop/Kitchen 1", "Shop/Kitchen 1/Server Zone", 2, "TUTORIAL_PICK_UP_PIZZA", False, CHAR),
    step("Shop/Cash Register", "Shop/Cash Register/Receiver Zone", 3, "TUTORIAL_PUT_ON_COUNTER", True, CHAR),
    # The counter's guests eat in: the second order waits for a seat, so the first
    # table comes before the sale step.
    unlock_phase(pad_station("table-1", "TUTORIAL_CREATE_TABLE", lock=True)),
    step("Shop/Cash Register", "Shop/Cash Register/Desk", 4, "TUTORIAL_SELL_PIZZA", False, DESK),
    step("Shop/Table 1", "Shop/Table 1/Trash Zone", 5, "TUTORIAL_CLEAN_TABLE", False, CHAR),
    step("Shop/Trash Bin", "Shop/Trash Bin/Trash Zone", 6, "TUTORIAL_THROW_GARBAGE", True, CHAR),
    unlock_phase(pad_station("takeAwayCashRegister", "TUTORIAL_CREATE_DRIVETHRU", lock=True)),
    unlock_phase(pad_station("takeAwayPackingTable", "TUTORIAL_CREATE_PACKAGEDESK", lock=True)),
    step("Shop/Packing Table", "Shop/Packing Table/Receiver Zone", 8, "TUTORIAL_PUT_ON_PACKAGE_TABLE", True, CHAR),
    step("Shop/Drive Thru", "Shop/Drive Thru/Receiver Zone", 10, "TUTORIAL_PUT_ON_DRIVE_THRU_COUNTER", True, CHAR),
    step("Shop/Drive Thru", "Shop/Drive Thru/Desk", 11, "TUTORIAL_SELL_PIZZA2", False, DESK, bonuses=True),
    unlock_phase(pad_station("staffUpgrade", "TUTORIAL_OPEN_STAFFROOM")),
    unlock_phase(pad_station("playerUpgrade", "TUTORIAL_OPEN_UPGRADEROOM")),
    unlock_phase(pad_station("table-2", "TUTORIAL_CREATE_TABLE2"), pad_station("table-3"), pad_station("table-4")),
    unlock_phase(pad_station("own-2", "TUTORIAL_CREATE_KITCHEN")),
    unlock_phase(pad_station("table-5"), pad_station("table-6"), pad_station("table-7"), pad_station("table-8")),
    unlock_phase(pad_station("statue")),
    unlock_phase(*[pad_station("table-%d" % i) for i in range(9, 14)]),
]


def shop(**changes):
    """The first shop; later shops built on its layout start from here and change what
    they change."""
    values = dict(
        key="level-1", name="TOMATO'S PIZZA", level=0, next_level=1, gift=180, tip=2,
        W=W, D=D, x0=-W / 2, col=dict(COL), tables=dict(TABLES),
        kitchen1=(-1.5, 18.6), kitchen2=(1.5, 18.6), register=(0.0, 11.0), drive=(6.2, 13.5), packing=(5.3, 17.3),
        bin=(-6.2, 16.6), statue=STATUE, staff_room=STAFF_ROOM, player_room=PLAYER_ROOM, gift_pos=(1.6, 3.6),
        player_start=tuple(float(v) for v in os.environ.get("START", "0,3").split(",")),
        atm=(3.0, 10.6), phone=(2.2, 12.6),
        # The delivery courier comes along the street in front of the shop, waits on the
        # sidewalk beside the door and leaves the other way.
        motor_first=(-11.5, -7.4), motor_pickup=(2.9, -1.5), motor_exit=(6.8, -7.4),
        walk_in=dict(price=4, spawn=4.0, queue=5), drive_in=dict(price=8, spawn=7.0, queue=4),
        kitchen=dict(speed=2.5, stack=8), packing_speed=1.5, eat_speed=1.5,
        aliases=list(ALIASES), pad_pos=dict(PAD_POS), station_path=dict(STATION_PATH),
        pad_levels={a: levels(*e) for a, e in PAD_ENTRIES.items()},
        features=[feature(*f) for f in FEATURE_TABLE],
        phases=PHASES, bonuses=BONUSES,
        products=[(0, "pizza"), (1, "pizza-box"), (2, "trash")],
        # The walk-in looks come about equally often (a draw of 0..99 picks one).
        customers=[(0, "customer-red", 34), (0, "customer-green", 33), (0, "customer-yellow", 33), (1, "customer-vip", 100)],
        cars=[(0, "car-blue", 60), (0, "car-white", 40), (1, "car-vip", 100)],
        order_pictures=[(0, "icons/pizza"), (1, "icons/pizza")],
        extra_stations=[], floor_marks=[], decorations=[],
    )
    values.update(changes)
    return Shop(**values)


if __name__ == "__main__":
    write_shop(shop(), shared_templates(), sys.argv)

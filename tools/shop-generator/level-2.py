#!/usr/bin/env python3
"""Writes assets/scenes/level-2.json: PIZZA HOT, the first shop's pizzeria grown by a
drink station, in hot red and charcoal. Prices are the first shop's times three
(sales) and a little more (pads and features), so that it takes longer to build.

A folder given on the command line receives the files instead of assets/.
"""
import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shoplib.balance import SPEED, RATE, unlock  # noqa: E402
from shoplib.later import pad_levels, roof_sign, scaled_entries, scaled_features, stripes  # noqa: E402
from shoplib.phases import pad_station, unlock_phase  # noqa: E402
from shoplib.pieces import drink_station  # noqa: E402
from shoplib.scene import load_script, write_shop  # noqa: E402

first = load_script("level-1")

# ---------------------------------------------------------------- balance
SALES = 3  # prices, tips and deliveries of the second shop: three times the first's
PADS = 3 * 1.35  # pads and features cost more than sales grow: the shop takes longer
EARLY = ("mainDoor", "cashRegister", "own-1", "table-1")  # paid from the 540 gift coins

ENTRIES = scaled_entries(first.PAD_ENTRIES, PADS, early=EARLY, early_factor=SALES, price_step=SALES)
ENTRIES["drinkStation"] = [unlock(2400), (1800, [(SPEED, RATE, 0.8)]), (3600, [(SPEED, RATE, 0.8)])]
ALIASES = first.ALIASES + ["drinkStation"]
assert set(ALIASES) == set(ENTRIES)

# ---------------------------------------------------------------- layout
# The first shop's floor widened by three units on the left for the drink corner.
X0 = -10.0
DRINK = (-9.4, 8.0)

PAD_POS = dict(first.PAD_POS, drinkStation=(-8.9, 5.3))
STATION_PATH = dict(first.STATION_PATH, drinkStation="Shop/Drink Station")

# Hot red walls, a charcoal-and-red striped floor, an evening sky.
COL = dict(first.COL, **{
    "floor": "#D9CFC7", "tiles": "#ECE4DE", "wall": "#B83227", "wall2": "#E0574A", "sidewalk": "#B8BEC7",
    "grass": "#6FAE5C", "sky": "#F2996E", "sign": "#1A202C", "register": "#C53030", "chair": "#2D3748",
    "table": "#FFF5F5", "drink": "#2B6CB0", "staff room": "#2D3748", "player room": "#C53030",
})

PHASES = list(first.PHASES)
# The drinks come once the second kitchen runs: the shop is busy enough to keep them poured.
PHASES.insert(19, unlock_phase(pad_station("drinkStation", "TUTORIAL_UNLOCK_DRINK_STATION")))


def shop():
    W = 7.0 - X0
    return first.shop(
        key="level-2", name="PIZZA HOT", level=1, next_level=2, gift=540, tip=2 * SALES,
        W=W, x0=X0, col=COL,
        walk_in=dict(price=4 * SALES, spawn=4.0, queue=5), drive_in=dict(price=8 * SALES, spawn=7.0, queue=4),
        aliases=ALIASES, pad_pos=PAD_POS, station_path=STATION_PATH, pad_levels=pad_levels(ENTRIES),
        features=scaled_features(first.FEATURE_TABLE, PADS), phases=PHASES,
        extra_stations=[lambda s: drink_station(s, DRINK, -90, dict(interval=6.0, price=18, cup=20, refill=3.0))],
        floor_marks=[stripes("Floor Stripes", X0 + 0.2, 6.8, 0.2, 19.8, "#C53030", 9, 0.35)],
        decorations=[roof_sign("PIZZA HOT", (-1.5, 19.9), "#1A202C", "#F56565")],
    )


if __name__ == "__main__":
    write_shop(shop(), {}, sys.argv)

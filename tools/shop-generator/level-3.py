#!/usr/bin/env python3
"""Writes assets/scenes/level-3.json (BIG CHEDDARS) and its own templates (the cone and
the shop's guests): the pizzeria with ten tables, an ice-cream corner (the cone desk and
its take-away counter) and the drink station, in cheddar yellow on a mint floor.

A folder given on the command line receives the files instead of assets/.
"""
import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shoplib.balance import ADD, PRICE, RATE, SPEED, STACK, STAFF, VALUE, unlock  # noqa: E402
from shoplib.later import DESSERT_X0, checker, dessert_shop, roof_sign  # noqa: E402
from shoplib.scene import load_script, write_shop  # noqa: E402
from shoplib.templates import cone_template, walker  # noqa: E402

first = load_script("level-1")

# ---------------------------------------------------------------- balance
SALES = 9  # sales, tips and deliveries: three times the second shop's
PADS = 9 * 2.3  # pads and features cost more than sales grow: the shop takes longer

CONE = 4
DESK_LEVELS = [unlock(450), (900, [(STACK, ADD, 2)]), (1800, [(SPEED, RATE, 0.8)]), (4000, [(SPEED, RATE, 0.8)]),
               (7000, [(STACK, ADD, 2)])]
REGISTER_LEVELS = [unlock(720), (1200, [(PRICE, ADD, 9)]), (2200, [(SPEED, RATE, 0.8)]), (5000, [(STAFF, VALUE, 1)]),
                   (8000, [(PRICE, ADD, 18)])]

# Cheddar walls, a mint floor with a checker, a bright sky.
COL = dict(first.COL, **{
    "floor": "#BFE9D8", "tiles": "#DDF5EB", "wall": "#D69E2E", "wall2": "#F6C744", "sidewalk": "#D2DCE6",
    "grass": "#8FD46E", "sky": "#7FD1E8", "sign": "#DD6B20", "register": "#ED8936", "chair": "#DD6B20",
    "table": "#FFFBEA", "drink": "#319795", "staff room": "#2C7A7B", "player room": "#DD6B20",
    "dessert register": "#F687B3",
})
CONE_LOOK = {"shape": "cone", "scoop": "#FBB6CE"}

# The shop's own guests: cheese-yellow, orange and teal shirts under cheese-wedge hats.
# Each is a model of its own (tools/models); the three come about equally often.
CROWD = [("customer-cheddar-yellow", 34), ("customer-cheddar-orange", 33), ("customer-cheddar-teal", 33)]


def templates():
    t = {"cone": cone_template()}
    for name, _ in CROWD:
        t[name] = walker("Customer", name)
    return t


def shop():
    x1 = 7.0
    return dessert_shop(
        first, key="level-3", name="BIG CHEDDARS", level=2, gift=1620, sales=SALES, pads=PADS,
        desk=("coneDesk", "Cone Desk", "TUTORIAL_OPEN_CONEDESK"),
        register=("iceCreamCashRegister", "Ice Cream Register", "TUTORIAL_OPEN_ICECREAM_CASHDESK"),
        col=COL, crowd=CROWD, product=(CONE, "cone", "icons/cone"), desk_look=CONE_LOOK,
        desk_levels=DESK_LEVELS, register_levels=REGISTER_LEVELS,
        desk_numbers=dict(speed=2.0, stack=6), register_numbers=dict(price=30, spawn=4.5, queue=4),
        drink_numbers=dict(interval=6.0, price=54, cup=20, refill=3.0),
        floor_marks=[checker("Floor Checker", DESSERT_X0 + 0.2, x1 - 0.2, 0.2, 19.8, 1.86, "#A8DFC9")],
        decorations=[roof_sign("BIG CHEDDARS", (-2.5, 19.9), "#DD6B20", "#FEFCBF", width=7.0)],
    )


if __name__ == "__main__":
    write_shop(shop(), templates(), sys.argv)

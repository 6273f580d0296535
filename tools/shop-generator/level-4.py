#!/usr/bin/env python3
"""Writes assets/scenes/level-4.json (BABY JOHN'S) and its own templates (the souffle and
the shop's guests): the pizzeria with ten tables, a souffle corner (the souffle desk and
its take-away counter) and the drink station, in plum and gold on a lilac checker.

A folder given on the command line receives the files instead of assets/.
"""
import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shoplib.balance import ADD, PRICE, RATE, SPEED, STACK, STAFF, VALUE, unlock  # noqa: E402
from shoplib.later import DESSERT_X0, checker, dessert_shop, roof_sign  # noqa: E402
from shoplib.scene import load_script, write_shop  # noqa: E402
from shoplib.templates import souffle_template, walker  # noqa: E402

first = load_script("level-1")

# ---------------------------------------------------------------- balance
SALES = 27  # sales, tips and deliveries: three times the third shop's
PADS = 27 * 3.6  # pads and features cost more than sales grow: the shop takes longer

SOUFFLE = 5
DESK_LEVELS = [unlock(1350), (2700, [(STACK, ADD, 2)]), (5400, [(SPEED, RATE, 0.8)]), (12000, [(SPEED, RATE, 0.8)]),
               (21000, [(STACK, ADD, 2)])]
REGISTER_LEVELS = [unlock(2200), (3600, [(PRICE, ADD, 27)]), (6600, [(SPEED, RATE, 0.8)]), (15000, [(STAFF, VALUE, 1)]),
                   (24000, [(PRICE, ADD, 54)])]

# Plum walls with gold trim, a lilac checker floor, a dusk sky.
COL = dict(first.COL, **{
    "floor": "#E4DBF3", "tiles": "#F3EEFA", "wall": "#44337A", "wall2": "#6B46C1", "sidewalk": "#C3C7D9",
    "grass": "#5F9E4F", "sky": "#6C74D9", "sign": "#B7791F", "register": "#553C9A", "chair": "#805AD5",
    "table": "#FFFFFF", "drink": "#B7791F", "staff room": "#B7791F", "player room": "#D53F8C",
    "dessert register": "#F6AD55", "pad": "#2B6CB0",
})
SOUFFLE_LOOK = {"shape": "souffle", "scoop": "#FFFFFF"}

# The shop's own guests: evening clothes under berets.
# Each is a model of its own (tools/models); the three come about equally often.
CROWD = [("customer-john-plum", 34), ("customer-john-navy", 33), ("customer-john-rose", 33)]


def templates():
    t = {"souffle": souffle_template()}
    for name, _ in CROWD:
        t[name] = walker("Customer", name)
    return t


def shop():
    x1 = 7.0
    return dessert_shop(
        first, key="level-4", name="BABY JOHN'S", level=3, gift=4860, sales=SALES, pads=PADS,
        desk=("souffleDesk", "Souffle Desk", "TUTORIAL_OPEN_SOUFFLE"),
        register=("souffleCashRegister", "Souffle Register", "TUTORIAL_OPEN_SOUFFLE_CASHDESK"),
        col=COL, crowd=CROWD, product=(SOUFFLE, "souffle", "icons/souffle"), desk_look=SOUFFLE_LOOK,
        desk_levels=DESK_LEVELS, register_levels=REGISTER_LEVELS,
        desk_numbers=dict(speed=2.4, stack=6), register_numbers=dict(price=110, spawn=4.5, queue=4),
        drink_numbers=dict(interval=6.0, price=160, cup=20, refill=3.0),
        floor_marks=[checker("Floor Checker", DESSERT_X0 + 0.2, x1 - 0.2, 0.2, 19.8, 1.24, "#D3C6EC")],
        decorations=[roof_sign("BABY JOHN'S", (-2.5, 19.9), "#44337A", "#F6E05E", width=7.0)],
    )


if __name__ == "__main__":
    write_shop(shop(), templates(), sys.argv)

"""Items the people carry: pizza, box, trash, money, cone and souffle."""
import math

from mathutils import Vector

import lib

NAMES = ["pizza", "pizza-box", "trash-bag", "money", "money-column", "cone", "souffle", "soda-cup", "jetpack"]


def pizza(m):
    # 0.55 across and 0.09 high: a flat disc that stacks.
    m.cylinder("crust", 0.275, 0.05, (0, 0.025, 0), segments=12)
    m.torus("crust", 0.245, 0.03, (0, 0.06, 0), segments=12, sides=3)
    m.cylinder("sauce", 0.235, 0.02, (0, 0.055, 0), segments=12)
    m.cylinder("cheese", 0.2, 0.02, (0, 0.062, 0), segments=8)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        r = 0.13 if i % 2 else 0.1
        m.cylinder("pepperoni", 0.04, 0.015, (r * math.cos(a), 0.075, r * math.sin(a)), segments=6)
    for i in range(3):
        a = 2 * math.pi * i / 3 + 1.2
        m.box("basil", (0.05, 0.01, 0.03), (0.06 * math.cos(a), 0.08, 0.06 * math.sin(a)), rot=(0, 40 * i, 0))


def pizza_box(m):
    # 0.6 x 0.13 x 0.6, the lid's edge and a red label on top.
    m.box("cardboard", (0.6, 0.13, 0.6), (0, 0.065, 0), bevel=0.01)
    m.box("dark-wood", (0.61, 0.012, 0.61), (0, 0.1, 0))
    m.box("red", (0.3, 0.01, 0.3), (0, 0.133, 0), rot=(0, 45, 0))
    m.cylinder("white", 0.08, 0.01, (0, 0.138, 0), segments=8)


def trash_bag(m):
    # A dark bag 0.42 across, tied at the top.
    m.ball("charcoal", 0.21, (0, 0.17, 0), scale=(1, 0.8, 1))
    m.cone("black", 0.07, 0.1, (0, 0.36, 0), rot=(180, 0, 0), segments=5)
    m.cone("black", 0.03, 0.08, (0.04, 0.41, 0), rot=(0, 0, -35), segments=4)
    m.cone("black", 0.03, 0.08, (-0.04, 0.41, 0), rot=(0, 0, 35), segments=4)


def money(m):
    # A bundle of bills exactly 0.38 x 0.1 x 0.21 (a pile's rows are its height): paper
    # edges, a paper band round it and the note's seal on top.
    for i in range(3):
        inset = 0.012 * (i % 2)
        m.box("money" if i % 2 == 0 else "money-dark", (0.37 - inset, 0.032, 0.2 - inset), (0, 0.016 + i * 0.032, 0))
    m.box("money-light", (0.32, 0.003, 0.15), (0, 0.0975, 0))
    m.cylinder("money-dark", 0.045, 0.0025, (0, 0.09875, 0), segments=8)
    m.box("white", (0.06, 0.1, 0.21), (0.11, 0.05, 0))
    m.box("money", (0.01, 0.1, 0.21), (-0.185, 0.05, 0))
    m.box("money", (0.01, 0.1, 0.21), (0.185, 0.05, 0))


def money_column(m):
    # The bundles under a pile's top bills: 1 x 15 x 1 hanging down from its origin (the
    # scenes scale its footprint to the pile's; the stack rises out of the floor). The
    # top two metres show the bundles' edges, two paper straps run round it.
    for i in range(20):
        inset = 0.03 * (i % 2)
        m.box("money" if i % 2 == 0 else "money-dark", (0.98 - inset, 0.1, 0.96 - inset), (0, -0.05 - 0.1 * i, 0))
    m.box("money-dark", (0.98, 13.0, 0.96), (0, -8.5, 0))
    for x in (-0.25, 0.25):
        m.box("white", (0.12, 15.0, 1.0), (x, -7.5, 0))


def cone(m):
    # A waffle cone 0.26 high; "fill" swells the scoop out of its rim.
    m.cone("waffle", 0.075, 0.2, (0, 0.1, 0), rot=(180, 0, 0), segments=8)
    m.cylinder("waffle", 0.08, 0.02, (0, 0.2, 0), segments=8)
    m.mark("fill", m.ball("strawberry", 0.085, (0, 0.25, 0), scale=(1, 0.9, 1)))
    m.mark("fill", m.cone("strawberry", 0.04, 0.06, (0, 0.34, 0), segments=6))


def souffle(m):
    # A white cup 0.2 across; "fill" raises the souffle 0.06 over its rim.
    m.cylinder("ramekin", 0.1, 0.1, (0, 0.05, 0), segments=10)
    m.cylinder("cream", 0.085, 0.005, (0, 0.1, 0), segments=10)
    m.mark("fill", m.cylinder("souffle", 0.09, 0.06, (0, 0.13, 0), segments=10, top=0.075))


# Where the fill part sits when empty: flattened into the rim (Blender z is up).
EMPTY = {"cone": 0.2, "souffle": 0.095}


def soda_cup(m):
    # The drink a guest carries away: a cup 0.12 across and 0.32 high, its lid and straw.
    m.cylinder("soda", 0.05, 0.24, (0, 0.12, 0), segments=8, top=0.06)
    m.cylinder("white", 0.062, 0.06, (0, 0.14, 0), segments=8)
    m.cylinder("white", 0.064, 0.02, (0, 0.25, 0), segments=8)
    m.box("red", (0.015, 0.12, 0.015), (0.015, 0.3, 0), rot=(0, 0, -12))


def jetpack(m):
    # Worn on the back: two tanks 0.6 x 0.8 x 0.3 on a harness, centred on its origin, the
    # nozzles at the bottom (the scene's flame burns under them).
    for x in (-0.15, 0.15):
        m.cylinder("steel", 0.13, 0.62, (x, 0.0, 0), segments=10)
        m.cone("red", 0.13, 0.16, (x, 0.39, 0), segments=10)
        m.cylinder("charcoal", 0.07, 0.1, (x, -0.36, 0), segments=8, top=0.09)
    m.box("charcoal", (0.16, 0.5, 0.2), (0, 0, 0.05), bevel=0.02)
    m.box("yellow", (0.56, 0.06, 0.28), (0, 0.18, 0))
    m.box("yellow", (0.56, 0.06, 0.28), (0, -0.2, 0))


def build(name):
    lib.reset()
    m = lib.Mesh(name)
    globals()[name.replace("-", "_")](m)
    obj = m.build()
    morphs = []
    if name in EMPTY:
        floor = EMPTY[name]
        idx = set(m.marked["fill"])
        full = [v.co.copy() for v in obj.data.vertices]
        for i in idx:
            co = obj.data.vertices[i].co
            obj.data.vertices[i].co = Vector((co.x * 0.9, co.y * 0.9, floor))
        lib.add_shape_key(obj, "fill", lambda co, i: full[i])
        morphs.append("fill")
    info = {"size": lib.dims([obj]), "triangles": lib.triangles([obj]), "joints": 0, "clips": [], "morphs": morphs,
            "nodes": []}
    lib.export(name, morphs=bool(morphs))
    return info

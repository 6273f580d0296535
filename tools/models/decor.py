"""The building and its decor: doors, walls, windows, the bin, the statue, plants."""
import math

import lib

NAMES = ["bin", "bin-lid", "door", "door-leaf", "wall", "window", "statue", "plant", "bench", "lamp", "sign", "awning",
         "locker", "mirror"]


def bin_body(m):
    # 0.9 across, 1.0 high; the lid is its own node.
    m.cylinder("green", 0.45, 0.96, (0, 0.48, 0), segments=12, top=0.47)
    m.cylinder("dark-green", 0.46, 0.08, (0, 0.7, 0), segments=12)
    m.cylinder("dark-green", 0.46, 0.08, (0, 0.25, 0), segments=12)
    m.box("white", (0.3, 0.3, 0.02), (0, 0.48, 0.45), rot=(0, 0, 45))


def bin_lid(m):
    # Its own model, centred on its own middle: the scene swings it open about there.
    m.cylinder("dark-green", 0.5, 0.1, (0, 0, 0), segments=12, top=0.44)
    m.box("charcoal", (0.3, 0.08, 0.1), (0, 0.09, 0), bevel=0.02)


def door(m):
    # 3.0 x 2.7 x 0.35: two posts and the lintel; the scenes hang their shop's name board
    # above it and put a leaf at each post.
    for x in (-1.4, 1.4):
        m.box("charcoal", (0.2, 2.4, 0.35), (x, 1.2, 0), bevel=0.02)
        m.box("steel", (0.22, 0.06, 0.37), (x, 2.3, 0))
    m.box("charcoal", (3.0, 0.3, 0.35), (0, 2.55, 0), bevel=0.02)
    m.box("yellow", (2.6, 0.05, 0.36), (0, 2.55, 0))
    m.box("charcoal", (2.6, 0.04, 0.3), (0, 0.02, 0))


def door_leaf(m):
    # A glass leaf 1.3 x 2.2 whose origin is at its post, reaching towards -X (the
    # game's +x): scaling its x shrinks it towards the post.
    m.box("glass", (1.3, 2.2, 0.06), (-0.65, 1.1, 0))
    m.box("steel", (1.3, 0.08, 0.08), (-0.65, 0.04, 0))
    m.box("steel", (1.3, 0.08, 0.08), (-0.65, 2.16, 0))
    m.box("steel", (0.06, 2.2, 0.08), (-1.27, 1.1, 0))
    m.box("steel", (0.04, 0.5, 0.1), (-0.12, 1.1, 0))


# Walls are white and grey: the scenes tint them with their shop's wall colour (a tint
# multiplies), so one tile serves every shop.
def wall(m):
    # 2.0 x 2.4 x 0.3, a plinth and a top rail: tiles side by side.
    m.box("white", (2.0, 2.2, 0.3), (0, 1.2, 0))
    m.box("steel", (2.02, 0.12, 0.34), (0, 2.36, 0))
    m.box("grey", (2.02, 0.16, 0.32), (0, 0.08, 0))
    for y in (0.7, 1.5):
        m.box("steel", (2.0, 0.03, 0.31), (0, y, 0))


def window(m):
    # A wall tile 2.0 x 2.4 x 0.3 with a window 1.3 x 1.0 in it.
    m.box("white", (2.0, 0.9, 0.3), (0, 0.55, 0))
    m.box("white", (2.0, 0.4, 0.3), (0, 2.1, 0))
    for x in (-0.825, 0.825):
        m.box("white", (0.35, 1.0, 0.3), (x, 1.4, 0))
    m.box("steel", (2.02, 0.12, 0.34), (0, 2.36, 0))
    m.box("grey", (2.02, 0.16, 0.32), (0, 0.08, 0))
    m.box("window", (1.3, 1.0, 0.04), (0, 1.4, 0))
    m.box("steel", (1.4, 0.08, 0.36), (0, 0.9, 0.02))
    m.box("steel", (1.4, 0.06, 0.08), (0, 1.9, 0))
    m.box("steel", (0.06, 1.0, 0.08), (0, 1.4, 0))


def statue(m):
    # A golden chef on a stone pedestal 1.2 x 0.6 x 1.2, holding up a pizza.
    m.box("light-grey", (1.2, 0.6, 1.2), (0, 0.3, 0), bevel=0.06)
    m.box("steel", (1.0, 0.06, 1.0), (0, 0.63, 0))
    for x in (-0.14, 0.14):
        m.box("gold", (0.18, 0.6, 0.2), (x, 0.96, 0))
    m.box("gold", (0.56, 0.62, 0.36), (0, 1.55, 0), bevel=0.06, taper=(1.1, 1.0))
    m.ball("gold", 0.27, (0, 2.1, 0))
    m.cylinder("white", 0.2, 0.1, (0, 2.33, 0), segments=8)
    m.ball("white", 0.24, (0, 2.5, 0), scale=(1, 0.7, 1))
    m.box("gold", (0.14, 0.5, 0.14), (0.36, 1.8, 0.05), rot=(0, 0, -20))
    m.box("gold", (0.14, 0.45, 0.14), (-0.34, 1.5, 0.1), rot=(-30, 0, 0))
    m.cylinder("crust", 0.3, 0.05, (0.45, 2.08, 0.05), rot=(0, 0, -10), segments=12)
    m.cylinder("sauce", 0.25, 0.02, (0.45, 2.11, 0.05), rot=(0, 0, -10), segments=12)
    m.box("gold", (0.5, 0.12, 0.05), (0, 0.45, 0.6))


def plant(m):
    # A pot 0.5 across with a leafy shrub, 1.2 high.
    m.cylinder("pot", 0.22, 0.42, (0, 0.21, 0), segments=8, top=0.26)
    m.cylinder("dark-wood", 0.24, 0.04, (0, 0.41, 0), segments=8)
    for i, (x, y, z, r) in enumerate([(0, 0.72, 0, 0.28), (0.15, 0.9, 0.05, 0.2), (-0.14, 0.88, -0.06, 0.2),
                                      (0.02, 1.05, -0.02, 0.16)]):
        m.ball("leaf" if i % 2 == 0 else "green", r, (x, y, z), detail=1)


def bench(m):
    # 1.6 x 0.85 x 0.55: slats on two dark frames.
    for i in range(3):
        m.box("wood", (1.6, 0.05, 0.13), (0, 0.45, -0.16 + i * 0.16), bevel=0.01)
    for i in range(2):
        m.box("wood", (1.6, 0.12, 0.04), (0, 0.65 + i * 0.16, -0.26), bevel=0.01)
    for x in (-0.7, 0.7):
        m.box("charcoal", (0.06, 0.42, 0.45), (x, 0.21, 0))
        m.box("charcoal", (0.06, 0.5, 0.05), (x, 0.7, -0.27))


def lamp(m):
    # A street lamp 2.8 high.
    m.cylinder("charcoal", 0.2, 0.1, (0, 0.05, 0), segments=8)
    m.cylinder("charcoal", 0.05, 2.5, (0, 1.3, 0), segments=6)
    m.box("charcoal", (0.06, 0.06, 0.5), (0, 2.5, 0.2))
    m.cylinder("charcoal", 0.2, 0.14, (0, 2.5, 0.45), segments=8, top=0.08)
    m.cylinder("lamp", 0.16, 0.06, (0, 2.41, 0.45), segments=8)


def sign(m):
    # A roadside sign 1.4 x 2.6: a post and a board with a pizza slice.
    m.box("charcoal", (0.1, 1.8, 0.1), (0, 0.9, 0))
    m.box("charcoal", (0.5, 0.08, 0.4), (0, 0.04, 0))
    m.box("red", (1.4, 0.8, 0.12), (0, 2.15, 0), bevel=0.04)
    m.box("white", (1.3, 0.7, 0.02), (0, 2.15, 0.06))
    m.prism("crust", [(-0.3, 0.28), (0.3, 0.28), (0, -0.28)], 0.04, (0, 2.15, 0.08))
    m.prism("sauce", [(-0.24, 0.22), (0.24, 0.22), (0, -0.2)], 0.02, (0, 2.15, 0.1))
    for x, y in ((-0.08, 0.12), (0.08, 0.1), (0, -0.02)):
        m.cylinder("pepperoni", 0.04, 0.02, (x, 2.15 + y, 0.115), rot=(90, 0, 0), segments=6)


def awning(m):
    # The drive-through window's awning 2.6 wide, 1.2 deep, striped, its low edge at the
    # front (+Z); the scenes hang it over the window.
    for i in range(6):
        m.box("red" if i % 2 == 0 else "white", (0.433, 0.06, 1.2), (-1.083 + i * 0.433, 0.1, 0), rot=(-12, 0, 0))
    for i in range(6):
        m.box("red" if i % 2 == 0 else "white", (0.433, 0.16, 0.04), (-1.083 + i * 0.433, -0.02, 0.6))
    m.box("charcoal", (2.6, 0.06, 0.06), (0, 0.22, -0.6))


def locker(m):
    # A staff locker 0.8 x 1.6 x 0.5 with two doors, vents and handles at the front.
    m.box("purple", (0.8, 1.6, 0.5), (0, 0.8, 0), bevel=0.03)
    for x in (-0.2, 0.2):
        m.box("pastel-pink", (0.36, 1.4, 0.02), (x, 0.82, 0.255))
        for i in range(3):
            m.box("purple", (0.22, 0.03, 0.02), (x, 1.35 + i * 0.07, 0.265))
        m.box("charcoal", (0.03, 0.16, 0.04), (x - 0.12 * (1 if x > 0 else -1), 0.9, 0.27))
    m.box("charcoal", (0.8, 0.06, 0.46), (0, 0.03, 0))


def mirror(m):
    # A dressing mirror 0.9 x 1.5, a glass in a pink frame with a row of bulbs on top.
    m.box("pink", (0.9, 1.5, 0.12), (0, 0.75, 0), bevel=0.04)
    m.box("sky", (0.7, 1.1, 0.02), (0, 0.8, 0.06))
    m.box("white", (0.2, 0.5, 0.01), (-0.15, 0.95, 0.072), rot=(0, 0, 25))
    for i in range(4):
        m.ball("lamp", 0.05, (-0.3 + i * 0.2, 1.45, 0.07), detail=1)


def build(name):
    if name == "bin":
        return lib.build_static(name, bin_body, sockets={"stack_socket": (0, 0.6, 0)})
    return lib.build_static(name, globals()[name.replace("-", "_")])

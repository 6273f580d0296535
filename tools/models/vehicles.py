"""Cars and the delivery motorcycle. They drive towards +Z."""
import math

import lib

NAMES = ["car-blue", "car-white", "car-vip", "motorcycle"]

BODY = {"car-blue": ("blue", "white"), "car-white": ("white", "red"), "car-vip": ("black", "gold")}


def wheel(m, x, z, r=0.3, w=0.2):
    m.cylinder("rubber", r, w, (x, r, z), rot=(0, 0, 90), segments=10)
    m.cylinder("light-grey", r * 0.5, w + 0.02, (x, r, z), rot=(0, 0, 90), segments=6)


def car(m, name):
    body, trim = BODY[name]
    # 1.5 x 1.2 x 2.8: the body, the cabin set back, four wheels.
    m.box(body, (1.5, 0.5, 2.8), (0, 0.5, 0), bevel=0.12)
    m.box(body, (1.3, 0.12, 1.5), (0, 1.16, -0.2), bevel=0.05)
    m.box("window", (1.26, 0.42, 1.44), (0, 0.95, -0.2), taper=(0.9, 0.85))
    m.box(trim, (1.52, 0.06, 2.0), (0, 0.62, -0.1))
    m.box("charcoal", (1.56, 0.14, 0.12), (0, 0.3, 1.38), bevel=0.04)
    m.box("charcoal", (1.56, 0.14, 0.12), (0, 0.3, -1.38), bevel=0.04)
    for x in (-0.5, 0.5):
        m.box("lamp", (0.28, 0.12, 0.04), (x, 0.55, 1.4))
        m.box("red", (0.28, 0.1, 0.04), (x, 0.55, -1.4))
    for x in (-0.72, 0.72):
        for z in (-0.9, 0.9):
            wheel(m, x, z)
    if name == "car-vip":
        # a gold crown on the roof: the guest who pays double
        m.cylinder("gold", 0.2, 0.1, (0, 1.27, -0.2), segments=8)
        for i in range(5):
            a = 2 * math.pi * i / 5
            m.cone("gold", 0.06, 0.16, (0.16 * math.sin(a), 1.4, -0.2 + 0.16 * math.cos(a)), segments=4)


def motorcycle(m):
    # 0.6 x 1.9 x 1.5 with its courier and the delivery box behind.
    m.box("red", (0.36, 0.34, 1.1), (0, 0.5, 0), bevel=0.08)
    m.box("red", (0.42, 0.3, 0.4), (0, 0.65, 0.45), rot=(-20, 0, 0), bevel=0.06)
    m.box("charcoal", (0.32, 0.1, 0.55), (0, 0.72, -0.1), bevel=0.03)
    m.box("grey", (0.06, 0.5, 0.06), (0, 0.8, 0.62), rot=(-20, 0, 0))
    m.box("charcoal", (0.7, 0.05, 0.05), (0, 1.05, 0.7))
    m.box("lamp", (0.14, 0.1, 0.04), (0, 0.85, 0.72))
    for z in (-0.6, 0.6):
        m.cylinder("rubber", 0.28, 0.14, (0, 0.28, z), rot=(0, 0, 90), segments=10)
        m.cylinder("light-grey", 0.12, 0.16, (0, 0.28, z), rot=(0, 0, 90), segments=6)
    m.box("yellow", (0.55, 0.45, 0.55), (0, 1.0, -0.5), bevel=0.03)
    m.box("red", (0.3, 0.02, 0.3), (0, 1.23, -0.5), rot=(0, 45, 0))
    # the courier, seated: legs along the tank, arms to the bar
    for x in (-0.14, 0.14):
        m.box("dark-green", (0.14, 0.14, 0.45), (x, 0.85, 0.1))
        m.box("dark-green", (0.13, 0.4, 0.14), (x, 0.62, 0.32))
        m.box("black", (0.15, 0.08, 0.24), (x, 0.4, 0.36))
    m.box("green", (0.44, 0.5, 0.28), (0, 1.12, -0.08), rot=(12, 0, 0), bevel=0.04)
    for x in (-0.27, 0.27):
        m.box("green", (0.12, 0.12, 0.5), (x, 1.22, 0.2), rot=(25, 0, 0))
        m.ball("skin", 0.06, (x, 1.1, 0.46))
    m.ball("skin", 0.17, (0, 1.52, 0), scale=(1, 1, 1))
    m.ball("yellow", 0.22, (0, 1.6, -0.02), scale=(1, 0.9, 1.05))
    m.box("charcoal", (0.3, 0.1, 0.04), (0, 1.52, 0.19))


def build(name):
    if name == "motorcycle":
        return lib.build_static(name, motorcycle, sockets={"stack_socket": (0, 1.23, -0.5)})
    return lib.build_static(name, lambda m: car(m, name), sockets={"stack_socket": (0, 1.25, 0.4)})

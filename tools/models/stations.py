"""Stations: what the owner, the staff and the guests work at.

Footprints are those the shop scenes give their stations today. A station's front
(+Z) is the side the scenes turn towards the camera: the oven's mouth, the guests' side
of the cash desk, the side the owner works from at the other stations.
"""
from mathutils import Vector

import lib

NAMES = ["oven", "kitchen-counter", "cash-desk", "counter", "packing-table", "table", "chair", "atm", "phone",
         "drink-station", "cone-desk", "souffle-desk"]


def counter_body(m, color, w, d, h=1.0, top="steel", kick="charcoal"):
    """A counter: a plinth, a body and an overhanging top."""
    m.box(kick, (w - 0.1, 0.1, d - 0.1), (0, 0.05, 0))
    m.box(color, (w, h - 0.16, d), (0, 0.1 + (h - 0.16) / 2, 0), bevel=0.03)
    m.box(top, (w + 0.06, 0.06, d + 0.06), (0, h - 0.03, 0), bevel=0.02)


def oven(m):
    # A brick pizza oven on its own base: 1.2 x 0.9 x 0.8, the glowing mouth at the front.
    m.box("brick", (1.2, 0.45, 0.8), (0, 0.225, 0), bevel=0.04)
    # the dome is a cylinder lying front to back whose lower half hides in the base
    m.cylinder("brick", 0.45, 0.78, (0, 0.45, 0), rot=(90, 0, 0), segments=12)
    m.box("dark-red", (1.22, 0.05, 0.82), (0, 0.45, 0))
    m.cylinder("glow", 0.26, 0.04, (0, 0.43, 0.38), rot=(90, 0, 0), segments=10)
    m.box("yellow", (0.4, 0.1, 0.05), (0, 0.47, 0.4))
    m.box("charcoal", (0.8, 0.05, 0.1), (0, 0.3, 0.44))
    m.cylinder("grey", 0.1, 0.35, (0.3, 0.95, -0.15), segments=8)
    m.cylinder("charcoal", 0.12, 0.05, (0.3, 1.12, -0.15), segments=8)


def kitchen_counter(m):
    # 2.4 x 1.0 x 1.2 with a wooden board where the pizzas stack.
    counter_body(m, "grey", 2.4, 1.2)
    m.box("wood", (0.9, 0.04, 0.7), (-0.55, 1.02, 0.15), bevel=0.01)
    m.box("light-grey", (2.2, 0.04, 0.03), (0, 0.55, 0.61))
    for x in (-0.6, 0.6):
        m.box("steel", (1.0, 0.7, 0.02), (x, 0.5, 0.605))
        m.box("charcoal", (0.2, 0.03, 0.03), (x, 0.78, 0.63))


def cash_desk(m):
    # 2.6 x 1.0 x 0.9: the guests' side at +Z, the till and its screen turned to the server.
    counter_body(m, "ochre", 2.6, 0.9, top="wood")
    m.box("yellow", (2.4, 0.1, 0.02), (0, 0.7, 0.455))
    m.box("red", (2.4, 0.06, 0.02), (0, 0.55, 0.455))
    m.box("charcoal", (0.6, 0.3, 0.45), (-0.7, 1.15, -0.1), bevel=0.03)
    m.box("charcoal", (0.06, 0.3, 0.06), (-0.7, 1.42, -0.1))
    m.box("black", (0.5, 0.32, 0.05), (-0.7, 1.6, -0.15), rot=(-15, 0, 0), bevel=0.01)
    m.box("sky", (0.44, 0.26, 0.01), (-0.7, 1.6, -0.18), rot=(-15, 0, 0))
    m.box("money", (0.4, 0.05, 0.3), (-0.7, 1.02, 0.05))


def counter(m):
    # The drive-through counter: 2.2 wide, 0.8 deep, a bell and a tray on top (the
    # awning belongs to the window above it).
    counter_body(m, "dark-blue", 2.2, 0.8, top="white")
    m.box("sky", (2.0, 0.08, 0.02), (0, 0.7, 0.405))
    m.box("yellow", (2.0, 0.04, 0.02), (0, 0.55, 0.405))
    m.cylinder("gold", 0.08, 0.06, (-0.75, 1.03, 0.15), segments=8, top=0.03)
    m.cylinder("charcoal", 0.1, 0.015, (-0.75, 1.005, 0.15), segments=8)
    m.box("light-grey", (0.5, 0.03, 0.35), (0.5, 1.015, 0.0))


def packing_table(m):
    # 2.0 x 1.0 x 1.0 with flat boxes waiting at one end, the packing mat where the
    # boxes stack and a tape roll.
    counter_body(m, "orange", 2.0, 1.0, top="wood")
    for i in range(4):
        m.box("cardboard", (0.42, 0.07, 0.42), (0.75, 1.04 + i * 0.075, -0.25), rot=(0, 4 * (i % 2), 0), bevel=0.005)
    m.torus("charcoal", 0.07, 0.03, (-0.8, 1.05, 0.3), segments=8)
    m.box("red", (0.6, 0.02, 0.45), (0.3, 1.01, 0.2))


def table(m):
    # A round table: top 1.0 across at 0.8, on one leg and a foot.
    m.cylinder("white", 0.5, 0.08, (0, 0.79, 0), segments=16)
    m.cylinder("red", 0.51, 0.03, (0, 0.74, 0), segments=16)
    m.box("red", (0.55, 0.006, 0.55), (0, 0.833, 0), rot=(0, 45, 0))  # a cloth, so the top reads from above
    m.cylinder("grey", 0.07, 0.72, (0, 0.39, 0), segments=8)
    m.cylinder("charcoal", 0.32, 0.04, (0, 0.02, 0), segments=12)


def chair(m):
    # Seat 0.5 x 0.45 at 0.45, the back behind (-Z): it faces its table at +Z.
    m.box("red", (0.5, 0.1, 0.45), (0, 0.45, 0), bevel=0.03)
    m.box("red", (0.5, 0.45, 0.08), (0, 0.75, -0.2), bevel=0.03)
    m.box("white", (0.36, 0.06, 0.09), (0, 0.8, -0.2))
    for x in (-0.2, 0.2):
        for z in (-0.17, 0.17):
            m.box("charcoal", (0.05, 0.4, 0.05), (x, 0.2, z))


def atm(m):
    # 0.9 x 1.7 x 0.6, screen and keypad at the front.
    m.box("teal", (0.9, 1.7, 0.6), (0, 0.85, 0), bevel=0.05)
    m.box("charcoal", (0.7, 0.5, 0.06), (0, 1.3, 0.29), bevel=0.02)
    m.box("mint", (0.6, 0.35, 0.02), (0, 1.3, 0.32))
    m.box("light-grey", (0.7, 0.1, 0.14), (0, 0.95, 0.34), rot=(20, 0, 0), bevel=0.02)
    for i in range(3):
        m.box("charcoal", (0.08, 0.02, 0.05), (-0.1 + i * 0.1, 1.0, 0.34), rot=(20, 0, 0))
    m.box("black", (0.4, 0.04, 0.04), (0, 0.7, 0.3))
    m.box("money", (0.3, 0.1, 0.02), (0, 0.62, 0.305))
    m.box("yellow", (0.9, 0.2, 0.62), (0, 1.62, 0), bevel=0.02)


def phone(m):
    # A stand 0.5 across and 0.9 high with an old red telephone on top.
    m.cylinder("grey", 0.25, 0.85, (0, 0.425, 0), segments=10)
    m.cylinder("light-grey", 0.3, 0.05, (0, 0.875, 0), segments=10)
    m.box("red", (0.36, 0.1, 0.3), (0, 0.95, 0), bevel=0.03, taper=(0.8, 0.8))
    m.cylinder("white", 0.08, 0.02, (0, 1.005, 0.03), segments=8)


def handset(m):
    m.box("red", (0.42, 0.06, 0.1), (0, 1.04, -0.05), bevel=0.02)
    for x in (-0.17, 0.17):
        m.box("red", (0.1, 0.06, 0.12), (x, 1.02, -0.05), bevel=0.02)


def drink_station(m):
    # A soda fountain 1.2 x 1.5 x 0.7: a see-through tank whose soda rises with "fill".
    counter_body(m, "purple", 1.2, 0.7)
    # a cup with a straw on the front
    m.box("soda", (0.26, 0.36, 0.03), (0, 0.48, 0.36), taper=(1.3, 1))
    m.box("white", (0.28, 0.05, 0.035), (0, 0.64, 0.36))
    m.box("white", (0.04, 0.25, 0.02), (0.05, 0.75, 0.37), rot=(0, 0, -15))
    m.box("glass", (1.0, 0.6, 0.5), (0, 1.3, -0.05))
    m.box("purple", (1.0, 0.04, 0.5), (0, 1.02, -0.05))
    m.box("purple", (1.04, 0.08, 0.54), (0, 1.64, -0.05), bevel=0.02)
    for x in (-0.25, 0.25):
        m.box("charcoal", (0.12, 0.12, 0.14), (x, 1.18, 0.25))
        m.cylinder("charcoal", 0.025, 0.08, (x, 1.1, 0.3), segments=6)
    m.box("charcoal", (0.9, 0.03, 0.25), (0, 1.0, 0.25))
    soda(m)


def soda(m):
    # The soda in the tank: empty it lies 0.02 deep on the tank's floor; "fill" lifts
    # its surface 0.48.
    m.mark("fill", m.box("soda", (0.9, 0.02, 0.44), (0, 1.05, -0.05)))


def cone_desk(m):
    # 1.6 x 1.0 x 0.8: a soft-serve machine and a rack of cones.
    counter_body(m, "pastel-pink", 1.6, 0.8, top="white")
    # a big cone on the front says what is sold here
    m.prism("waffle", [(-0.16, 0.18), (0.16, 0.18), (0, -0.26)], 0.04, (-0.35, 0.5, 0.41))
    m.ball("strawberry", 0.17, (-0.35, 0.72, 0.4), scale=(1, 0.85, 0.3), detail=1)
    for x in (0.2, 0.45, 0.7):
        m.box("white", (0.12, 0.7, 0.02), (x, 0.52, 0.405))
    m.box("white", (0.6, 0.7, 0.5), (0.4, 1.35, -0.05), bevel=0.05)
    m.box("pink", (0.62, 0.12, 0.52), (0.4, 1.7, -0.05), bevel=0.03)
    m.cylinder("light-grey", 0.05, 0.15, (0.4, 0.93, 0.2), segments=6, top=0.02)
    m.box("light-grey", (0.5, 0.05, 0.3), (0.4, 1.02, 0.1))
    m.cylinder("dark-wood", 0.14, 0.1, (-0.4, 1.05, 0), segments=8)
    for i in range(3):
        m.cone("waffle", 0.05, 0.16, (-0.45 + i * 0.05, 1.13 + i * 0.03, 0), rot=(180, 0, 0), segments=6)


def souffle_desk(m):
    # 1.6 x 1.0 x 0.8: a little oven for the souffles and a tray of cups.
    counter_body(m, "cream", 1.6, 0.8, top="dark-wood", kick="dark-wood")
    m.box("mint", (1.4, 0.1, 0.02), (0, 0.8, 0.405))
    # a souffle in its cup on the front
    m.box("ramekin", (0.36, 0.2, 0.03), (0, 0.42, 0.41), bevel=0.01, taper=(1.1, 1))
    m.ball("souffle", 0.17, (0, 0.55, 0.405), scale=(1, 0.5, 0.15), detail=1)
    m.box("steel", (0.7, 0.5, 0.6), (0.35, 1.25, -0.05), bevel=0.04)
    m.box("charcoal", (0.5, 0.3, 0.02), (0.35, 1.25, 0.26))
    m.box("glow", (0.42, 0.22, 0.01), (0.35, 1.25, 0.27))
    m.box("charcoal", (0.4, 0.03, 0.04), (0.35, 1.43, 0.28))
    m.box("light-grey", (0.6, 0.03, 0.45), (-0.4, 1.015, 0))
    for i in range(2):
        for j in range(2):
            m.cylinder("ramekin", 0.07, 0.08, (-0.55 + i * 0.3, 1.07, -0.1 + j * 0.2), segments=8)


def build(name):
    if name != "drink-station":
        nodes = [("handset", (0, 1.0, -0.05), handset)] if name == "phone" else []
        sockets = {"stack_socket": STACKS[name]} if name in STACKS else None
        return lib.build_static(name, globals()[name.replace("-", "_")], nodes=nodes, sockets=sockets)
    lib.reset()
    m = lib.Mesh(name)
    drink_station(m)
    body = m.build()
    lifted = set(i for i in m.marked["fill"] if body.data.vertices[i].co.z > 1.05)
    lib.add_shape_key(body, "fill", lambda co, i: Vector((co.x, co.y, co.z + 0.48)) if i in lifted else co)
    lib.empty("stack_socket", STACKS[name], body)
    info = {"size": lib.dims([body]), "triangles": lib.triangles([body]), "joints": 0, "clips": [],
            "morphs": ["fill"], "nodes": ["stack_socket"]}
    lib.export(name, morphs=True)
    return info


# Where a station's stack of items stands (the glTF frame).
STACKS = {
    "kitchen-counter": (-0.55, 1.04, 0.15),
    "cash-desk": (0.55, 1.0, -0.05),
    "counter": (0.5, 1.0, 0.0),
    "packing-table": (0.3, 1.02, 0.2),
    "table": (0, 0.84, 0),
    "drink-station": (0, 1.0, 0.25),
    "cone-desk": (-0.4, 1.1, 0),
    "souffle-desk": (-0.4, 1.03, 0),
}

"""Stations: what the owner, the staff and the guests work at.

Footprints are those the shop scenes give their stations today. A station's front
(+Z) is the side the scenes turn towards the camera: the oven's mouth, the guests' side
of the cash desk, the side the owner works from at the other stations.
"""
from mathutils import Vector

import lib

NAMES = ["oven", "kitchen-counter", "cash-desk", "till", "counter", "packing-table", "table", "tablecloth", "chair",
         "atm", "phone", "phone-handset", "drink-station", "drink-counter", "cone-desk", "souffle-desk"]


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
    # 2.6 x 1.0 x 0.9, the guests' side at +Z. White and greys: the scenes tint it with
    # their shop's register colour; the till is a model of its own, in fixed colours.
    counter_body(m, "white", 2.6, 0.9, top="steel")
    m.box("light-grey", (2.4, 0.1, 0.02), (0, 0.7, 0.455))
    m.box("grey", (2.4, 0.06, 0.02), (0, 0.55, 0.455))
    for x in (-0.9, 0.9):
        m.box("steel", (0.04, 0.7, 0.02), (x, 0.52, 0.455))


def till(m):
    # The till that stands on the cash desk: 0.6 x 0.75 x 0.45, its screen and the cash
    # tray turned to the server (-Z), a receipt at the guests' side.
    m.box("charcoal", (0.6, 0.3, 0.45), (0, 0.15, 0), bevel=0.03)
    m.box("charcoal", (0.06, 0.3, 0.06), (0, 0.42, 0))
    m.box("black", (0.5, 0.32, 0.05), (0, 0.6, -0.05), rot=(-15, 0, 0), bevel=0.01)
    m.box("sky", (0.44, 0.26, 0.01), (0, 0.6, -0.08), rot=(-15, 0, 0))
    m.box("money", (0.4, 0.05, 0.2), (0, 0.25, -0.14))
    m.box("white", (0.12, 0.14, 0.01), (0.15, 0.35, 0.2), rot=(-20, 0, 0))
    m.box("light-grey", (0.3, 0.03, 0.15), (-0.08, 0.31, 0.1))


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
    # A round table: top 1.0 across at 0.8, on one leg and a foot. The scenes lay a
    # tablecloth on it in their chair colour.
    m.cylinder("white", 0.5, 0.08, (0, 0.79, 0), segments=16)
    m.cylinder("grey", 0.07, 0.72, (0, 0.39, 0), segments=8)
    m.cylinder("charcoal", 0.32, 0.04, (0, 0.02, 0), segments=12)


def tablecloth(m):
    # The table's rim band and a square cloth across its top, white: the scenes tint it.
    m.cylinder("white", 0.51, 0.03, (0, 0.74, 0), segments=16)
    m.box("white", (0.55, 0.006, 0.55), (0, 0.833, 0), rot=(0, 45, 0))  # so the top reads from above


def chair(m):
    # Seat 0.5 x 0.45 at 0.45, the back behind (-Z): it faces its table at +Z. The seat
    # and back are white: the scenes tint them with their shop's chair colour.
    m.box("white", (0.5, 0.1, 0.45), (0, 0.45, 0), bevel=0.03)
    m.box("white", (0.5, 0.45, 0.08), (0, 0.75, -0.2), bevel=0.03)
    m.box("light-grey", (0.36, 0.06, 0.09), (0, 0.8, -0.2))
    m.box("light-grey", (0.44, 0.02, 0.39), (0, 0.505, 0.01))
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
    # A stand 0.5 across and 0.9 high with an old red telephone on top; its handset is a
    # model of its own (the scenes hide it while the owner talks).
    m.cylinder("grey", 0.25, 0.85, (0, 0.425, 0), segments=10)
    m.cylinder("light-grey", 0.3, 0.05, (0, 0.875, 0), segments=10)
    m.box("red", (0.36, 0.1, 0.3), (0, 0.95, 0), bevel=0.03, taper=(0.8, 0.8))
    m.cylinder("white", 0.08, 0.02, (0, 1.005, 0.03), segments=8)
    for x in (-0.12, 0.12):
        m.box("dark-red", (0.05, 0.04, 0.06), (x, 1.02, -0.05))


def phone_handset(m):
    # 0.42 x 0.1 x 0.12, its origin under its middle: it rests on the phone's cradle.
    m.box("red", (0.42, 0.06, 0.1), (0, 0.07, 0), bevel=0.02)
    for x in (-0.17, 0.17):
        m.box("red", (0.1, 0.06, 0.12), (x, 0.03, 0), bevel=0.02)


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


def dessert_desk(m, body, canopy, stripe, trim, kick="charcoal"):
    """A dessert desk 2.2 x 1.0 x 1.0 (the scenes' footprint): a glass case 0.3 high on
    the top where the desserts stack, a striped canopy 2.5 up on two poles at the back
    (-Z), where the chef stands."""
    counter_body(m, body, 2.2, 1.0, top=trim, kick=kick)
    m.box(trim, (2.04, 0.04, 0.7), (0, 1.02, 0.1))
    m.box("glass", (2.0, 0.26, 0.66), (0, 1.17, 0.1))
    m.box(trim, (2.04, 0.03, 0.7), (0, 1.315, 0.1))
    for x in (-1.0, 0, 1.0):
        m.box(trim, (0.04, 0.3, 0.04), (x, 1.15, 0.43))
    for x in (-1.1, 1.1):
        m.cylinder("white", 0.04, 1.5, (x, 1.75, -0.8), segments=6)
    for i in range(6):
        m.box(canopy if i % 2 == 0 else stripe, (0.4, 0.1, 1.3), (-1.0 + i * 0.4, 2.55, -0.3), rot=(-8, 0, 0))
    for i in range(6):
        m.box(canopy if i % 2 == 0 else stripe, (0.4, 0.14, 0.04), (-1.0 + i * 0.4, 2.5, 0.36))


def drink_counter(m):
    # The counter the drink station's tank stands on: 2.0 x 1.0 x 1.0, its front (+Z)
    # towards the guests, where the scene hangs the station's sign; white bands at the
    # ends and a cup with a straw on each.
    counter_body(m, "dark-blue", 2.0, 1.0, top="sky")
    for x in (-0.9, 0.9):
        m.box("white", (0.12, 0.84, 0.02), (x, 0.52, 0.505))
        m.box("soda", (0.1, 0.14, 0.02), (x, 0.2, 0.52), taper=(1.3, 1))
    m.box("navy", (2.0, 0.06, 0.02), (0, 0.12, 0.505))


def cone_desk(m):
    # Ice cream: scoops of five flavours in the case, a big cone on the front.
    dessert_desk(m, "white", "strawberry", "white", "pastel-pink")
    for i, c in enumerate(["pastel-pink", "cheese", "leaf", "pot", "crust"]):
        m.box("steel", (0.3, 0.06, 0.3), (-0.7 + 0.35 * i, 1.07, -0.05))
        m.ball(c, 0.12, (-0.7 + 0.35 * i, 1.12, -0.05), detail=1, scale=(1, 0.7, 1))
    m.prism("waffle", [(-0.16, 0.18), (0.16, 0.18), (0, -0.26)], 0.04, (-0.5, 0.5, 0.51))
    m.ball("strawberry", 0.17, (-0.5, 0.72, 0.5), scale=(1, 0.85, 0.3), detail=1)
    for x in (0.3, 0.55, 0.8):
        m.box("pastel-pink", (0.12, 0.7, 0.02), (x, 0.52, 0.505))


def souffle_desk(m):
    # Souffles: five cups in the case, one on the front, in cream and caramel.
    dessert_desk(m, "cream", "caramel", "cream", "dark-wood", kick="dark-wood")
    for i, c in enumerate(["souffle", "crust", "dark-wood", "souffle", "crust"]):
        m.cylinder("ramekin", 0.1, 0.08, (-0.7 + 0.35 * i, 1.08, -0.05), segments=8)
        m.cylinder(c, 0.09, 0.06, (-0.7 + 0.35 * i, 1.14, -0.05), segments=8, top=0.07)
    m.box("mint", (2.0, 0.1, 0.02), (0, 0.8, 0.505))
    m.box("ramekin", (0.36, 0.2, 0.03), (0, 0.42, 0.51), bevel=0.01, taper=(1.1, 1))
    m.ball("souffle", 0.17, (0, 0.55, 0.505), scale=(1, 0.5, 0.15), detail=1)


def build(name):
    if name != "drink-station":
        sockets = {"stack_socket": STACKS[name]} if name in STACKS else None
        return lib.build_static(name, globals()[name.replace("-", "_")], sockets=sockets)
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
    "cone-desk": (0.75, 1.33, 0.3),
    "souffle-desk": (0.75, 1.33, 0.3),
}

#!/usr/bin/env python3
"""Writes assets/scenes/level-1.json and the templates it uses.

FULL=1 writes a look-check copy with every station shown (never shipped).
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
FULL = os.environ.get("FULL") == "1"

ZONE_LAYER = 7
ROOM_PLAYER, ROOM_STAFF = 0, 1
CAR_AREA = 3  # the "Car" area of config/navigation.json: only cars drive there
PLAYER_LAYER = 3
CUSTOMER_LAYER = 5
CAR_LAYER = 6
STAFF_LAYER = 4

# ---------------------------------------------------------------- helpers


def r(v, nd=3):
    if isinstance(v, float):
        v = round(v, nd)
        if v == int(v):
            return int(v)
    return v


def vec(*a):
    return [r(float(x)) for x in a]


def comp(t, fields=None, enabled=None):
    c = {"type": t}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None and not (FULL and active is False and not name.startswith(("Full", "Oven 1", "Oven 2", "Cashier", "Dirty", "Jetpack", "Handset", "Bonus", "Confetti", "Cooldown", "Upgrade Effect", "Tutorial", "Caption", "Arrow", "Knob"))):
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = vec(*pos)
    if rot is not None:
        t["rotation"] = vec(*rot)
    if scale is not None:
        t["scale"] = vec(*scale)
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mat(name, color, emission=None):
    m = {"name": name, "color": color}
    if emission:
        m["emission"] = emission
    return m


def mesh(shape, size, color, name, center=None, emission=None, corner=None):
    f = {"shape": shape, "size": vec(*size)}
    if center is not None:
        f["center"] = vec(*center)
    if corner is not None:
        f["cornerRadius"] = corner
    f["material"] = mat(name, color, emission)
    return comp("MeshRenderer", f)


def box_collider(size, center=(0, 1, 0), trigger=False, obstacle=False):
    f = {}
    if trigger:
        f["isTrigger"] = True
    f["center"] = vec(*center)
    f["size"] = vec(*size)
    if obstacle:
        f["navigationObstacle"] = True
    return comp("BoxCollider", f)


def shape_obj(name, pos, shape, size, color, center=None, emission=None, corner=None, rot=None, active=None):
    return obj(name, pos, rot=rot, comps=[mesh(shape, size, color, name.lower(), center, emission, corner)], active=active)


def effect(name, pos, color, active=False, burst=24):
    # A short sparkle played by upgrade hooks and celebrations.
    return obj(name, pos, active=active, comps=[comp("ParticleSystem", {
        "duration": 0.8, "looping": False, "playOnAwake": True,
        "startLifetime": [0.4, 0.8], "startSpeed": [1.5, 3], "startSize": [0.12, 0.25],
        "startColor": color, "colorOverLifetime": True, "endColor": "#FFFFFF00",
        "gravityModifier": 0.6, "maxParticles": 48, "randomSeed": 0,
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": burst}]},
        "shape": {"type": "Hemisphere", "radius": 0.6},
    })])


def zone(name, pos, size, tag, station=None, mark_color=None, mark_size=None):
    comps = [box_collider((size[0], 2, size[1]), trigger=True)]
    if station:
        comps.append(comp("GetSetController", {"_parentStation": station}))
    if mark_color:
        ms = mark_size or size
        comps.append(mesh("Plane", (ms[0], 0, ms[1]), mark_color, name.lower(), center=(0, 0.015, 0)))
    return obj(name, pos, comps=comps, tag=tag, layer=ZONE_LAYER)


def bool_controller(params, states=("Idle",), triggers=(), floats=()):
    p = [{"name": n, "type": "Bool"} for n in params]
    p += [{"name": n, "type": "Trigger"} for n in triggers]
    p += [{"name": n, "type": "Float", "default": d} for n, d in floats]
    return {"parameters": p, "states": [{"name": s} for s in states]}


def person(prefix, color, cap, head="#F6D5B8", height=1.5):
    return [
        shape_obj("Body", (0, 0, 0), "Capsule", (0.7, height, 0.7), color, center=(0, height / 2, 0)),
        shape_obj("Head", (0, height + 0.25, 0), "Sphere", (0.55, 0.55, 0.55), head),
        shape_obj("Cap", (0, height + 0.52, 0), "Cylinder", (0.5, 0.12, 0.5), cap),
    ]


# ---------------------------------------------------------------- balance
# Prices of every pad, level by level. Entries: (price, [(parameter, type, rate), ...]).
PRICE, SPEED, STACK, STAFF, UNLOCK, OVEN = 0, 1, 2, 3, 4, 5
RATE, ADD, VALUE = 0, 1, 2


def levels(*lvls):
    return [{"UpgradePrice": p, "upgrades": [{"UpgradeParameter": a, "UpgradaType": b, "UpgradeRate": c} for a, b, c in u]}
            for p, u in lvls]


def unlock(price):
    return (price, [(UNLOCK, VALUE, 1)])


PAD_LEVELS = {
    "mainDoor": levels(unlock(25)),
    "cashRegister": levels(unlock(45), (60, [(PRICE, ADD, 1)]), (110, [(SPEED, RATE, 0.8)]),
                           (260, [(PRICE, ADD, 1)]), (450, [(STAFF, VALUE, 1)]), (900, [(PRICE, ADD, 2)])),
    "takeAwayCashRegister": levels(unlock(120), (180, [(PRICE, ADD, 2)]), (420, [(SPEED, RATE, 0.8)]),
                                   (700, [(STAFF, VALUE, 1)]), (1300, [(PRICE, ADD, 3)])),
    "takeAwayPackingTable": levels(unlock(80), (200, [(SPEED, RATE, 0.8)]), (380, [(STACK, ADD, 4)]),
                                   (850, [(SPEED, RATE, 0.8)])),
    "own-1": levels(unlock(70), (40, [(STACK, ADD, 2)]), (120, [(OVEN, VALUE, 1), (SPEED, RATE, 0.85)]),
                    (300, [(STACK, ADD, 2)]), (650, [(OVEN, VALUE, 2), (SPEED, RATE, 0.85)])),
    "own-2": levels(unlock(400), (600, [(OVEN, VALUE, 1), (SPEED, RATE, 0.85)]), (900, [(STACK, ADD, 2)]),
                    (1500, [(OVEN, VALUE, 2), (SPEED, RATE, 0.85)])),
    "statue": levels(unlock(200)),
    "staffUpgrade": levels(unlock(250)),
    "playerUpgrade": levels(unlock(300)),
}
TABLE_PRICES = [30, 100, 120, 140, 130, 140, 150, 160, 170, 1500, 1800, 2200, 2600]
for i, p in enumerate(TABLE_PRICES):
    PAD_LEVELS["table-%d" % (i + 1)] = levels(unlock(p))

ALIASES = ["mainDoor", "cashRegister", "takeAwayCashRegister", "takeAwayPackingTable", "own-1", "own-2"] + \
    ["table-%d" % i for i in range(1, 14)] + ["statue", "staffUpgrade", "playerUpgrade"]
assert set(ALIASES) == set(PAD_LEVELS)


def feature(name, target, costs, earnings):
    return {"featureDatabaseName": name, "target": target,
            "levelCostEarning": [{"level": i, "cost": c, "earning": e} for i, (c, e) in enumerate(zip(costs, earnings))]}


FEATURES = [
    feature("speed", 0, [0, 150, 270, 490, 880, 1580], [1.0, 1.15, 1.3, 1.45, 1.6, 1.8]),
    feature("capacity", 0, [0, 120, 220, 390, 700, 1260], [4, 5, 6, 8, 10, 12]),
    feature("profitUp", 0, [0, 200, 360, 650, 1170, 2100], [0, 1, 2, 3, 4, 5]),
    feature("hiring", 1, [0, 300, 540, 970, 1750, 3150], [0, 1, 2, 2, 3, 4]),
    feature("speed", 1, [0, 180, 320, 580, 1050, 1890], [1.0, 1.15, 1.3, 1.45, 1.6, 1.8]),
    feature("capacity", 1, [0, 160, 290, 520, 940, 1700], [2, 3, 4, 5, 6, 8]),
]

# ---------------------------------------------------------------- layout
# x right, z towards the back wall; the entrance is the front wall (z = 0).
W, D = 14.0, 20.0  # floor: x in [-7, 7], z in [0, 20]

TABLES = {  # alias -> (x, z); nearest to the counter first
    1: (-3.9, 10.8), 2: (-3.9, 8.2), 3: (-1.8, 8.2), 4: (-6.0, 10.8), 5: (-3.9, 13.4),
    6: (-6.0, 13.4), 7: (-6.0, 8.2), 8: (-1.8, 5.6), 9: (-3.9, 5.6), 10: (-6.0, 5.6),
    11: (-1.8, 3.0), 12: (-3.9, 3.0), 13: (-6.0, 3.0),
}
KITCHEN1 = (-1.5, 18.6)
KITCHEN2 = (1.5, 18.6)
REGISTER = (0.0, 11.0)
DRIVE = (6.2, 13.5)
PACKING = (5.3, 17.3)
BIN = (-6.1, 17.9)
STATUE = (-3.0, -2.6)
STAFF_ROOM = (5.2, 2.6)
PLAYER_ROOM = (5.2, 6.4)
GIFT = (1.6, 3.6)
PLAYER_START = tuple(float(v) for v in os.environ.get("START", "0,3").split(","))
ATM = (3.0, 10.6)
PHONE = (2.3, 13.4)
# The delivery courier comes along the street in front of the shop, waits on the
# sidewalk beside the door and leaves the other way.
MOTOR_FIRST = (-11.5, -7.4)
MOTOR_PICKUP = (2.9, -1.5)
MOTOR_EXIT = (6.8, -7.4)
PHONE_ORDERS = "Shop/Packing Table/Phone Orders"

PAD_POS = {
    "mainDoor": (0.0, 1.4),
    "cashRegister": (1.6, 9.3),
    "takeAwayCashRegister": (5.4, 10.9),
    "takeAwayPackingTable": (3.4, 15.3),
    "own-1": (-3.5, 17.3),
    "own-2": (3.6, 19.1),
    "statue": STATUE,
    "staffUpgrade": (2.7, STAFF_ROOM[1]),
    "playerUpgrade": (2.7, PLAYER_ROOM[1]),
}
for i, p in TABLES.items():
    PAD_POS["table-%d" % i] = p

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

COL = {
    "floor": "#E8D9B5", "wall": "#F2A65A", "wall2": "#F7C48B", "sidewalk": "#CBD5E0", "grass": "#9AD67F",
    "lane": "#4A5568", "pad": "#3182CE", "money": "#48BB78", "oven": "#C53030", "counter": "#4A5568",
    "register": "#D69E2E", "drive": "#2B6CB0", "packing": "#DD6B20", "table": "#FFFFFF", "chair": "#E53E3E",
    "bin": "#2F855A", "gold": "#ECC94B",
}

# ---------------------------------------------------------------- pieces


def money_pile(name, pos, rows=(2, 2), first=False, bill=(0.38, 0.1, 0.21)):
    # The stack body hangs below its origin: full rows lift it out of the floor.
    nx, nz = rows
    bx, by, bz = bill
    bills = []
    refs = []
    for i in range(nx * nz):
        ix, iz = i % nx, i // nx
        x = (ix - (nx - 1) / 2) * (bx + 0.03)
        z = (iz - (nz - 1) / 2) * (bz + 0.03)
        bname = "Bill %d" % (i + 1)
        bills.append(obj(bname, (x, by / 2, z), comps=[mesh("Box", bill, COL["money"], "bill")]))
    width = nx * (bx + 0.03)
    depth = nz * (bz + 0.03)
    body = obj("Stack", (0, -0.01, 0), comps=[mesh("Box", (width, 15, depth), "#38A169", "money stack", center=(0, -7.5, 0))],
               children=bills)
    path = name
    fields = {
        "_moneyObjects": ["%s/Stack/Bill %d" % (path, i + 1) for i in range(nx * nz)],
        "_moneyObjectTransform": path + "/Stack",
        "_animationHandler": path + "/Flight",
        "_animationDuration": 0.3,
    }
    if first:
        fields["_isFirstMoney"] = True
    flight = obj("Flight", (0, 0.6, 0), active=False, comps=[comp("ParticleSystem", {
        "duration": 0.5, "looping": True, "playOnAwake": True, "startLifetime": 0.45, "startSpeed": 4,
        "startSize": [0.15, 0.25], "startColor": COL["money"], "maxParticles": 40, "randomSeed": 0,
        "emission": {"rateOverTime": 30}, "shape": {"type": "Cone", "angle": 12, "radius": 0.2},
    })])
    return obj(name.split("/")[-1], pos, layer=ZONE_LAYER, comps=[
        comp("MoneyController", fields),
        box_collider((max(width, 1.0) + 0.2, 2, max(depth, 1.0) + 0.2), trigger=True),
    ], children=[body, flight])


PAD_SCALE = 0.3
ICONS = [(0, "shop-icon-price"), (1, "shop-icon-speed"), (2, "shop-icon-stack"), (3, "shop-icon-staff"), (5, "shop-icon-oven")]


def pad(alias):
    x, z = PAD_POS[alias]
    name = "Pad " + alias
    path = "Pads/" + name
    return obj(name, (x, 0, z), scale=(PAD_SCALE, PAD_SCALE, PAD_SCALE), layer=ZONE_LAYER, active=False, comps=[
        comp("UpgradeManager", {
            "_fill": path + "/Fill", "_alias": alias, "_priceText": path + "/Price",
            "_stationHandler": STATION_PATH[alias],
            "_icons": [{"Parameter": p, "IconObject": t} for p, t in ICONS],
            "_levels": PAD_LEVELS[alias]}),
        box_collider((6, 5, 6), center=(0, 2.5, 0), trigger=True),
        mesh("RoundedBox", (6, 0.1, 6), COL["pad"], "pad", center=(0, 0.05, 0), corner=0.4),
    ], children=[
        obj("Track", (0, 0.12, 2), comps=[mesh("Box", (5, 0.02, 0.6), "#2A4365", "pad track")]),
        obj("Fill", (-2.5, 0.14, 2), scale=(0, 1, 1), comps=[mesh("Box", (5, 0.02, 0.6), COL["money"], "pad fill", center=(2.5, 0, 0))]),
        obj("Price", (0, 0.16, -0.4), rot=(90, 0, 0), comps=[comp("TextMesh", {
            "text": str(PAD_LEVELS[alias][0]["UpgradePrice"]), "size": 1.8, "color": "#FFFFFF", "alignment": "Center"})]),
    ])


def kitchen(name, alias, pos, pad_path):
    path = "Shop/" + name
    ovens = [
        obj("Oven 0", (0.45, 1.0, 0.2), comps=[mesh("RoundedBox", (1.2, 0.9, 0.8), COL["oven"], "oven", center=(0, 0.45, 0),
                                                        emission="#3A0C0C", corner=0.12)],
            children=[shape_obj("Mouth", (0, 0.45, -0.41), "RoundedBox", (0.8, 0.35, 0.04), "#FFB347", emission="#FF8C1A", corner=0.04)]),
        obj("Oven 1", (0.45, 1.0, 0.2), active=False,
            comps=[mesh("RoundedBox", (1.3, 1.1, 0.85), "#9B2C2C", "oven", center=(0, 0.55, 0), emission="#5A1010", corner=0.15)],
            children=[shape_obj("Mouth", (0, 0.55, -0.44), "RoundedBox", (0.9, 0.45, 0.04), "#FFC46B", emission="#FFA333", corner=0.05),
                      shape_obj("Chimney", (0.35, 1.25, 0.2), "Cylinder", (0.25, 0.5, 0.25), "#718096")]),
        obj("Oven 2", (0.45, 1.0, 0.2), active=False,
            comps=[mesh("RoundedBox", (1.4, 1.25, 0.9), "#B7791F", "oven", center=(0, 0.62, 0), emission="#5A3A10", corner=0.18)],
            children=[shape_obj("Mouth", (0, 0.6, -0.46), "RoundedBox", (1.0, 0.5, 0.04), "#FFE08A", emission="#FFC233", corner=0.05),
                      shape_obj("Chimney", (0.4, 1.45, 0.2), "Cylinder", (0.28, 0.6, 0.28), "#A0AEC0")]),
    ]
    fields = {
        "_alias": alias, "_upgradeManager": pad_path,
        "_operationSpeed": 2.5, "_maxCapacityForServingArea": 8,
        "_servingStackArea": path + "/Stack", "_servingArea": path + "/Serve Point",
        "_isServingStation": True, "_maxWarning": path + "/Full", "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": 0, "ReceivedProductType": 0,
        "_ovens": [path + "/Oven 0", path + "/Oven 1", path + "/Oven 2"],
    }
    return obj(name, (pos[0], 0, pos[1]), active=False, comps=[comp("KitchenController", fields)], children=[
        obj("Counter", (0, 0, 0), comps=[mesh("RoundedBox", (2.4, 1.0, 1.2), COL["counter"], "kitchen counter", center=(0, 0.5, 0), corner=0.08),
                                          box_collider((2.4, 1.0, 1.2), center=(0, 0.5, 0), obstacle=True)]),
        shape_obj("Board", (-0.55, 1.01, -0.15), "Box", (0.9, 0.03, 0.7), "#C69C6D"),
        *ovens,
        obj("Stack", (-0.55, 1.0, -0.15)),
        obj("Serve Point", (0, 0, -1.6)),
        obj("Full", (-0.55, 3.0, -0.15), active=False, comps=[mesh("Quad", (0.9, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        effect("Upgrade Effect", (0, 1.2, 0), COL["gold"]),
        zone("Server Zone", (0, 0, -1.7), (2.2, 1.4), "Server", station=path, mark_color="#F6E05E"),
    ])


def register_fields(path, alias, price, spawn, queue, kind, product, capacity):
    return {
        "_alias": alias, "_upgradeManager": "Pads/Pad " + alias,
        "_operationSpeed": 0.6, "_maxCapacityForReceivingArea": capacity,
        "_receivingStackArea": path + "/Stock", "_receivingArea": path + "/Drop Point",
        "_isReceivingStation": True, "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": product, "ReceivedProductType": product,
        "_customerSpawnSpeed": spawn, "_maxQueueLenght": queue, "_queuePosition": path + "/Queue Point",
        "_cashier": path + "/Cashier", "_moneyController": path + "/Money", "_price": price, "_registerType": kind,
        "_placeHolder": mat("desk attended", "#48BB78"), "_emptyPlaceHolder": mat("desk empty", "#A0AEC0"),
        "_placeholderMeshRenderer": path + "/Desk", "_isTakeAway": False,
    }


def cash_register():
    path = "Shop/Cash Register"
    x, z = REGISTER
    fields = register_fields(path, "cashRegister", price=4, spawn=4.0, queue=5, kind=0, product=0, capacity=12)
    return obj("Cash Register", (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        comp("CashRegisterController", fields),
        # The desk presence trigger (a hired cashier removes it) sits where the player serves.
        comp("CapsuleCollider", {"isTrigger": True, "center": vec(0, 1, 1.3), "radius": 0.6, "height": 2}),
    ], children=[
        obj("Counter", (0, 0, 0), comps=[mesh("RoundedBox", (2.6, 1.0, 0.9), COL["register"], "register counter", center=(0, 0.5, 0), corner=0.08),
                                          box_collider((2.6, 1.0, 0.9), center=(0, 0.5, 0), obstacle=True)]),
        shape_obj("Till", (-0.7, 1.0, 0.1), "Box", (0.6, 0.35, 0.45), "#2D3748", center=(0, 0.175, 0)),
        shape_obj("Screen", (-0.7, 1.45, 0.2), "Quad", (0.5, 0.3, 0), "#90CDF4", emission="#2A4365", rot=(0, 180, 0)),
        obj("Stock", (0.55, 1.0, 0.05)),
        obj("Desk", (0, 0, 1.3), comps=[mesh("Plane", (1.3, 0, 1.0), "#A0AEC0", "desk mark", center=(0, 0.015, 0))]),
        obj("Queue Point", (0, 0, -1.2), rot=(0, 180, 0)),
        obj("Drop Point", (0, 0, 1.3)),
        obj("Cashier", (-0.6, 0, 0.95), rot=(0, 180, 0), active=False, children=person("Cashier", "#805AD5", "#FFFFFF"),
            comps=[comp("Animator", {"controller": bool_controller([], triggers=["Sale"])})]),
        zone("Receiver Zone", (0.4, 0, 1.3), (1.4, 1.2), "Receiver", station=path),
        money_pile(path + "/Money", (-1.9, 0, 1.3), rows=(3, 2)),
        effect("Upgrade Effect", (0, 1.2, 0), COL["gold"]),
    ])


def drive_thru():
    path = "Shop/Drive Thru"
    x, z = DRIVE
    fields = register_fields(path, "takeAwayCashRegister", price=8, spawn=7.0, queue=4, kind=1, product=1, capacity=12)
    fields["_diePosition"] = path + "/Exit Point"
    return obj("Drive Thru", (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        comp("CashRegisterController", fields),
        comp("CapsuleCollider", {"isTrigger": True, "center": vec(-0.7, 1, 0), "radius": 0.6, "height": 2}),
    ], children=[
        obj("Counter", (0.3, 0, 0), comps=[mesh("RoundedBox", (0.8, 1.0, 2.2), COL["drive"], "drive counter", center=(0, 0.5, 0), corner=0.08),
                                            box_collider((0.8, 1.0, 2.2), center=(0, 0.5, 0), obstacle=True)]),
        shape_obj("Awning", (0.9, 2.3, 0), "Box", (1.2, 0.12, 2.6), "#E53E3E"),
        shape_obj("Sign", (1.5, 2.9, 0), "Box", (0.1, 0.7, 1.8), "#F6E05E", center=(0, 0, 0)),
        obj("Sign Label", (1.56, 2.9, 0), rot=(0, -90, 0), comps=[comp("TextMesh", {"text": "DRIVE", "size": 0.4, "color": "#2D3748", "alignment": "Center"})]),
        obj("Stock", (0.3, 1.0, 0.5)),
        obj("Desk", (-0.7, 0, 0), comps=[mesh("Plane", (1.2, 0, 1.3), "#A0AEC0", "desk mark", center=(0, 0.015, 0))]),
        obj("Queue Point", (2.8, 0, 0), rot=(0, 180, 0)),
        obj("Exit Point", (2.8, 0, 14.0)),
        obj("Drop Point", (-0.7, 0, 0)),
        obj("Cashier", (0.0, 0, -0.75), rot=(0, 90, 0), active=False, children=person("Cashier", "#805AD5", "#FFFFFF"),
            comps=[comp("Animator", {"controller": bool_controller([], triggers=["Sale"])})]),
        zone("Receiver Zone", (-0.7, 0, 0.3), (1.3, 1.4), "Receiver", station=path),
        money_pile(path + "/Money", (-2.0, 0, 0), rows=(3, 2)),
        effect("Upgrade Effect", (0, 1.2, 0), COL["gold"]),
    ])


def packing_table():
    path = "Shop/Packing Table"
    x, z = PACKING
    fields = {
        "_alias": "takeAwayPackingTable", "_upgradeManager": "Pads/Pad takeAwayPackingTable",
        "_operationSpeed": 1.5, "_maxCapacityForServingArea": 6, "_maxCapacityForReceivingArea": 6,
        "_servingStackArea": path + "/Boxes", "_receivingStackArea": path + "/Pizzas",
        "_servingArea": path + "/Serve Point", "_receivingArea": path + "/Drop Point",
        "_isServingStation": True, "_isReceivingStation": True,
        "_maxWarning": path + "/Full", "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": 1, "ReceivedProductType": 0,
        "_npcAnimator": path + "/Packer",
    }
    return obj("Packing Table", (x, 0, z), active=False, comps=[comp("PackingTableController", fields)], children=[
        obj("Table", (0, 0, 0), comps=[mesh("RoundedBox", (2.0, 1.0, 1.0), COL["packing"], "packing table", center=(0, 0.5, 0), corner=0.08),
                                        box_collider((2.0, 1.0, 1.0), center=(0, 0.5, 0), obstacle=True)]),
        shape_obj("Box Pile", (0.75, 1.0, 0.25), "Box", (0.4, 0.5, 0.4), "#C8A165", center=(0, 0.25, 0)),
        obj("Pizzas", (-0.55, 1.0, 0)),
        obj("Boxes", (0.3, 1.0, -0.2)),
        obj("Serve Point", (0.3, 0, -1.5)),
        obj("Drop Point", (-1.7, 0, 0)),
        obj("Packer", (0, 0, 0.95), rot=(0, 180, 0), children=person("Packer", "#DD6B20", "#FFFFFF"),
            comps=[comp("Animator", {"controller": bool_controller(["isPackageActive"])})]),
        obj("Full", (0.3, 3.0, -0.2), active=False, comps=[mesh("Quad", (0.9, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        effect("Upgrade Effect", (0, 1.2, 0), COL["gold"]),
        zone("Receiver Zone", (-1.75, 0, 0), (1.3, 1.4), "Receiver", station=path, mark_color="#FBD38D"),
        zone("Server Zone", (0.3, 0, -1.4), (1.6, 1.2), "Server", station=path, mark_color="#F6E05E"),
        phone_orders(),
    ])


def table(i):
    x, z = TABLES[i]
    name = "Table %d" % i
    path = "Shop/" + name
    chairs = [
        obj("Chair 1", (0, 0, -0.9), rot=(0, 0, 0), children=[
            shape_obj("Seat", (0, 0.45, 0), "RoundedBox", (0.5, 0.1, 0.45), COL["chair"], corner=0.03),
            shape_obj("Back", (0, 0.75, -0.2), "RoundedBox", (0.5, 0.5, 0.08), COL["chair"], corner=0.03),
        ]),
        obj("Chair 2", (0, 0, 0.9), rot=(0, 180, 0), children=[
            shape_obj("Seat", (0, 0.45, 0), "RoundedBox", (0.5, 0.1, 0.45), COL["chair"], corner=0.03),
            shape_obj("Back", (0, 0.75, -0.2), "RoundedBox", (0.5, 0.5, 0.08), COL["chair"], corner=0.03),
        ]),
    ]
    fields = {
        "_alias": "table-%d" % i, "_upgradeManager": "Pads/Pad table-%d" % i,
        "_operationSpeed": 1.5,
        "_servingStackArea": path + "/Trash Spot", "_receivingStackArea": path + "/Plates",
        "_servingArea": path + "/Serve Point", "_receivingArea": path + "/Drop Point",
        "_isServingStation": True, "_isReceivingStation": True,
        "ServedProductType": 2, "ReceivedProductType": 0,
        "_chairs": [{"ChairTransform": path + "/Chair 1"}, {"ChairTransform": path + "/Chair 2"}],
        "_moneyController": path + "/Money", "_trash": path + "/Dirty", "tableCollider": path,
    }
    return obj(name, (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        comp("TableController", fields),
        # The table body starts as a trigger and turns solid once nobody stands in it.
        box_collider((1.0, 1.0, 1.0), center=(0, 0.5, 0), trigger=True, obstacle=True),
    ], children=[
        shape_obj("Top", (0, 0.8, 0), "Cylinder", (1.0, 0.08, 1.0), COL["table"]),
        shape_obj("Leg", (0, 0, 0), "Cylinder", (0.16, 0.8, 0.16), "#718096", center=(0, 0.4, 0)),
        *chairs,
        obj("Plates", (0, 0.85, 0)),
        obj("Trash Spot", (0, 0.85, 0)),
        obj("Serve Point", (-1.05, 0, 0)),
        # Staff come here for the table's trash: its one task is clearing it.
        obj("Drop Point", (-1.05, 0, 0)),
        obj("Dirty", (0, 0.84, 0), active=False, children=[
            shape_obj("Bag 1", (-0.2, 0.12, 0.1), "Sphere", (0.3, 0.25, 0.3), "#2D3748"),
            shape_obj("Bag 2", (0.18, 0.1, -0.12), "Sphere", (0.26, 0.2, 0.26), "#1A202C"),
        ]),
        # The trash zone keeps off the chairs and off the guests' way in (from the
        # counter's side, where the pile lies).
        zone("Trash Zone", (-1.05, 0, 0), (0.7, 1.0), "Server", station=path, mark_color="#E2E8F0"),
        money_pile(path + "/Money", (0.85, 0, 0), rows=(2, 2)),
    ])


def walls():
    h_back, h_side, h_front = 2.4, 1.2, 0.6
    t = 0.3
    parts = []

    def wall(name, cx, cz, sx, sz, h, color):
        parts.append(obj(name, (cx, 0, cz), comps=[
            mesh("Box", (sx, h, sz), color, name.lower(), center=(0, h / 2, 0)),
            box_collider((sx, max(h, 2.0), sz), center=(0, max(h, 2.0) / 2, 0), obstacle=True)]))

    hw = W / 2
    wall("Back Wall", 0, D + t / 2, W + 2 * t, t, h_back, COL["wall"])
    wall("Left Wall", -hw - t / 2, D / 2, t, D, h_side, COL["wall2"])
    # Right wall with the drive-through window gap (z 12.3 to 14.7).
    g0, g1 = DRIVE[1] - 1.2, DRIVE[1] + 1.2
    wall("Right Wall Front", hw + t / 2, g0 / 2, t, g0, h_side, COL["wall2"])
    wall("Right Wall Back", hw + t / 2, (g1 + D) / 2, t, D - g1, h_side, COL["wall2"])
    # Front wall with the doorway (x -1.3 to 1.3).
    seg = hw - 1.3
    wall("Front Wall Left", -1.3 - seg / 2, -t / 2, seg, t, h_front, COL["wall2"])
    wall("Front Wall Right", 1.3 + seg / 2, -t / 2, seg, t, h_front, COL["wall2"])
    return parts


def main_door():
    # Two sliding leaves in a frame: each leaf shrinks towards its post while people pass.
    # The trigger volumes cover the doorway; the ray of whoever walks under them opens it.
    path = "Shop/Main Door"
    helper = comp("DoorHelper", {"_doorController": {"object": path, "component": "MainDoorController"}})
    return obj("Main Door", (0, 0, -0.15), active=False, comps=[
        comp("MainDoorController", {"_animationDuration": 0.3, "_mainCharacter": "Player",
                                    "doorR": path + "/Door R", "doorL": path + "/Door L",
                                    "doorROpenScale": vec(0.08, 1, 1), "doorRCloseScale": vec(1, 1, 1),
                                    "doorLOpenScale": vec(0.08, 1, 1), "doorLCloseScale": vec(1, 1, 1)}),
    ], children=[
        shape_obj("Post Left", (-1.4, 0, 0), "Box", (0.2, 2.4, 0.35), "#2D3748", center=(0, 1.2, 0)),
        shape_obj("Post Right", (1.4, 0, 0), "Box", (0.2, 2.4, 0.35), "#2D3748", center=(0, 1.2, 0)),
        shape_obj("Lintel", (0, 2.4, 0), "Box", (3.0, 0.3, 0.35), "#2D3748", center=(0, 0.15, 0)),
        shape_obj("Sign", (0, 2.9, 0), "RoundedBox", (2.8, 0.6, 0.12), "#E53E3E", corner=0.05),
        obj("Sign Label", (0, 2.9, -0.08), comps=[comp("TextMesh", {"text": "TOMATO'S PIZZA", "size": 0.34, "color": "#FFFFFF", "alignment": "Center"})]),
        obj("Door L", (-1.3, 0, 0), children=[shape_obj("Leaf", (0.65, 0, 0), "Box", (1.3, 2.2, 0.08), "#BEE3F880", center=(0, 1.1, 0))]),
        obj("Door R", (1.3, 0, 0), children=[shape_obj("Leaf", (-0.65, 0, 0), "Box", (1.3, 2.2, 0.08), "#BEE3F880", center=(0, 1.1, 0))]),
        # The two volumes overlap a little, so that nobody walking through is ever under neither.
        obj("Door Front", (0, 0, -0.55), tag="DoorTag", comps=[box_collider((2.6, 2.0, 1.2), center=(0, 2.0, 0), trigger=True), helper]),
        obj("Door Back", (0, 0, 0.55), tag="DoorBackSideTag", comps=[box_collider((2.6, 2.0, 1.2), center=(0, 2.0, 0), trigger=True), helper]),
    ])


def trash_bin():
    x, z = BIN
    return obj("Trash Bin", (x, 0, z), children=[
        obj("Bin", (0, 0, 0), comps=[mesh("Cylinder", (0.9, 1.0, 0.9), COL["bin"], "trash bin", center=(0, 0.5, 0)),
                                      box_collider((0.9, 1.0, 0.9), center=(0, 0.5, 0), obstacle=True)]),
        obj("Lid", (0, 1.0, 0), children=[shape_obj("Cover", (0, 0.05, 0), "Disc", (1.0, 0.1, 1.0), "#276749"),
                                          shape_obj("Handle", (0, 0.15, 0), "Box", (0.3, 0.08, 0.1), "#1C4532")],
            comps=[comp("Animator", {"controller": LID_ANIMATION})]),
        obj("Inside", (0, 0.6, 0)),
        obj("Drop Point", (1.1, 0, -0.9)),
        trash_zone(),
    ])


# The lid stands open while the player or a waiter is at the bin.
LID_ANIMATION = {
    "parameters": [{"name": "isOpen", "type": "Bool"}],
    "defaultState": "Closed",
    "states": [{"name": "Closed", "clip": "closed"}, {"name": "Open", "clip": "open"}],
    "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "isOpen", "mode": "If"}]},
                    {"from": "Open", "to": "Closed", "conditions": [{"parameter": "isOpen", "mode": "IfNot"}]}],
    "clips": [{"name": "closed", "length": 0.3, "curves": [
                  {"path": "Cover", "property": "localEulerAngles", "keys": [{"time": 0, "value": [-60, 0, 0]}, {"time": 0.3, "value": [0, 0, 0]}]},
                  {"path": "Cover", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0.3, -0.35]}, {"time": 0.3, "value": [0, 0.05, 0]}]}]},
              {"name": "open", "length": 0.3, "curves": [
                  {"path": "Cover", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [-60, 0, 0]}]},
                  {"path": "Cover", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0.05, 0]}, {"time": 0.3, "value": [0, 0.3, -0.35]}]}]}],
}


def trash_zone():
    path = "Shop/Trash Bin/Trash Zone"
    z = zone("Trash Zone", (0.6, 0, -0.6), (2.0, 2.0), "Trash", station=path, mark_color="#C6F6D5", mark_size=(1.6, 1.6))
    z["components"].insert(0, comp("TrashController", {
        "_animator": "Shop/Trash Bin/Lid", "_receivingStackArea": "Shop/Trash Bin/Inside", "_receivingArea": "Shop/Trash Bin/Drop Point",
        "_isReceivingStation": True, "ReceivedProductType": 2}))
    # The lid's clatter plays on the bin's own source, under the effects switch.
    z["components"].insert(1, comp("AudioSource", {"clip": "sounds/Trash", "volume": 0.8, "playOnAwake": False}))
    return z


def statue():
    x, z = STATUE
    return obj("Statue", (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        box_collider((1.2, 2.0, 1.2), center=(0, 1.0, 0), trigger=True, obstacle=True),
        comp("ColliderController"),
    ], children=[
        shape_obj("Pedestal", (0, 0, 0), "RoundedBox", (1.2, 0.6, 1.2), "#A0AEC0", center=(0, 0.3, 0), corner=0.06),
        shape_obj("Chef", (0, 0.6, 0), "Capsule", (0.6, 1.3, 0.6), COL["gold"], center=(0, 0.65, 0), emission="#3A2A00"),
        shape_obj("Head", (0, 2.1, 0), "Sphere", (0.5, 0.5, 0.5), COL["gold"], emission="#3A2A00"),
        shape_obj("Hat", (0, 2.45, 0), "Cylinder", (0.45, 0.35, 0.45), "#FFFFFF"),
        shape_obj("Pizza", (0.35, 1.55, -0.25), "Disc", (0.6, 0.06, 0.6), "#F4A62A", rot=(-20, 0, 0)),
    ])


# A wall that turns see-through while the player stands behind it.
SEE_THROUGH_ANIMATION = {
    "parameters": [{"name": "isCharacterInvisible", "type": "Bool"}],
    "defaultState": "Solid",
    "states": [{"name": "Solid", "clip": "solid"}, {"name": "See Through", "clip": "seeThrough"}],
    "transitions": [{"from": "Solid", "to": "See Through", "conditions": [{"parameter": "isCharacterInvisible", "mode": "If"}]},
                    {"from": "See Through", "to": "Solid", "conditions": [{"parameter": "isCharacterInvisible", "mode": "IfNot"}]}],
    "clips": [{"name": "solid", "length": 0.1, "curves": [
                  {"path": "Solid", "property": "active", "keys": [{"time": 0, "value": 1}]},
                  {"path": "Glass", "property": "active", "keys": [{"time": 0, "value": 0}]}]},
              {"name": "seeThrough", "length": 0.1, "curves": [
                  {"path": "Solid", "property": "active", "keys": [{"time": 0, "value": 0}]},
                  {"path": "Glass", "property": "active", "keys": [{"time": 0, "value": 1}]}]}],
}


def see_through_wall(name, pos, size, height, behind):
    # behind: how deep the strip behind the wall (away from the camera) reaches.
    sx, sz = size
    return obj(name, pos, comps=[box_collider((sx, 2.0, sz), center=(0, 1.0, 0), obstacle=True)], children=[
        obj("Fade", layer=ZONE_LAYER, comps=[
            box_collider((sx, 2.0, behind), center=(0, 1.0, sz / 2 + behind / 2), trigger=True),
            comp("Animator", {"controller": SEE_THROUGH_ANIMATION}),
            comp("WallController"),
        ], children=[
            shape_obj("Solid", (0, 0, 0), "Box", (sx, height, sz), "#FFFFFF", center=(0, height / 2, 0)),
            shape_obj("Glass", (0, 0, 0), "Box", (sx, height, sz), "#FFFFFF50", center=(0, height / 2, 0), active=False),
        ]),
    ])


def room(name, pos, carpet, sign, prop, room_type):
    # Walking onto the carpet opens the room's upgrade modal, walking off closes it.
    x, z = pos
    return obj(name, (x, 0, z), active=False, children=[
        shape_obj("Carpet", (0, 0, 0), "Plane", (3.2, 0, 3.2), carpet, center=(0, 0.012, 0)),
        see_through_wall("Wall Back", (0, 0, 1.6), (3.2, 0.15), 1.0, 1.6),
        obj("Wall Front", (0, 0, -1.6), comps=[mesh("Box", (3.2, 0.5, 0.15), "#FFFFFF", "room wall", center=(0, 0.25, 0)),
                                             box_collider((3.2, 2.0, 0.15), center=(0, 1.0, 0), obstacle=True)]),
        shape_obj("Sign", (0, 1.6, 1.55), "Quad", (2.0, 0.5, 0), carpet, rot=(0, 180, 0)),
        obj("Sign Label", (0, 1.6, 1.5), comps=[comp("TextMesh", {"text": sign, "size": 0.36, "color": "#FFFFFF", "alignment": "Center"})]),
        prop,
        obj("Room Trigger", (0, 0, 0), layer=ZONE_LAYER, comps=[box_collider((2.8, 2.0, 2.8), trigger=True),
                                                                 comp("RoomColliderController", {"roomType": room_type})]),
    ])


def atm():
    x, z = ATM
    return obj("ATM", (x, 0, z), layer=ZONE_LAYER, comps=[
        comp("AtmController", {"_modalSprite": "icons/coin", "_savingCountPerCycle": 12, "_savingCycle": 10, "_maxSaving": 600,
                               "_overlayTemplate": "Canvas/Overlays/Savings", "_parent": "Canvas/Overlays"}),
        box_collider((1.6, 2.0, 1.6), trigger=True)], children=[
        obj("Body", (0, 0, 0.3), comps=[mesh("RoundedBox", (0.9, 1.7, 0.6), "#2C7A7B", "atm", center=(0, 0.85, 0), corner=0.08),
                                        box_collider((0.9, 1.7, 0.6), center=(0, 0.85, 0), obstacle=True)]),
        shape_obj("Screen", (0, 1.3, -0.01), "Quad", (0.6, 0.35, 0), "#C6F6D5", emission="#1D4044"),
        obj("Label", (0, 1.8, -0.02), comps=[comp("TextMesh", {"text": "ATM", "size": 0.3, "color": "#FFFFFF", "alignment": "Center"})]),
    ])


# The phone rings with a flashing ring and a shaking handset.
PHONE_ANIMATION = {
    "parameters": [{"name": "Ring", "type": "Bool"}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Ringing", "clip": "ringing"}],
    "transitions": [{"from": "Idle", "to": "Ringing", "conditions": [{"parameter": "Ring", "mode": "If"}]},
                    {"from": "Ringing", "to": "Idle", "conditions": [{"parameter": "Ring", "mode": "IfNot"}]}],
    "clips": [{"name": "idle", "length": 1, "loop": True, "curves": [
                  {"path": "Ring", "property": "active", "keys": [{"time": 0, "value": 0}]},
                  {"path": "Handset", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
              {"name": "ringing", "length": 0.5, "loop": True, "curves": [
                  {"path": "Ring", "property": "active", "keys": [{"time": 0, "value": 1}]},
                  {"path": "Ring", "property": "localScale", "keys": [{"time": 0, "value": [0.6, 1, 0.6]},
                                                                     {"time": 0.5, "value": [1.4, 1, 1.4]}]},
                  {"path": "Handset", "property": "localEulerAngles", "keys": [
                      {"time": 0, "value": [0, 0, -12]}, {"time": 0.25, "value": [0, 0, 12]}, {"time": 0.5, "value": [0, 0, -12]}]}]}],
}
MOTOR_ANIMATION = {
    "parameters": [{"name": "isDriving", "type": "Bool"}],
    "defaultState": "Parked",
    "states": [{"name": "Parked", "clip": "parked"}, {"name": "Drive", "clip": "drive"}],
    "transitions": [{"from": "Parked", "to": "Drive", "conditions": [{"parameter": "isDriving", "mode": "If"}]},
                    {"from": "Drive", "to": "Parked", "conditions": [{"parameter": "isDriving", "mode": "IfNot"}]}],
    "clips": [{"name": "parked", "length": 1, "loop": True},
              {"name": "drive", "length": 0.3, "loop": True, "curves": [
                  {"path": "Frame", "property": "localPosition", "keys": [
                      {"time": 0, "value": [0, 0.45, 0]}, {"time": 0.15, "value": [0, 0.5, 0]}, {"time": 0.3, "value": [0, 0.45, 0]}]}]}],
}


def phone_orders():
    # Under the packing table: the phone rings for boxes only once the shop packs them.
    # The holder sits at the shop's origin, so its children are placed in shop coordinates.
    px, pz = PACKING
    path = PHONE_ORDERS

    def at(p):
        return (p[0], 0, p[1])

    phone = obj("Phone", at(PHONE), layer=ZONE_LAYER, comps=[
        comp("PhoneController", {"_animator": path + "/Phone", "_telephoneHandset": path + "/Phone/Handset",
                                 "_mainCharacter": "Player", "_camera": "Main Camera"}),
        comp("Animator", {"controller": PHONE_ANIMATION}),
        comp("AudioSource", {"loop": True}),
        box_collider((1.6, 2.0, 1.6), trigger=True)], children=[
        obj("Stand", (0, 0, 0), comps=[mesh("Cylinder", (0.5, 0.9, 0.5), "#718096", "phone stand", center=(0, 0.45, 0)),
                                        box_collider((0.5, 0.9, 0.5), center=(0, 0.45, 0), obstacle=True)]),
        shape_obj("Handset", (0, 0.95, 0), "RoundedBox", (0.4, 0.12, 0.25), "#E53E3E", corner=0.04),
        obj("Ring", (0, 1.6, 0), active=False, comps=[mesh("Torus", (0.7, 0.06, 0.7), "#F6E05E", "ring", emission="#7A5F00")]),
    ])
    motor = path + "/Motorcycle"
    motorcycle = obj("Motorcycle", at(MOTOR_FIRST), rot=(0, 90, 0), active=False, comps=[
        comp("MotorcycleController", {
            "_animator": motor, "_diePosition": path + "/Exit Point", "_takeawayPosition": path + "/Pick-up Point",
            "_firtPosition": path + "/First Point", "_camera": "Main Camera",
            "_receivingArea": path + "/Pick-up Zone", "_receivingStackArea": motor + "/Carrying Area",
            "_isReceivingStation": True, "ReceivedProductType": 1, "ServedProductType": 1}),
        comp("Animator", {"controller": MOTOR_ANIMATION}),
        # It drives on the street (the cars' area) and on the sidewalk.
        comp("NavMeshAgent", {"agentTypeID": 0, "speed": 5.0, "angularSpeed": 540, "acceleration": 14, "radius": 0.4,
                              "height": 1.5, "areaMask": 1 | (1 << CAR_AREA)}),
    ], children=[
        shape_obj("Frame", (0, 0.45, 0), "RoundedBox", (0.4, 0.4, 1.4), "#E53E3E", corner=0.1),
        shape_obj("Wheel Front", (0, 0.3, 0.6), "Cylinder", (0.15, 0.6, 0.6), "#1A202C", rot=(0, 0, 90)),
        shape_obj("Wheel Back", (0, 0.3, -0.6), "Cylinder", (0.15, 0.6, 0.6), "#1A202C", rot=(0, 0, 90)),
        shape_obj("Box", (0, 0.95, -0.45), "Box", (0.55, 0.45, 0.55), "#F6E05E", center=(0, 0, 0)),
        obj("Courier", (0, 0.55, 0.05), children=[
            shape_obj("Body", (0, 0, 0), "Capsule", (0.5, 0.9, 0.5), "#2F855A", center=(0, 0.45, 0)),
            shape_obj("Helmet", (0, 1.05, 0), "Sphere", (0.45, 0.45, 0.45), "#F6E05E")]),
        obj("Carrying Area", (0, 1.2, -0.45)),
    ])
    pickup_zone = zone("Pick-up Zone", at(MOTOR_PICKUP), (2.2, 2.0), "Receiver", station=motor, mark_color="#FBD38D")
    pickup_zone["active"] = False
    return obj("Phone Orders", (-px, 0, -pz), comps=[comp("UberEatsController", {
        "_phoneHandler": path + "/Phone", "_motorcycleHandler": motor,
        "_pointerObject": "Canvas/Delivery Pointer", "_pointerObjectRectTransform": "Canvas/Delivery Pointer",
        "_pointerObjectImageRectTransform": "Canvas/Delivery Pointer/Icon",
        "_pointerObjectSliderRectTransform": "Canvas/Delivery Pointer/Timer",
        "_canvas": "Canvas", "_cooldownSlider": "Canvas/Delivery Pointer/Timer",
        "_motorSprite": "icons/scooter", "_telephoneSprite": "icons/phone", "_bonusImage": "icons/coin",
        "_visitingFrequency": 75})], children=[
        phone, motorcycle, pickup_zone,
        obj("First Point", at(MOTOR_FIRST), rot=(0, 90, 0)),
        obj("Pick-up Point", at(MOTOR_PICKUP), rot=(0, -90, 0)),
        obj("Exit Point", at(MOTOR_EXIT), rot=(0, 90, 0)),
    ])


# The pickups: the jetpack roams the floor near the owner, the capacity bonus stays put.
BONUSES = [
    ("Bonus Jetpack", (-0.2, 0, 15.0), "#63B3ED", {
        "bonusName": 1, "bonusInteractionOption": 1, "bonusRewardType": 1, "isTimerActive": True,
        "expireTime": 0.5, "delayTime": 1.5, "dynamicPosition": True, "waitTimeToVanish": 1.0, "waitTimeToReborn": 0.5,
        "bonusImage": "icons/jetpack", "bonusNameLocalizationKey": "JETPACK", "bonusDefinitionLocalizationKey": "JETPACK_DEFINITION"}),
    ("Bonus Capacity", (-5.0, 0, 15.7), "#F6AD55", {
        "bonusName": 0, "bonusInteractionOption": 1, "bonusRewardType": 2, "isTimerActive": True,
        "expireTime": 1.0, "delayTime": 2.0, "dynamicPosition": False,
        "bonusImage": "icons/stack", "bonusNameLocalizationKey": "CAPACITY", "bonusDefinitionLocalizationKey": "CAPACITY_DEFINITION"}),
]


def bonus(name, pos, color, fields):
    path = "Shop/" + name
    f = dict(fields)
    f.update({"bonusChild": path + "/Pickup", "templateOfTimerSlider": "Canvas/Bonus Timer"})
    # The pickup is hidden until the build-up switches the bonuses on.
    return obj(name, pos, layer=ZONE_LAYER, comps=[comp("Bonus", f), box_collider((1.2, 2.0, 1.2), trigger=True)], children=[
        obj("Pickup", active=False, children=[
            shape_obj("Token", (0, 0.8, 0), "Cylinder", (0.7, 0.12, 0.7), color, emission="#333300", rot=(90, 0, 0)),
            shape_obj("Ring", (0, 0.02, 0), "Torus", (1.1, 0.04, 1.1), color)]),
    ])


# The shop's sound: the effect table over the clips of assets/sounds
# (tools/sound-generator writes them), a pool of effect sources and the music.
# Quiet effects that come often (steps, pops) play below the others.
EFFECT_CLIPS = [
    (1, ["ButtonClick"], 0.6), (2, ["UIUpgrade"], 1), (3, ["Bell"], 0.9), (4, ["HornLong"], 0.8),
    (5, ["HornShort"], 0.8), (6, ["CashRegister"], 1), (7, ["Door"], 0.8), (9, ["Open1"], 1), (10, ["Open2"], 1),
    (11, ["Open3"], 1), (12, ["OpenSwoosh1"], 0.8), (13, ["OpenSwoosh2"], 0.8), (14, ["StepL"], 0.35),
    (15, ["StepR"], 0.35), (16, ["MoneyCollect"], 0.8), (17, ["MoneyDrop"], 0.9), (18, ["MoneyDropUpgrade"], 1),
    (19, ["Pop-1", "Pop-2", "Pop-3", "Pop-4"], 0.6), (21, ["PhoneTalking"], 0.9), (22, ["Confetti"], 1),
    (23, ["JetpackBrake"], 0.8), (24, ["JetpackBoost"], 0.8), (26, ["InsufficientCoin"], 0.9),
    (27, ["MotorGas"], 0.9), (28, ["Refill"], 0.9), (29, ["OfflineReward"], 1),
]
EFFECT_SOURCES = 10
MUSIC_VOLUME = 0.45


def audio():
    pool = [obj(f"Effect {i + 1}", comps=[comp("AudioSource", {"playOnAwake": False})]) for i in range(EFFECT_SOURCES)]
    return obj("Audio", comps=[comp("AudioController", {
        "mainSourceType": 0,
        "soundEffects": [{"soundName": name, "lastPlayed": 0,
                          "effectList": [{"sound": "sounds/" + c, "volumeScale": volume} for c in clips]}
                         for name, clips, volume in EFFECT_CLIPS],
        "mainMusicSource": {"source": "Audio/Music", "music": "sounds/Music", "volumeScale": MUSIC_VOLUME},
        "soundEffectSources": [f"Audio/Effect {i + 1}" for i in range(EFFECT_SOURCES)],
        "passivesSoundEffectSources": ["Shop/Trash Bin/Trash Zone"],
    })], children=[obj("Music", comps=[comp("AudioSource", {"loop": True, "playOnAwake": False, "musicStream": True})]),
                   *pool])


def with_run_steps(controller):
    """The run cycle while "isRunning" is set: a left and a right footstep in each 0.6 s
    loop, faster with the run speed."""
    for state in controller["states"]:
        if state["name"] == "Run":
            state.update({"clip": "run", "speedParameter": "RunMultiplier"})
    controller["transitions"] = [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]}]
    controller["clips"] = [{"name": "run", "length": 0.6, "loop": True, "events": [
        {"time": 0.15, "function": "PlayStepSound", "stringParameter": "yes"},
        {"time": 0.45, "function": "PlayStepSound", "stringParameter": "no"}]}]
    return controller


def player():
    x, z = PLAYER_START
    anim_params = [{"name": "isCarryingAnything", "type": "Bool"}, {"name": "isRunning", "type": "Bool"},
                   {"name": "isRefillActive", "type": "Bool"}, {"name": "upgrade", "type": "Trigger"},
                   {"name": "RunMultiplier", "type": "Float", "default": 1.0}]

    def controller(states):
        return {"parameters": anim_params, "states": [{"name": s} for s in states]}

    return obj("Player", (x, 0, z), tag="PlayerTag", layer=PLAYER_LAYER, comps=[
        comp("MainCharacter", {
            "_maxCapacity": 4, "_carryingArea": "Player/Hands", "_maxWarning": "Player/Full",
            "_moneyAnimation": "Player/Money Stream", "_runningDust": "Player/Dust", "_mainCameraHandler": "Main Camera",
            "_phone": PHONE_ORDERS + "/Phone",
            "_jetpackAnimatorController": dict(controller(["Fly", "Refill"]), defaultState="Fly", states=[
                {"name": "Fly", "clip": "fly"}, {"name": "Refill"}], clips=[{"name": "fly", "length": 0.8, "loop": True, "curves": [
                    {"path": "Jetpack", "property": "localPosition", "keys": [
                        {"time": 0, "value": [0, 0.35, 0]}, {"time": 0.4, "value": [0, 0.6, 0]}, {"time": 0.8, "value": [0, 0.35, 0]}]}]}]),
            # The call lasts three seconds; its end hands the order over.
            "_phoneAnimatorController": dict(controller(["Talk", "Refill"]), defaultState="Talk", states=[
                {"name": "Talk", "clip": "talk"}, {"name": "Refill"}], clips=[
                {"name": "talk", "length": 3, "events": [{"time": 3, "function": "PhoneAnimationEnd"}]}]),
            "_characterObjects": [
                {"CharacterType": 0, "ModeObjects": ["Player/Body"]},
                {"CharacterType": 1, "ModeObjects": ["Player/Jetpack"]},
                {"CharacterType": 2, "ModeObjects": ["Player/Handset"]},
            ],
        }),
        comp("CharacterMotion", {"radius": 0.3, "height": 1.8, "center": vec(0, 0.9, 0)}),
        comp("Animator", {"controller": with_run_steps(controller(["Idle", "Run", "Refill"]))}),
    ], children=[
        obj("Hands", (0, 1.0, 0.45)),
        obj("Full", (0, 2.9, 0), active=False, comps=[mesh("Quad", (1.0, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        obj("Money Stream", (0, 1.0, 0), active=False, comps=[comp("ParticleSystem", {
            "duration": 0.5, "looping": True, "playOnAwake": True, "startLifetime": 0.35, "startSpeed": 4,
            "startSize": [0.15, 0.25], "startColor": COL["money"], "maxParticles": 30, "randomSeed": 0,
            "emission": {"rateOverTime": 20}, "shape": {"type": "Cone", "angle": 10, "radius": 0.1}})]),
        obj("Dust", (0, 0.05, -0.2), comps=[comp("ParticleSystem", {
            "looping": True, "playOnAwake": False, "startLifetime": 0.4, "startSpeed": 0.3, "startSize": 0.15,
            "startColor": [0.85, 0.78, 0.65, 0.8], "endSizeMultiplier": 0.3, "maxParticles": 40, "randomSeed": 0,
            "emission": {"rateOverTime": 1}})]),
        obj("Body", (0, 0, 0), children=[
            shape_obj("Torso", (0, 0, 0), "Capsule", (0.7, 1.5, 0.7), "#3182CE", center=(0, 0.75, 0)),
            shape_obj("Apron", (0, 0.55, 0.3), "Box", (0.5, 0.6, 0.1), "#FFFFFF"),
            shape_obj("Head", (0, 1.75, 0), "Sphere", (0.55, 0.55, 0.55), "#F6D5B8"),
            shape_obj("Cap", (0, 2.02, 0), "Cylinder", (0.5, 0.12, 0.5), "#E53E3E"),
        ]),
        obj("Jetpack", (0, 0, 0), active=False, children=[
            shape_obj("Torso", (0, 0, 0), "Capsule", (0.7, 1.5, 0.7), "#3182CE", center=(0, 0.75, 0)),
            shape_obj("Head", (0, 1.75, 0), "Sphere", (0.55, 0.55, 0.55), "#F6D5B8"),
            shape_obj("Pack", (0, 1.0, -0.45), "RoundedBox", (0.6, 0.8, 0.3), "#A0AEC0", corner=0.08),
            shape_obj("Flame", (0, 0.45, -0.45), "Cone", (0.3, 0.4, 0.3), "#F6AD55", emission="#C05621", rot=(180, 0, 0)),
        ]),
        obj("Handset", (0, 0, 0), active=False, children=[
            shape_obj("Torso", (0, 0, 0), "Capsule", (0.7, 1.5, 0.7), "#3182CE", center=(0, 0.75, 0)),
            shape_obj("Head", (0, 1.75, 0), "Sphere", (0.55, 0.55, 0.55), "#F6D5B8"),
            shape_obj("Receiver", (0.32, 1.75, 0), "RoundedBox", (0.1, 0.4, 0.12), "#E53E3E", corner=0.03),
        ]),
    ])


def rect(anchor_min, anchor_max, pivot, pos, size):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size)})


def image(color, sprite=""):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    return comp("Image", f)


def text(t, size, color="#FFFFFF", align=4, font="BowlByOne", material="Type1"):
    return comp("Text", {"text": t, "font": font, "material": material, "fontSize": size, "alignment": align,
                         "color": color, "enableWordWrapping": True, "raycastTarget": False})


def overlays_canvas():
    # The HUD template brings the coins, the guidance arrow and its caption, the modals and
    # the interface; this canvas holds what the shop's own objects name: the customers'
    # bubbles, the ATM's savings label, the pad countdown and the joystick.
    return obj("Canvas", comps=[
        comp("Canvas", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}),
        rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
    ], children=[
        obj("Cooldown", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 260), (220, 30)), image("#1A202C80"),
                                              comp("Slider", {"minValue": 0, "maxValue": 1, "value": 0, "fillRect": "Canvas/Cooldown/Fill"})],
            children=[obj("Fill", comps=[rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image("#48BB78")])]),
        # The phone order's pointer: the body turns towards the target, the icon and the
        # timer inside stay upright.
        obj("Delivery Pointer", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)),
                                                     image("#FFFFFF", "icons/pointer")], children=[
            # The picture points along +x, where the body's angle 0 points.
            obj("Icon", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-10, 0), (100, 100)), image("#FFFFFF", "icons/phone")]),
            obj("Timer", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-10, -62), (120, 18)), image("#1A202CB0"),
                                comp("Slider", {"minValue": 0, "maxValue": 100, "value": 0,
                                                "fillRect": "Canvas/Delivery Pointer/Timer/Fill"})],
                children=[obj("Fill", comps=[rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image("#F56565")])]),
        ]),
        # Where the running bonuses show their countdown, below the coins.
        obj("Bonus Timers", comps=[rect((0, 1), (0, 1), (0, 1), (40, -470), (260, 90))]),
        obj("Bonus Timer", active=False, comps=[rect((0, 1), (0, 1), (0, 1), (0, 0), (260, 90)), image("#1A202CA0"),
                                                comp("Slider", {"minValue": 0, "maxValue": 1, "value": 1,
                                                                "fillRect": "Canvas/Bonus Timer/Fill"})], children=[
            obj("Fill", comps=[rect((0, 0), (0, 1), (0, 0.5), (90, 0), (-90, 0)), image("#63B3ED")]),
            obj("BonusImage", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (4, 0), (82, 82)), image("#FFFFFF", "icons/star")]),
        ]),
        obj("Overlays", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))], children=[
            obj("Order", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (150, 150)), image("#FFFFFF"),
                                                comp("FollowController", {"_image": "Canvas/Overlays/Order/Picture", "_text": "Canvas/Overlays/Order/Count"})],
                children=[obj("Picture", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 12), (100, 100)), image("#FFFFFF", "icons/pizza")]),
                          obj("Count", comps=[rect((0, 0), (1, 0), (0.5, 0), (0, -10), (0, 50)), text("", 44, "#2D3748")])]),
            obj("No Seat", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (150, 150)), image("#FED7D7"),
                                                  comp("FollowController", {"_image": "Canvas/Overlays/No Seat/Picture", "_text": "Canvas/Overlays/No Seat/Count"})],
                children=[obj("Picture", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 12), (100, 100)), image("#E53E3E", "icons/clock")]),
                          obj("Count", comps=[rect((0, 0), (1, 0), (0.5, 0), (0, -10), (0, 50)), text("", 44, "#2D3748")])]),
            obj("Savings", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (200, 80)), image("#2C7A7BD0"),
                                                  comp("FollowController", {"_text": "Canvas/Overlays/Savings/Amount"})],
                children=[obj("Amount", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text("0", 48)])]),
            obj("Emoji", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (110, 110)), image("#FFFFFF"),
                                                comp("FollowController", {"_image": "Canvas/Overlays/Emoji"})]),
        ]),
        obj("Joystick", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                               comp("InputController", {"_analogTransform": "Canvas/Knob Base/Knob", "_analogBackgroundTransform": "Canvas/Knob Base"})]),
        obj("Knob Base", comps=[rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 300), (240, 240)), image("#FFFFFF50", "icons/ring")], children=[
            obj("Knob", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)), image("#FFFFFFD0")]),
        ]),
    ])


def phases():
    def station(obj_path, center, tutorial=True, option=0, caption="", lock=False, bonuses=False, set_object=False, check=0):
        s = {"StationObject": obj_path, "IsTutorialActive": tutorial, "tutorialOption": option, "CenterOfStation": center,
             "AliasForTutorialText": caption, "setActiveBonuses": bonuses, "isSetObject": set_object,
             "TutorialCheckTarget": check, "lockOtherUpgrades": lock}
        return s

    def pad_station(alias, caption="", lock=False, bonuses=False):
        p = "Pads/Pad " + alias
        return station(p, p, tutorial=bool(caption), caption=caption, lock=lock, bonuses=bonuses)

    def unlock_phase(*stations):
        return {"PhaseType": 0, "Stations": list(stations)}

    def step(obj_path, center, option, caption, set_object, check, bonuses=False):
        return {"PhaseType": 1, "Stations": [station(obj_path, center, True, option, caption, False, bonuses, set_object, check)]}

    CHAR, MONEY, DESK = 0, 1, 2
    return [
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


# Moods above the customers: happy, greedy, eating, angry.
EMOJI_PICTURES = [(0, "icons/star"), (1, "icons/coin"), (2, "icons/pizza"), (3, "icons/exclamation")]


def scene():
    shop_children = [
        obj("Ground", (0, -0.3, 8), comps=[mesh("Box", (60, 0.2, 70), COL["grass"], "ground", center=(0, -0.1, 0))]),
        obj("Floor", (0, 0, D / 2), comps=[
            mesh("Box", (W, 0.2, D), COL["floor"], "floor", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(W, 0.1, D), "center": vec(0, -0.05, 0), "defaultArea": 0}),
        ]),
        obj("Tiles", (0, 0.005, D / 2), comps=[mesh("Plane", (W - 0.4, 0, D - 0.4), "#F3E7C9", "floor tiles")]),
        # The sidewalk reaches under the front wall to the floor, so that the doorway joins
        # the two meshes (the wall carves the rest).
        obj("Sidewalk", (0, 0, -3.1), comps=[
            mesh("Box", (9, 0.2, 6.4), COL["sidewalk"], "sidewalk", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(9, 0.1, 6.4), "center": vec(0, -0.05, 0), "defaultArea": 0}),
        ]),
        # The cars' one-way lane along the right outer wall: its own area, apart from the walk-in floor.
        obj("Car Lane", (9, 0, 9), comps=[
            mesh("Box", (2.8, 0.2, 38), COL["lane"], "car lane", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(2.8, 0.1, 38), "center": vec(0, -0.05, 0), "defaultArea": CAR_AREA}),
        ], children=[shape_obj("Stripe %d" % i, (0, 0.01, -17 + 3 * i), "Plane", (0.15, 0, 1.4), "#F7FAFC") for i in range(12)]),
        # The courier's street in front of the shop: the cars' area, so that walk-in guests
        # keep to the sidewalk; it overlaps the sidewalk's edge so that the two meshes join.
        obj("Street", (-2.5, 0, -7.35), comps=[
            mesh("Box", (19.8, 0.2, 2.5), COL["lane"], "street", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(19.8, 0.1, 2.5), "center": vec(0, -0.05, 0), "defaultArea": CAR_AREA}),
        ]),
        *walls(),
        main_door(),
        kitchen("Kitchen 1", "own-1", KITCHEN1, "Pads/Pad own-1"),
        kitchen("Kitchen 2", "own-2", KITCHEN2, "Pads/Pad own-2"),
        cash_register(),
        drive_thru(),
        packing_table(),
        *[table(i) for i in sorted(TABLES)],
        trash_bin(),
        statue(),
        room("Staff Room", STAFF_ROOM, "#805AD5", "STAFF",
             obj("Locker", (0.9, 0, 0.9), comps=[mesh("RoundedBox", (0.8, 1.6, 0.5), "#B794F4", "locker", center=(0, 0.8, 0), corner=0.05)]),
             ROOM_STAFF),
        room("Player Room", PLAYER_ROOM, "#D53F8C", "UPGRADES",
             obj("Mirror", (0.9, 0, 1.3), comps=[mesh("RoundedBox", (0.9, 1.5, 0.12), "#FBB6CE", "mirror", center=(0, 0.75, 0), corner=0.05)]),
             ROOM_PLAYER),
        atm(),
        money_pile("Shop/Gift Money", (GIFT[0], 0, GIFT[1]), rows=(4, 3), first=True),
        *[bonus(*b) for b in BONUSES],
        obj("Waiters", (STAFF_ROOM[0], 0, STAFF_ROOM[1])),
    ]
    objects = [
        # Destroyed first when the shop is left, so that the shop ends its frame before it
        # goes (the language package and the services come from the start scene).
        obj("Safe Object Destroyer", comps=[comp("SafeObjectDestroyer")]),
        # Before the level manager, which switches the pickups on when it brings back the phases.
        obj("Bonuses", comps=[comp("BonusManager", {
            "bonuses": ["Shop/" + b[0] for b in BONUSES], "mainCharacter": "Player",
            "parentOfBonusTimmers": "Canvas/Bonus Timers"})]),
        # Before the level manager: the HUD's interface is then the one the level manager takes.
        obj("Interface", comps=[comp("HudLoader", {"hudTemplate": "hud", "levelManager": "Level"})]),
        obj("Level", comps=[
            comp("LevelManager", {
                "_vipCycle": 60, "level": 0, "nextLevel": 1,
                "_parentOfObjects": "Items", "_parentOfPassiveObjects": "Pool",
                "_parentOfCustomers": "Spawn Points/Customer Spawn", "_parentOfCarCustomers": "Spawn Points/Car Spawn",
                "_mainPlayer": "Player", "_waiterParent": "Shop/Waiters", "_waiterTemplate": "waiter",
                "_phases": phases(),
                "featuresUpgradeLevelDesign": FEATURES,
                "_tip": 2,
                "leftConfetti": "Main Camera/Confetti Left", "rightConfetti": "Main Camera/Confetti Right",
                "tutorialArrow": "Tutorial Arrow", "_cooldownUIElement": "Canvas/Cooldown",
                "cameraController": "Main Camera", "mainPlayerAnimator": "Player",
                "AllProductsList": [
                    {"ObjectType": 0, "ObjectTemplate": "pizza"},
                    {"ObjectType": 1, "ObjectTemplate": "pizza-box"},
                    {"ObjectType": 2, "ObjectTemplate": "trash"},
                ],
                "AllCustomersList": [
                    {"CustomerType": 0, "CustomerTemplate": "customer-red", "VisitingFrequency": 40},
                    {"CustomerType": 0, "CustomerTemplate": "customer-green", "VisitingFrequency": 35},
                    {"CustomerType": 0, "CustomerTemplate": "customer-yellow", "VisitingFrequency": 25},
                    {"CustomerType": 1, "CustomerTemplate": "customer-vip", "VisitingFrequency": 100},
                ],
                "AllCarCustomersList": [
                    {"CustomerType": 0, "CustomerTemplate": "car-blue", "VisitingFrequency": 60},
                    {"CustomerType": 0, "CustomerTemplate": "car-white", "VisitingFrequency": 40},
                    {"CustomerType": 1, "CustomerTemplate": "car-vip", "VisitingFrequency": 100},
                ],
                "_giftMoney": 180,
            }),
        ]),
        obj("Task Board", comps=[comp("TaskManager", {"_trashPosition": "Shop/Trash Bin/Drop Point"})]),
        obj("Table Manager", comps=[comp("TableManager")]),
        audio(),
        obj("Overlays", comps=[
            comp("EmojiManager", {"_emojiTemplate": "Canvas/Overlays/Emoji", "_emojiParent": "Canvas/Overlays",
                                  "_emojisList": [{"emojiType": t, "emojiImageSprites": [p]} for t, p in EMOJI_PICTURES]}),
            comp("OrderOverlayManager", {"_overlayTemplate": "Canvas/Overlays/Order", "_noMoreSeatTemplate": "Canvas/Overlays/No Seat",
                                         "_parent": "Canvas/Overlays",
                                         "_emojisList": [{"productType": 0, "productImageSprites": ["icons/pizza"]},
                                                         {"productType": 1, "productImageSprites": ["icons/pizza"]}]}),
        ]),
        obj("Items"),
        obj("Pool", (0, -50, 0)),
        obj("Spawn Points", children=[
            obj("Customer Spawn", (0, 0, -4.5)),
            obj("Car Spawn", (9, 0, -8)),
            obj("Car Exit", (9, 0, 27)),
        ]),
        obj("Shop", children=shop_children),
        obj("Pads", children=[pad(a) for a in ALIASES]),
        obj("Tutorial Arrow", (0, 1.5, 0), active=False, children=[
            shape_obj("Head", (0, 0, 0), "Cone", (0.7, 0.8, 0.7), "#F6E05E", emission="#7A5F00", rot=(180, 0, 0)),
            shape_obj("Shaft", (0, 0.7, 0), "Cylinder", (0.3, 0.7, 0.3), "#F6E05E", emission="#7A5F00"),
        ]),
        player(),
        obj("Main Camera", (PLAYER_START[0], 12, PLAYER_START[1] - 12), rot=(45, 0, 0), tag="MainCamera", comps=[
            comp("Camera", {"orthographicSize": 9, "nearClipPlane": 0.3, "farClipPlane": 80, "clearFlags": "SolidColor",
                            "backgroundColor": "#6FB7E8"}),
            comp("CameraController", {"mainCharacterPosition": "Player", "cameraSize": 9, "cameraComponent": "Main Camera"}),
        ], children=[
            effect("Confetti Left", (-4, -3, 6), "#F687B3", burst=60),
            effect("Confetti Right", (4, -3, 6), "#68D391", burst=60),
        ]),
        overlays_canvas(),
    ]
    return {"name": "level-1", "objects": objects}


# ---------------------------------------------------------------- templates


def item(name, t, meshes, puff_color):
    return obj(name, tag="Item", comps=[comp("ObjectController", {"_productType": t, "_puffEffect": name + "/Puff"}), meshes[0]],
               children=meshes[1:] + [obj("Puff", comps=[comp("ParticleSystem", {
                   "duration": 0.3, "looping": False, "playOnAwake": False, "startLifetime": 0.3, "startSpeed": 1.2,
                   "startSize": 0.18, "startColor": puff_color, "maxParticles": 12, "randomSeed": 0,
                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 8}]}})])])


# Walk-in customers: the sit, eat and stand-up run of a meal and the drink run; the
# clips' events move the customer on.
CUSTOMER_ANIMATION = {
    "parameters": [{"name": "isRunning", "type": "Bool"}, {"name": "isCarryingAnything", "type": "Bool"},
                   {"name": "isEating", "type": "Trigger"}, {"name": "StandUp", "type": "Trigger"},
                   {"name": "RunMultiplier", "type": "Float", "default": 1}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speedParameter": "RunMultiplier"},
               {"name": "Sit Down", "clip": "sit"}, {"name": "Eat", "clip": "eat"},
               {"name": "StandUp", "clip": "standUp"}, {"name": "Drink", "clip": "drink"}],
    "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
        {"from": "Sit Down", "to": "Eat", "conditions": [{"parameter": "isEating", "mode": "If"}]},
        {"from": "Eat", "to": "StandUp", "conditions": [{"parameter": "StandUp", "mode": "If"}]},
        {"from": "StandUp", "to": "Run", "hasExitTime": True, "exitTime": 1, "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "StandUp", "to": "Idle", "hasExitTime": True, "exitTime": 1},
        {"from": "Drink", "to": "Run", "hasExitTime": True, "exitTime": 1, "conditions": [{"parameter": "isRunning", "mode": "If"}]},
    ],
    "clips": [
        {"name": "idle", "length": 1, "loop": True},
        {"name": "run", "length": 0.6, "loop": True},
        {"name": "sit", "length": 0.5, "loop": True},
        {"name": "eat", "length": 1, "loop": True},
        {"name": "standUp", "length": 0.8, "events": [{"time": 0.8, "function": "StartMovingToExit"}]},
        {"name": "drink", "length": 3, "events": [
            {"time": 0.5, "function": "ActivateBottle"}, {"time": 0.6, "function": "StartDrinking"},
            {"time": 2.8, "function": "DeactivateBottle"}, {"time": 3, "function": "StartMovingToExit"}]},
    ],
}
CAR_ANIMATION = {
    "parameters": [{"name": "isDrive", "type": "Bool"}, {"name": "isCarryingAnything", "type": "Bool"}],
    "defaultState": "Parked",
    "states": [{"name": "Parked", "clip": "parked"}, {"name": "Drive", "clip": "drive"}],
    "transitions": [
        {"from": "Parked", "to": "Drive", "conditions": [{"parameter": "isDrive", "mode": "If"}]},
        {"from": "Drive", "to": "Parked", "conditions": [{"parameter": "isDrive", "mode": "IfNot"}]},
    ],
    "clips": [{"name": "parked", "length": 1, "loop": True}, {"name": "drive", "length": 0.5, "loop": True}],
}


# Waiters: a run that bobs the body (its pace follows "RunMultiplier"), a sleep with
# the head dropped and the "Zzz" above rising and falling, and an idle pose that
# puts everything back.
WAITER_REST = {"Body": [0, 0, 0], "Head": [0, 1.75, 0], "Cap": [0, 2.02, 0]}


def waiter_pose(length, lift=0.0, nod=0.0, loop=True, zzz=False):
    curves = []
    for part, rest in WAITER_REST.items():
        up = [rest[0], rest[1] + lift, rest[2]]
        if part != "Body":
            up = [rest[0], rest[1] + lift - (0.12 if nod else 0), rest[2] + (0.12 if nod else 0)]
        keys = [{"time": 0, "value": rest if lift else up}, {"time": length / 2, "value": up}, {"time": length, "value": rest if lift else up}]
        curves.append({"path": part, "property": "localPosition", "keys": keys})
        if part != "Body":
            curves.append({"path": part, "property": "localEulerAngles",
                           "keys": [{"time": 0, "value": [nod, 0, 0]}, {"time": length, "value": [nod, 0, 0]}]})
    if zzz:
        curves.append({"path": "Zzz", "property": "localPosition",
                       "keys": [{"time": 0, "value": [0.3, 2.5, 0]}, {"time": length / 2, "value": [0.45, 2.85, 0]},
                                {"time": length, "value": [0.3, 2.5, 0]}]})
    return curves


WAITER_ANIMATION = {
    "parameters": [{"name": "isCarryingAnything", "type": "Bool"}, {"name": "isRunning", "type": "Bool"},
                   {"name": "isSleeping", "type": "Bool"}, {"name": "RunMultiplier", "type": "Float", "default": 1.0}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speedParameter": "RunMultiplier"},
               {"name": "Sleep", "clip": "sleep"}],
    "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Sleep", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
        {"from": "Idle", "to": "Sleep", "conditions": [{"parameter": "isSleeping", "mode": "If"}]},
        {"from": "Sleep", "to": "Idle", "conditions": [{"parameter": "isSleeping", "mode": "IfNot"}]},
    ],
    "clips": [
        {"name": "idle", "length": 1, "loop": True, "curves": waiter_pose(1)},
        {"name": "run", "length": 0.4, "loop": True, "curves": waiter_pose(0.4, lift=0.12)},
        {"name": "sleep", "length": 2, "loop": True, "curves": waiter_pose(2, nod=30, zzz=True)},
    ],
}


def waiter():
    # Teal with a white apron and cap: staff, unlike the guests and the player.
    body = person("Waiter", "#2C7A7B", "#FFFFFF")
    body[0]["children"] = [shape_obj("Apron", (0, 0.55, 0.33), "RoundedBox", (0.5, 0.7, 0.06), "#F7FAFC", corner=0.03)]
    zzz = obj("Zzz", (0.3, 2.5, 0), active=False, comps=[comp("TextMesh", {
        "text": "Zzz", "size": 0.45, "color": "#BEE3F8", "alignment": "Center"})])
    return obj("Waiter", tag="Staff", layer=STAFF_LAYER, comps=[
        comp("WaiterController", {"_maxCapacity": 2, "_carryingArea": "Waiter/Hands", "_zzzzzEffect": "Waiter/Zzz",
                                  "_characterController": "Waiter"}),
        comp("NavMeshAgent", {"agentTypeID": 0, "speed": 2.6, "angularSpeed": 720, "acceleration": 12, "radius": 0.3,
                              "height": 1.8, "areaMask": 1}),
        comp("Rigidbody", {"bodyType": 1}),
        comp("CapsuleCollider", {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}),
        comp("Animator", {"controller": WAITER_ANIMATION}),
    ], children=[obj("Hands", (0, 1.0, 0.45))] + body + [zzz])


def templates():
    t = {}
    t["pizza"] = item("Pizza", 0, [
        mesh("Disc", (0.55, 0.08, 0.55), "#F4A62A", "crust", center=(0, 0.04, 0)),
        shape_obj("Sauce", (0, 0.08, 0), "Disc", (0.45, 0.02, 0.45), "#E53E3E"),
        shape_obj("Cheese", (0.08, 0.095, 0.05), "Disc", (0.18, 0.02, 0.18), "#FEFCBF"),
    ], "#FBD38D")
    t["pizza-box"] = item("Pizza Box", 1, [
        mesh("Box", (0.6, 0.13, 0.6), "#C8A165", "box", center=(0, 0.065, 0)),
        shape_obj("Label", (0, 0.131, 0), "Plane", (0.3, 0, 0.3), "#E53E3E"),
    ], "#EDE0C8")
    t["trash"] = item("Trash", 2, [
        mesh("Sphere", (0.42, 0.34, 0.42), "#2D3748", "trash bag", center=(0, 0.17, 0)),
        shape_obj("Knot", (0, 0.36, 0), "Cone", (0.14, 0.12, 0.14), "#1A202C"),
    ], "#718096")

    def walker(name, color, cap, vip=False):
        kids = [obj("Hands", (0, 1.0, 0.45)),
                shape_obj("Bottle", (0.3, 1.3, 0.25), "Cylinder", (0.12, 0.32, 0.12), "#63B3ED", active=False)] + person(name, color, cap)
        if vip:
            kids.append(shape_obj("Crown", (0, 2.15, 0), "Cone", (0.4, 0.3, 0.4), COL["gold"], emission="#3A2A00"))
        return obj(name, tag="Customer", layer=CUSTOMER_LAYER, comps=[
            comp("NormalCustomerController", {"_maxCapacity": 2, "_carryingArea": name + "/Hands", "_movementSpeedMultiplier": 1.0,
                                              "_maxCustomerLimit": 6, "customerType": 1 if vip else 0,
                                              "_bottleObject": name + "/Bottle"}),
            comp("NavMeshAgent", {"agentTypeID": 0, "speed": 2.6, "angularSpeed": 720, "acceleration": 12, "radius": 0.3,
                                  "height": 1.8, "areaMask": 1}),
            comp("Rigidbody", {"bodyType": 1}),
            comp("CapsuleCollider", {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}),
            comp("Animator", {"controller": CUSTOMER_ANIMATION}),
        ], children=kids)

    t["customer-red"] = walker("Customer", "#E53E3E", "#2D3748")
    t["customer-green"] = walker("Customer", "#38A169", "#F6E05E")
    t["customer-yellow"] = walker("Customer", "#D69E2E", "#3182CE")
    t["customer-vip"] = walker("Customer VIP", "#1A202C", "#1A202C", vip=True)

    def car(name, color, vip=False):
        kids = [
            shape_obj("Body", (0, 0.45, 0), "RoundedBox", (1.5, 0.6, 2.8), color, corner=0.2),
            shape_obj("Cabin", (0, 0.95, -0.2), "RoundedBox", (1.3, 0.5, 1.5), "#BEE3F8", corner=0.15),
            obj("Carrying Area", (0, 1.3, 0)),
        ]
        for i, (x, z) in enumerate([(-0.75, 0.9), (0.75, 0.9), (-0.75, -0.9), (0.75, -0.9)]):
            kids.append(shape_obj("Wheel %d" % (i + 1), (x, 0.3, z), "Cylinder", (0.2, 0.6, 0.6), "#1A202C", rot=(0, 0, 90)))
        if vip:
            kids.append(shape_obj("Star", (0, 1.3, -0.2), "Sphere", (0.35, 0.35, 0.35), COL["gold"], emission="#3A2A00"))
        return obj(name, tag="CarTag", layer=CAR_LAYER, comps=[
            comp("CarCustomerController", {"_maxCapacity": 2, "_carryingArea": name + "/Carrying Area", "_movementSpeedMultiplier": 1.0,
                                           "_maxCustomerLimit": 6, "customerType": 1 if vip else 0, "_diePosition": vec(9, 0, 27.5)}),
            comp("Animator", {"controller": CAR_ANIMATION}),
            comp("NavMeshAgent", {"agentTypeID": 0, "speed": 4.0, "angularSpeed": 360, "acceleration": 10, "radius": 0.6,
                                  "height": 1.5, "areaMask": 1 << CAR_AREA}),
            comp("Rigidbody", {"bodyType": 1}),
            comp("BoxCollider", {"center": vec(0, 0.6, 0), "size": vec(1.5, 1.2, 2.8)}),
        ], children=kids)

    t["car-blue"] = car("Car", "#3182CE")
    t["car-white"] = car("Car", "#EDF2F7")
    t["car-vip"] = car("Car VIP", "#1A202C", vip=True)

    icon_colors = {"shop-icon-price": "#ECC94B", "shop-icon-speed": "#63B3ED", "shop-icon-stack": "#F6AD55",
                   "shop-icon-staff": "#B794F4", "shop-icon-oven": "#FC8181"}
    for n, c in icon_colors.items():
        t[n] = obj("Icon " + n[10:], scale=(0.1, 0.1, 0.1), comps=[mesh("Disc", (8, 0.5, 8), c, n)])

    t["waiter"] = waiter()
    return t


# ---------------------------------------------------------------- output


def dumps(v, indent=0):
    # Short lists and small records stay on one line; the rest opens up.
    flat = json.dumps(v, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(v, (list, dict)) or not v:
        return flat
    pad_ = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad_ + dumps(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(pad_ + json.dumps(k) + ": " + dumps(x, indent + 2) for k, x in v.items()) + "\n" + " " * indent + "}"


def write(path, value):
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    os.makedirs(out + "/scenes", exist_ok=True)
    os.makedirs(out + "/templates", exist_ok=True)
    write(out + "/scenes/level-1.json", scene())
    if out == ROOT:
        for name, value in templates().items():
            write(out + "/templates/" + name + ".json", value)

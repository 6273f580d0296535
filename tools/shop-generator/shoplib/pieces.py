"""The pieces a shop is built from: pads, stations, rooms, props, the owner and the
shop's canvas. Each takes the shop (`s`) for its layout, numbers and colours."""
import json
import os
import sys

from .animations import LID_ANIMATION, MOTOR_ANIMATION, PHONE_ANIMATION, SEE_THROUGH_ANIMATION, with_run_steps
from .build import (CAR_AREA, PLAYER_LAYER, ZONE_LAYER, bool_controller, box_collider, comp, desk_spot, effect,
                    footprint_mark, mat, mesh, obj, figure, person, shape_obj, vec, zone)

def model(name, tint=None):
    """A renderer that draws `name` from assets/models; `tint` multiplies its colours (the
    white parts of a tintable model take the shop's colour)."""
    f = {"model": name}
    if tint:
        f["material"] = mat(name + " tint", tint)
    return comp("MeshRenderer", f)


def model_obj(name, pos, model_name, rot=None, scale=None, tint=None, active=None):
    return obj(name, pos, rot=rot, scale=scale, comps=[model(model_name, tint)], active=active)


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets")

# The phone orders' holder sits under the packing table: the phone rings only once boxes are made.
PHONE_ORDERS = "Shop/Packing Table/Phone Orders"


def money_pile(s, name, pos, rows=(2, 2), first=False, bill=(0.38, 0.1, 0.21)):
    # The stack body hangs below its origin: full rows lift it out of the floor.
    nx, nz = rows
    bx, by, bz = bill
    bills = []
    for i in range(nx * nz):
        ix, iz = i % nx, i // nx
        x = (ix - (nx - 1) / 2) * (bx + 0.03)
        z = (iz - (nz - 1) / 2) * (bz + 0.03)
        bname = "Bill %d" % (i + 1)
        # The bill model is the bill's footprint and 0.1 high: the pile's rows are its height.
        bills.append(model_obj(bname, (x, 0, z), "money"))
    width = nx * (bx + 0.03)
    depth = nz * (bz + 0.03)
    # Under the top bills a column of bundles hangs into the floor; the stack rises out of it.
    column = model_obj("Column", (0, 0, 0), "money-column", scale=(width, 1, depth))
    body = obj("Stack", (0, -0.01, 0), children=bills + [column])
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
        "startSize": [0.15, 0.25], "startColor": s.col["money"], "maxParticles": 40, "randomSeed": 0,
        "emission": {"rateOverTime": 30}, "shape": {"type": "Cone", "angle": 12, "radius": 0.2},
    })])
    return obj(name.split("/")[-1], pos, layer=ZONE_LAYER, comps=[
        comp("MoneyController", fields),
        box_collider((max(width, 1.0) + 0.2, 2, max(depth, 1.0) + 0.2), trigger=True),
    ], children=[body, flight])


PAD_SCALE = 0.3
ICONS = [(0, "shop-icon-price"), (1, "shop-icon-speed"), (2, "shop-icon-stack"), (3, "shop-icon-staff"), (5, "shop-icon-oven")]


def pad(s, alias):
    x, z = s.pad_pos[alias]
    name = "Pad " + alias
    path = "Pads/" + name
    trigger = box_collider((6, 5, 6), center=(0, 2.5, 0), trigger=True)
    return obj(name, (x, 0, z), scale=(PAD_SCALE, PAD_SCALE, PAD_SCALE), layer=ZONE_LAYER, active=False, comps=[
        comp("UpgradeManager", {
            "_fill": path + "/Fill", "_alias": alias, "_priceText": path + "/Price",
            "_stationHandler": s.station_path[alias],
            "_icons": [{"Parameter": p, "IconObject": t} for p, t in ICONS],
            "_levels": s.pad_levels[alias]}),
        trigger,
        # The pad's body covers its trigger's footprint exactly.
        mesh("RoundedBox", (trigger["fields"]["size"][0], 0.1, trigger["fields"]["size"][2]), s.col["pad"], "pad",
             center=(0, 0.05, 0), corner=0.1),
    ], children=[
        obj("Track", (0, 0.12, 2), comps=[mesh("Box", (5, 0.02, 0.6), "#2A4365", "pad track")]),
        obj("Fill", (-2.5, 0.14, 2), scale=(0, 1, 1), comps=[mesh("Box", (5, 0.02, 0.6), s.col["money"], "pad fill", center=(2.5, 0, 0))]),
        obj("Price", (0, 0.16, -0.4), rot=(90, 0, 0), comps=[comp("TextMesh", {
            "text": str(s.pad_levels[alias][0]["UpgradePrice"]), "size": 1.8, "color": "#FFFFFF", "alignment": "Center"})]),
    ])


# The kitchen counter model's top.
TOP = 1.04


def kitchen(s, name, alias, pos, pad_path):
    path = "Shop/" + name
    # Station models face +z; the working side faces -z here. Each oven level stands a little bigger.
    ovens = [obj("Oven %d" % i, (0.45, TOP, 0.2), rot=(0, 180, 0), scale=(k, k, k), active=None if i == 0 else False,
                 comps=[comp("MeshRenderer", {"model": "oven"})]) for i, k in enumerate((1.0, 1.08, 1.16))]
    fields = {
        "_alias": alias, "_upgradeManager": pad_path,
        "_operationSpeed": s.kitchen["speed"], "_maxCapacityForServingArea": s.kitchen["stack"],
        "_servingStackArea": path + "/Stack", "_servingArea": path + "/Serve Point",
        "_isServingStation": True, "_maxWarning": path + "/Full", "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": 0, "ReceivedProductType": 0,
        "_ovens": [path + "/Oven 0", path + "/Oven 1", path + "/Oven 2"],
    }
    return obj(name, (pos[0], 0, pos[1]), active=False, comps=[comp("KitchenController", fields)], children=[
        obj("Counter", (0, 0, 0), rot=(0, 180, 0), comps=[comp("MeshRenderer", {"model": "kitchen-counter"}),
                                                           box_collider((2.4, 1.0, 1.2), center=(0, 0.5, 0), obstacle=True)]),
        *ovens,
        obj("Stack", (-0.55, TOP, -0.15)),
        obj("Serve Point", (0, 0, -1.6)),
        obj("Full", (-0.55, 3.0, -0.15), active=False, comps=[mesh("Quad", (0.9, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        effect("Upgrade Effect", (0, 1.2, 0), s.col["gold"]),
        zone("Server Zone", (0, 0, -1.7), (2.2, 1.4), "Server", station=path, mark_color="#F6E05E"),
    ])


def register_fields(path, alias, price, spawn, queue, kind, product, capacity, take_away=False):
    return {
        "_alias": alias, "_upgradeManager": "Pads/Pad " + alias,
        "_operationSpeed": 0.6, "_maxCapacityForReceivingArea": capacity,
        "_receivingStackArea": path + "/Stock", "_receivingArea": path + "/Drop Point",
        "_isReceivingStation": True, "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": product, "ReceivedProductType": product,
        "_customerSpawnSpeed": spawn, "_maxQueueLenght": queue, "_queuePosition": path + "/Queue Point",
        "_cashier": path + "/Cashier", "_moneyController": path + "/Money", "_price": price, "_registerType": kind,
        "_placeHolder": mat("desk attended", "#48BB78"), "_emptyPlaceHolder": mat("desk empty", "#A0AEC0"),
        "_placeholderMeshRenderer": path + "/Desk", "_isTakeAway": take_away,
    }


def cash_register(s):
    return walk_in_register(s, "Cash Register", "cashRegister", s.register, 0, s.walk_in, s.col["register"])


def walk_in_register(s, name, alias, pos, product, numbers, color, take_away=False, pile=(-1.7, 1.3), pile_rows=(3, 2),
                     decoration=None):
    """A walk-in counter: the owner serves from the desk mark behind it (+z), the queue runs
    from its front towards the door (-z)."""
    path = "Shop/" + name
    x, z = pos
    fields = register_fields(path, alias, kind=0, product=product, capacity=12, take_away=take_away, **numbers)
    desk = desk_spot(0, 1.3)
    children = [
        # The desk's guests' side faces the queue (-z); the till's screen faces the server.
        obj("Counter", (0, 0, 0), comps=[box_collider((2.6, 1.0, 0.9), center=(0, 0.5, 0), obstacle=True)],
            children=[model_obj("Body", (0, 0, 0), "cash-desk", rot=(0, 180, 0), tint=color)]),
        model_obj("Till", (-0.7, 1.0, 0.1), "till", rot=(0, 180, 0)),
        obj("Stock", (0.55, 1.0, 0.05)),
        obj("Desk", (0, 0, 1.3), comps=[footprint_mark(desk, "#A0AEC0", "desk mark", at=(0, 1.3))]),
        obj("Queue Point", (0, 0, -1.2), rot=(0, 180, 0)),
        obj("Drop Point", (0, 0, 1.3)),
        obj("Cashier", (-0.6, 0, 0.95), rot=(0, 180, 0), active=False, children=person("Cashier"),
            comps=[comp("Animator", {"controller": bool_controller([], triggers=["Sale"])})]),
        zone("Receiver Zone", (0.4, 0, 1.3), (1.4, 1.2), "Receiver", station=path),
        money_pile(s, path + "/Money", (pile[0], 0, pile[1]), rows=pile_rows),
        effect("Upgrade Effect", (0, 1.2, 0), s.col["gold"]),
    ]
    if decoration:
        children.append(decoration)
    return obj(name, (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        comp("CashRegisterController", fields),
        # The desk presence trigger (a hired cashier removes it) sits where the player serves.
        desk,
    ], children=children)


def drive_thru(s):
    path = "Shop/Drive Thru"
    x, z = s.drive
    fields = register_fields(path, "takeAwayCashRegister", kind=1, product=1, capacity=12, **s.drive_in)
    fields["_diePosition"] = path + "/Exit Point"
    desk = desk_spot(-0.7, 0)
    return obj("Drive Thru", (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        comp("CashRegisterController", fields),
        desk,
    ], children=[
        # The counter model runs along its x: turned, its bell and tray face the server (-x).
        obj("Counter", (0.3, 0, 0), comps=[box_collider((0.8, 1.0, 2.2), center=(0, 0.5, 0), obstacle=True)],
            children=[model_obj("Body", (0, 0, 0), "counter", rot=(0, -90, 0))]),
        # The awning's low edge hangs over the car lane.
        model_obj("Awning", (0.9, 2.2, 0), "awning", rot=(0, 90, 0)),
        shape_obj("Sign", (1.5, 2.9, 0), "Box", (0.1, 0.7, 1.8), "#F6E05E", center=(0, 0, 0)),
        obj("Sign Label", (1.56, 2.9, 0), rot=(0, -90, 0), comps=[comp("TextMesh", {"text": "DRIVE", "size": 0.4, "color": "#2D3748", "alignment": "Center"})]),
        obj("Stock", (0.3, 1.0, 0.5)),
        obj("Desk", (-0.7, 0, 0), comps=[footprint_mark(desk, "#A0AEC0", "desk mark", at=(-0.7, 0))]),
        obj("Queue Point", (2.8, 0, 0), rot=(0, 180, 0)),
        obj("Exit Point", (2.8, 0, 14.0)),
        obj("Drop Point", (-0.7, 0, 0)),
        obj("Cashier", (0.0, 0, -0.75), rot=(0, 90, 0), active=False, children=person("Cashier"),
            comps=[comp("Animator", {"controller": bool_controller([], triggers=["Sale"])})]),
        zone("Receiver Zone", (-0.7, 0, 0.3), (1.3, 1.4), "Receiver", station=path),
        money_pile(s, path + "/Money", (-1.9, 0, -1.5), rows=(3, 2)),
        effect("Upgrade Effect", (0, 1.2, 0), s.col["gold"]),
    ])


def packing_table(s):
    path = "Shop/Packing Table"
    x, z = s.packing
    fields = {
        "_alias": "takeAwayPackingTable", "_upgradeManager": "Pads/Pad takeAwayPackingTable",
        "_operationSpeed": s.packing_speed, "_maxCapacityForServingArea": 6, "_maxCapacityForReceivingArea": 6,
        "_servingStackArea": path + "/Boxes", "_receivingStackArea": path + "/Pizzas",
        "_servingArea": path + "/Serve Point", "_receivingArea": path + "/Drop Point",
        "_isServingStation": True, "_isReceivingStation": True,
        "_maxWarning": path + "/Full", "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": 1, "ReceivedProductType": 0,
        "_npcAnimator": path + "/Packer",
    }
    return obj("Packing Table", (x, 0, z), active=False, comps=[comp("PackingTableController", fields)], children=[
        # Turned, the model's flat boxes wait at the packer's right and its mat lies under the boxes' stack.
        obj("Table", (0, 0, 0), comps=[box_collider((2.0, 1.0, 1.0), center=(0, 0.5, 0), obstacle=True)],
            children=[model_obj("Body", (0, 0, 0), "packing-table", rot=(0, 180, 0))]),
        obj("Pizzas", (-0.55, 1.0, 0)),
        obj("Boxes", (0.3, 1.0, -0.2)),
        obj("Serve Point", (0.3, 0, -1.5)),
        obj("Drop Point", (-1.7, 0, 0)),
        obj("Packer", (0, 0, 0.95), rot=(0, 180, 0), children=person("Packer"),
            comps=[comp("Animator", {"controller": bool_controller(["isPackageActive"])})]),
        obj("Full", (0.3, 3.0, -0.2), active=False, comps=[mesh("Quad", (0.9, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        effect("Upgrade Effect", (0, 1.2, 0), s.col["gold"]),
        zone("Receiver Zone", (-1.75, 0, 0), (1.3, 1.4), "Receiver", station=path, mark_color="#FBD38D"),
        zone("Server Zone", (0.3, 0, -1.4), (1.6, 1.2), "Server", station=path, mark_color="#F6E05E"),
        phone_orders(s),
    ])


def table(s, i):
    x, z = s.tables[i]
    name = "Table %d" % i
    path = "Shop/" + name
    # Each chair faces the table; the chair model's seat and back take the shop's chair colour.
    chairs = [
        obj("Chair 1", (0, 0, -0.9), rot=(0, 0, 0), comps=[model("chair", s.col["chair"])]),
        obj("Chair 2", (0, 0, 0.9), rot=(0, 180, 0), comps=[model("chair", s.col["chair"])]),
    ]
    fields = {
        "_alias": "table-%d" % i, "_upgradeManager": "Pads/Pad table-%d" % i,
        "_operationSpeed": s.eat_speed,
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
        model_obj("Top", (0, 0, 0), "table", tint=s.col["table"]),
        model_obj("Cloth", (0, 0, 0), "tablecloth", tint=s.col["chair"]),
        *chairs,
        obj("Plates", (0, 0.85, 0)),
        obj("Trash Spot", (0, 0.85, 0)),
        obj("Serve Point", (-1.05, 0, 0)),
        # Staff come here for the table's trash: its one task is clearing it.
        obj("Drop Point", (-1.05, 0, 0)),
        obj("Dirty", (0, 0.84, 0), active=False, children=[
            model_obj("Bag 1", (-0.2, 0, 0.1), "trash-bag", rot=(0, 30, 0), scale=(0.7, 0.6, 0.7)),
            model_obj("Bag 2", (0.18, 0, -0.12), "trash-bag", rot=(0, -50, 0), scale=(0.6, 0.5, 0.6)),
        ]),
        # The trash zone keeps off the chairs and off the guests' way in (from the
        # counter's side, where the pile lies).
        zone("Trash Zone", (-1.05, 0, 0), (0.7, 1.0), "Server", station=path, mark_color="#E2E8F0"),
        money_pile(s, path + "/Money", (0.85, 0, 0), rows=(2, 2)),
    ])


def walls(s):
    h_back, h_side, h_front = 2.4, 1.2, 0.6
    t = 0.3
    parts = []

    def wall(name, cx, cz, sx, sz, h, color, windows=False):
        # Drawn by wall tiles (2.02 long, 2.42 high, 0.34 deep) stretched to the wall's
        # size and tinted with its colour; a long high wall gets a window every third tile.
        along_x = sx >= sz
        length = sx if along_x else sz
        n = max(1, int(round(length / 2.0)))
        tile = length / n
        tiles = []
        for i in range(n):
            off = -length / 2 + tile * (i + 0.5)
            kind = "window" if windows and i % 3 == 1 else "wall"
            tiles.append(obj("Tile %d" % (i + 1), (off, 0, 0) if along_x else (0, 0, off),
                             rot=None if along_x else (0, 90, 0),
                             scale=(tile / 2.02, h / 2.42, (sz if along_x else sx) / 0.34),
                             comps=[model(kind, color)]))
        parts.append(obj(name, (cx, 0, cz), comps=[
            box_collider((sx, max(h, 2.0), sz), center=(0, max(h, 2.0) / 2, 0), obstacle=True)], children=tiles))

    W, D = s.W, s.D
    x0, x1 = s.x0, s.x0 + W
    wall("Back Wall", (x0 + x1) / 2, D + t / 2, W + 2 * t, t, h_back, s.col["wall"], windows=True)
    wall("Left Wall", x0 - t / 2, D / 2, t, D, h_side, s.col["wall2"])
    # Right wall with the drive-through window gap (z 12.3 to 14.7).
    g0, g1 = s.drive[1] - 1.2, s.drive[1] + 1.2
    wall("Right Wall Front", x1 + t / 2, g0 / 2, t, g0, h_side, s.col["wall2"])
    wall("Right Wall Back", x1 + t / 2, (g1 + D) / 2, t, D - g1, h_side, s.col["wall2"])
    # Front wall with the doorway (x -1.3 to 1.3).
    seg = -1.3 - x0
    wall("Front Wall Left", -1.3 - seg / 2, -t / 2, seg, t, h_front, s.col["wall2"])
    seg = x1 - 1.3
    wall("Front Wall Right", 1.3 + seg / 2, -t / 2, seg, t, h_front, s.col["wall2"])
    return parts


def main_door(s):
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
        model_obj("Frame", (0, 0, 0), "door", rot=(0, 180, 0)),
        shape_obj("Sign", (0, 2.9, 0), "RoundedBox", (2.8, 0.6, 0.12), s.col["sign"], corner=0.05),
        obj("Sign Label", (0, 2.9, -0.08), comps=[comp("TextMesh", {"text": s.name, "size": 0.34, "color": "#FFFFFF", "alignment": "Center"})]),
        # The leaf model reaches from its post towards +x; the right one is turned round.
        obj("Door L", (-1.3, 0, 0), children=[model_obj("Leaf", (0, 0, 0), "door-leaf")]),
        obj("Door R", (1.3, 0, 0), children=[model_obj("Leaf", (0, 0, 0), "door-leaf", rot=(0, 180, 0))]),
        # The two volumes overlap a little, so that nobody walking through is ever under neither.
        obj("Door Front", (0, 0, -0.55), tag="DoorTag", comps=[box_collider((2.6, 2.0, 1.2), center=(0, 2.0, 0), trigger=True), helper]),
        obj("Door Back", (0, 0, 0.55), tag="DoorBackSideTag", comps=[box_collider((2.6, 2.0, 1.2), center=(0, 2.0, 0), trigger=True), helper]),
    ])


def trash_bin(s):
    x, z = s.bin
    return obj("Trash Bin", (x, 0, z), children=[
        obj("Bin", (0, 0, 0), comps=[box_collider((0.9, 1.0, 0.9), center=(0, 0.5, 0), obstacle=True)],
            children=[model_obj("Body", (0, 0, 0), "bin", rot=(0, 180, 0))]),
        # The lid model (its handle on it) swings open about its own middle.
        obj("Lid", (0, 1.0, 0), children=[model_obj("Cover", (0, 0.05, 0), "bin-lid")],
            comps=[comp("Animator", {"controller": LID_ANIMATION})]),
        obj("Inside", (0, 0.6, 0)),
        obj("Drop Point", (1.1, 0, -0.9)),
        trash_zone(),
    ])


def trash_zone():
    path = "Shop/Trash Bin/Trash Zone"
    z = zone("Trash Zone", (0.6, 0, -0.6), (2.0, 2.0), "Trash", station=path, mark_color="#C6F6D5")
    z["components"].insert(0, comp("TrashController", {
        "_animator": "Shop/Trash Bin/Lid", "_receivingStackArea": "Shop/Trash Bin/Inside", "_receivingArea": "Shop/Trash Bin/Drop Point",
        "_isReceivingStation": True, "ReceivedProductType": 2}))
    # The lid's clatter plays on the bin's own source, under the effects switch.
    z["components"].insert(1, comp("AudioSource", {"clip": "sounds/Trash", "volume": 0.8, "playOnAwake": False}))
    return z


def street_decor(s):
    """Plants along the front wall, street lamps, a bench and the roadside sign, all on the
    grass off the walkways (drawn only: nothing walks into them)."""
    x0 = s.x0
    return obj("Street Decor", children=[
        model_obj("Plant 1", (x0 + 0.8, 0, -0.7), "plant", rot=(0, 180, 0)),
        model_obj("Plant 2", (x0 + 1.8, 0, -0.7), "plant", rot=(0, 150, 0)),
        model_obj("Plant 3", (5.3, 0, -0.7), "plant", rot=(0, 200, 0)),
        model_obj("Plant 4", (6.3, 0, -0.7), "plant", rot=(0, 180, 0)),
        model_obj("Lamp Left", (-5.0, 0, -5.6), "lamp", rot=(0, 180, 0)),
        model_obj("Lamp Right", (5.0, 0, -5.6), "lamp", rot=(0, 180, 0)),
        model_obj("Bench", (x0 + 1.5, 0, -3.2), "bench", rot=(0, 180, 0)),
        model_obj("Road Sign", (6.3, 0, -4.4), "sign", rot=(0, 200, 0)),
    ])


def statue(s):
    x, z = s.statue
    return obj("Statue", (x, 0, z), active=False, layer=ZONE_LAYER, comps=[
        box_collider((1.2, 2.0, 1.2), center=(0, 1.0, 0), trigger=True, obstacle=True),
        comp("ColliderController"),
    ], children=[
        model_obj("Chef", (0, 0, 0), "statue", rot=(0, 180, 0)),
    ])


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


def atm(s):
    x, z = s.atm
    return obj("ATM", (x, 0, z), layer=ZONE_LAYER, comps=[
        comp("AtmController", {"_modalSprite": "icons/coin", "_savingCountPerCycle": 12, "_savingCycle": 10, "_maxSaving": 600,
                               "_overlayTemplate": "Canvas/Overlays/Savings", "_parent": "Canvas/Overlays"}),
        box_collider((1.6, 2.0, 1.6), trigger=True)], children=[
        # The model's screen and keypad face the floor (-z).
        obj("Body", (0, 0, 0.3), comps=[box_collider((0.9, 1.7, 0.6), center=(0, 0.85, 0), obstacle=True)],
            children=[model_obj("Machine", (0, 0, 0), "atm", rot=(0, 180, 0))]),
        obj("Label", (0, 1.8, -0.02), comps=[comp("TextMesh", {"text": "ATM", "size": 0.3, "color": "#FFFFFF", "alignment": "Center"})]),
    ])


def phone_orders(s):
    # Under the packing table: the phone rings for boxes only once the shop packs them.
    # The holder sits at the shop's origin, so its children are placed in shop coordinates.
    px, pz = s.packing
    path = PHONE_ORDERS

    def at(p):
        return (p[0], 0, p[1])

    phone = obj("Phone", at(s.phone), layer=ZONE_LAYER, comps=[
        comp("PhoneController", {"_animator": path + "/Phone", "_telephoneHandset": path + "/Phone/Handset",
                                 "_mainCharacter": "Player", "_camera": "Main Camera"}),
        comp("Animator", {"controller": PHONE_ANIMATION}),
        comp("AudioSource", {"loop": True}),
        box_collider((1.2, 2.0, 1.2), trigger=True)], children=[
        obj("Stand", (0, 0, 0), comps=[box_collider((0.5, 0.9, 0.5), center=(0, 0.45, 0), obstacle=True)],
            children=[model_obj("Telephone", (0, 0, 0), "phone", rot=(0, 180, 0))]),
        # The handset rests on the telephone's cradle; it is hidden while the owner talks.
        model_obj("Handset", (0, 1.0, 0.05), "phone-handset", rot=(0, 180, 0)),
        obj("Ring", (0, 1.6, 0), active=False, comps=[mesh("Torus", (0.7, 0.06, 0.7), "#F6E05E", "ring", emission="#7A5F00")]),
    ])
    motor = path + "/Motorcycle"
    motorcycle = obj("Motorcycle", at(s.motor_first), rot=(0, 90, 0), active=False, comps=[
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
        # The model brings its courier and the delivery box behind the seat.
        model_obj("Body", (0, 0, 0), "motorcycle"),
        obj("Carrying Area", (0, 1.2, -0.45)),
    ])
    pickup_zone = zone("Pick-up Zone", at(s.motor_pickup), (2.2, 2.0), "Receiver", station=motor, mark_color="#FBD38D")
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
        obj("First Point", at(s.motor_first), rot=(0, 90, 0)),
        obj("Pick-up Point", at(s.motor_pickup), rot=(0, -90, 0)),
        obj("Exit Point", at(s.motor_exit), rot=(0, 90, 0)),
    ])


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


def player(s):
    x, z = s.player_start
    radius = 0.3
    body = comp("CharacterMotion", {"radius": radius, "height": 1.8, "center": vec(0, 0.9, 0)})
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
        body,
        comp("Animator", {"controller": with_run_steps(controller(["Idle", "Run", "Refill"]))}),
    ], children=[
        # The ring's outer edge is the body's radius: a mark it touches is a mark stood on.
        shape_obj("Feet Ring", (0, 0.02, 0), "Torus", (2 * radius, 0.07, 2 * radius), "#FFFFFF", emission="#606060"),
        obj("Hands", (0, 1.0, 0.45)),
        obj("Full", (0, 2.9, 0), active=False, comps=[mesh("Quad", (1.0, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        obj("Money Stream", (0, 1.0, 0), active=False, comps=[comp("ParticleSystem", {
            "duration": 0.5, "looping": True, "playOnAwake": True, "startLifetime": 0.35, "startSpeed": 4,
            "startSize": [0.15, 0.25], "startColor": s.col["money"], "maxParticles": 30, "randomSeed": 0,
            "emission": {"rateOverTime": 20}, "shape": {"type": "Cone", "angle": 10, "radius": 0.1}})]),
        obj("Dust", (0, 0.05, -0.2), comps=[comp("ParticleSystem", {
            "looping": True, "playOnAwake": False, "startLifetime": 0.4, "startSpeed": 0.3, "startSize": 0.15,
            "startColor": [0.85, 0.78, 0.65, 0.8], "endSizeMultiplier": 0.3, "maxParticles": 40, "randomSeed": 0,
            "emission": {"rateOverTime": 1}})]),
        figure("owner"),
        obj("Jetpack", (0, 0, 0), active=False, children=[
            figure("owner", rules=(), name="Pilot"),
            model_obj("Pack", (0, 1.0, -0.45), "jetpack"),
            shape_obj("Flame", (0, 0.45, -0.45), "Cone", (0.3, 0.4, 0.3), "#F6AD55", emission="#C05621", rot=(180, 0, 0)),
        ]),
        obj("Handset", (0, 0, 0), active=False, comps=[comp("SkinnedMeshRenderer", {
            "model": "owner", "modelClips": [{"state": "Talk", "clip": "phone"}]})]),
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


# The dessert chef scoops while the desk has room and rests while it is full.
CHEF_ANIMATION = {
    "parameters": [{"name": "isAnimationActive", "type": "Bool"}],
    "defaultState": "Rest",
    "states": [{"name": "Rest", "clip": "rest"}, {"name": "Scoop", "clip": "scoop"}],
    "transitions": [{"from": "Rest", "to": "Scoop", "conditions": [{"parameter": "isAnimationActive", "mode": "If"}]},
                    {"from": "Scoop", "to": "Rest", "conditions": [{"parameter": "isAnimationActive", "mode": "IfNot"}]}],
    "clips": [{"name": "rest", "length": 1, "loop": True, "curves": [
                  {"path": "Scoop", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
              {"name": "scoop", "length": 0.6, "loop": True, "curves": [
                  {"path": "Scoop", "property": "localEulerAngles", "keys": [
                      {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [-50, 0, 0]}, {"time": 0.6, "value": [0, 0, 0]}]}]}],
}


def dessert_desk(s, name, alias, pos, product, numbers, look):
    """A desk whose chef makes desserts from nothing (cones, souffles) onto its serving
    stack; the take zone lies in front of it (-z). `look` gives the body's colours and
    the desk's model ("cone" or "souffle")."""
    path = "Shop/" + name
    x, z = pos
    fields = {
        "_alias": alias, "_upgradeManager": "Pads/Pad " + alias,
        "_operationSpeed": numbers["speed"], "_maxCapacityForServingArea": numbers["stack"],
        "_servingStackArea": path + "/Stack", "_servingArea": path + "/Serve Point",
        "_isServingStation": True, "_maxWarning": path + "/Full", "_upgradeEffect": path + "/Upgrade Effect",
        "ServedProductType": product, "ReceivedProductType": product,
        "_coneChefAnimation": path + "/Chef",
    }
    chef = person("Chef", model="chef")
    chef.append(obj("Scoop", (0.35, 1.1, -0.3), children=[
        shape_obj("Handle", (0, 0, 0), "Cylinder", (0.06, 0.35, 0.06), "#A0AEC0"),
        shape_obj("Ball", (0, 0.2, -0.05), "Sphere", (0.16, 0.16, 0.16), look["scoop"])]))
    # The desk model (its glass case, the desserts on show, the canopy over the chef)
    # faces the take zone (-z).
    desk = "cone-desk" if look["shape"] == "cone" else "souffle-desk"
    return obj(name, (x, 0, z), active=False, comps=[comp("ConeStationController", fields)], children=[
        obj("Counter", (0, 0, 0), comps=[box_collider((2.2, 1.0, 1.0), center=(0, 0.5, 0), obstacle=True)],
            children=[model_obj("Body", (0, 0, 0), desk, rot=(0, 180, 0))]),
        obj("Chef", (0, 0, 0.85), rot=(0, 180, 0), children=chef,
            comps=[comp("Animator", {"controller": CHEF_ANIMATION})]),
        obj("Stack", (0.75, 1.3, -0.3)),
        obj("Serve Point", (0, 0, -1.4)),
        obj("Full", (0.75, 3.2, -0.3), active=False, comps=[mesh("Quad", (0.9, 0.45, 0), "#E53E3E", "full sign")],
            children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])]),
        effect("Upgrade Effect", (0, 1.2, 0), s.col["gold"]),
        zone("Server Zone", (0, 0, -1.4), (1.8, 1.0), "Server", station=path, mark_color="#F6E05E"),
    ])


# The drink station is the hand-written template assets/templates/drink-station.json
# (its body, faucet and box fills, guest spot, pile), placed whole into the shop with the
# shop's own numbers. Where the template is not in the tree yet, a prop of the same
# footprint stands in its place: its pad opens it and it sells nothing.
DRINK_TEMPLATE = os.path.join(ASSETS, "templates", "drink-station.json")
_warned = []


def drink_station(s, pos, yaw, numbers):
    """The drink station, its front (the guest spot) towards local -z."""
    x, z = pos
    if os.path.exists(DRINK_TEMPLATE):
        with open(DRINK_TEMPLATE) as f:
            body = json.load(f)
        for c in body.get("components", []):
            if c["type"] == "DrinkStationController":
                c["fields"].update({
                    "_upgradeManager": "Pads/Pad drinkStation", "_parent": "Canvas/Overlays",
                    "_operationSpeed": numbers["interval"], "_price": numbers["price"], "_cupSize": numbers["cup"],
                    "_fillAnimationDuration": numbers["refill"]})
        placed = {"name": "Drink Station"}
        for key in ("id", "tag", "layer"):
            if key in body:
                placed[key] = body[key]
        placed["active"] = False
        placed["transform"] = {"position": vec(x, 0, z), "rotation": vec(0, yaw, 0)}
        for key in ("components", "children"):
            if key in body:
                placed[key] = body[key]
        return placed
    if not _warned:
        _warned.append(True)
        print("shop generator: no assets/templates/drink-station.json yet; the drink station is a prop that sells nothing",
              file=sys.stderr)
    return obj("Drink Station", (x, 0, z), rot=(0, yaw, 0), active=False, children=[
        obj("Counter", (0, 0, 0), comps=[mesh("RoundedBox", (2.0, 1.0, 1.0), s.col["drink"], "drink counter", center=(0, 0.5, 0), corner=0.08),
                                          box_collider((2.0, 1.0, 1.0), center=(0, 0.5, 0), obstacle=True)]),
        obj("Drink Box", (0.35, 1.0, 0.1), comps=[mesh("RoundedBox", (0.9, 1.1, 0.6), "#F56565C0", "drink box", center=(0, 0.55, 0), corner=0.06)]),
        shape_obj("Cups", (-0.55, 1.0, 0.1), "Cylinder", (0.2, 0.35, 0.2), "#FFFFFF", center=(0, 0.175, 0)),
        obj("Sign Label", (0, 2.3, 0.2), comps=[comp("TextMesh", {"text": "DRINKS", "size": 0.3, "color": "#FFFFFF", "alignment": "Center"})]),
        obj("Spot", (0.35, 0, -1.25)),
    ])

"""A whole shop scene from a shop's data, and the writer of its files."""
import os

from .build import CAR_AREA, ROOM_PLAYER, ROOM_STAFF, comp, confetti, mesh, obj, shape_obj, vec, write
from .pieces import (atm, audio, model_obj, bonus, cash_register, drive_thru, kitchen, main_door, money_pile, overlays_canvas, pad,
                     packing_table, player, room, statue, street_decor, table, trash_bin, walls)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets")

# Half the view's height: about ten units across a 9:19.5 portrait screen, so that the
# station next to the one the owner stands at is in view.
CAMERA_SIZE = 10.5

# Moods above the customers: happy, greedy, eating, angry.
EMOJI_PICTURES = [(0, "icons/star"), (1, "icons/coin"), (2, "icons/pizza"), (3, "icons/exclamation")]


class Shop:
    """A shop's data: set by its script, read by the pieces."""

    def __init__(self, **values):
        self.__dict__.update(values)


def shop_children(s):
    W, D = s.W, s.D
    cx = s.x0 + W / 2
    return [
        obj("Ground", (0, -0.3, 8), comps=[mesh("Box", (60, 0.2, 70), s.col["grass"], "ground", center=(0, -0.1, 0))]),
        obj("Floor", (cx, 0, D / 2), comps=[
            mesh("Box", (W, 0.2, D), s.col["floor"], "floor", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(W, 0.1, D), "center": vec(0, -0.05, 0), "defaultArea": 0}),
        ]),
        obj("Tiles", (cx, 0.005, D / 2), comps=[mesh("Plane", (W - 0.4, 0, D - 0.4), s.col["tiles"], "floor tiles")]),
        *s.floor_marks,
        # The sidewalk reaches under the front wall to the floor, so that the doorway joins
        # the two meshes (the wall carves the rest).
        obj("Sidewalk", (0, 0, -3.1), comps=[
            mesh("Box", (9, 0.2, 6.4), s.col["sidewalk"], "sidewalk", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(9, 0.1, 6.4), "center": vec(0, -0.05, 0), "defaultArea": 0}),
        ]),
        # The cars' one-way lane along the right outer wall: its own area, apart from the walk-in floor.
        obj("Car Lane", (9, 0, 9), comps=[
            mesh("Box", (2.8, 0.2, 38), s.col["lane"], "car lane", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(2.8, 0.1, 38), "center": vec(0, -0.05, 0), "defaultArea": CAR_AREA}),
        ], children=[shape_obj("Stripe %d" % i, (0, 0.01, -17 + 3 * i), "Plane", (0.15, 0, 1.4), "#F7FAFC") for i in range(12)]),
        # The courier's street in front of the shop: the cars' area, so that walk-in guests
        # keep to the sidewalk; it overlaps the sidewalk's edge so that the two meshes join.
        obj("Street", (-2.5, 0, -7.35), comps=[
            mesh("Box", (19.8, 0.2, 2.5), s.col["lane"], "street", center=(0, -0.1, 0)),
            comp("NavMeshSurface", {"size": vec(19.8, 0.1, 2.5), "center": vec(0, -0.05, 0), "defaultArea": CAR_AREA}),
        ]),
        *walls(s),
        main_door(s),
        kitchen(s, "Kitchen 1", "own-1", s.kitchen1, "Pads/Pad own-1"),
        kitchen(s, "Kitchen 2", "own-2", s.kitchen2, "Pads/Pad own-2"),
        cash_register(s),
        drive_thru(s),
        packing_table(s),
        *[p(s) if callable(p) else p for p in s.extra_stations],
        *[table(s, i) for i in sorted(s.tables)],
        trash_bin(s),
        statue(s),
        street_decor(s),
        room("Staff Room", s.staff_room, s.col["staff room"], "STAFF",
             model_obj("Locker", (0.9, 0, 0.9), "locker", rot=(0, 180, 0)),
             ROOM_STAFF),
        room("Player Room", s.player_room, s.col["player room"], "UPGRADES",
             model_obj("Mirror", (0.9, 0, 1.3), "mirror", rot=(0, 180, 0)),
             ROOM_PLAYER),
        atm(s),
        money_pile(s, "Shop/Gift Money", (s.gift_pos[0], 0, s.gift_pos[1]), rows=(4, 3), first=True),
        *[bonus(*b) for b in s.bonuses],
        *[p(s) if callable(p) else p for p in s.decorations],
        obj("Waiters", (s.staff_room[0], 0, s.staff_room[1])),
    ]


def scene(s):
    objects = [
        # Destroyed first when the shop is left, so that the shop ends its frame before it
        # goes (the language package and the services come from the start scene).
        obj("Safe Object Destroyer", comps=[comp("SafeObjectDestroyer")]),
        # Before the level manager, which switches the pickups on when it brings back the phases.
        obj("Bonuses", comps=[comp("BonusManager", {
            "bonuses": ["Shop/" + b[0] for b in s.bonuses], "mainCharacter": "Player",
            "parentOfBonusTimmers": "Canvas/Bonus Timers"})]),
        # Before the level manager: the HUD's interface is then the one the level manager takes.
        obj("Interface", comps=[comp("HudLoader", {"hudTemplate": "hud", "levelManager": "Level"})]),
        obj("Level", comps=[
            comp("LevelManager", {
                "_vipCycle": 60, "level": s.level, "nextLevel": s.next_level,
                "_parentOfObjects": "Items", "_parentOfPassiveObjects": "Pool",
                "_parentOfCustomers": "Spawn Points/Customer Spawn", "_parentOfCarCustomers": "Spawn Points/Car Spawn",
                "_mainPlayer": "Player", "_waiterParent": "Shop/Waiters", "_waiterTemplate": "waiter",
                "_phases": s.phases,
                "featuresUpgradeLevelDesign": s.features,
                "_tip": s.tip,
                "leftConfetti": "Main Camera/Confetti Left", "rightConfetti": "Main Camera/Confetti Right",
                "tutorialArrow": "Tutorial Arrow", "_cooldownUIElement": "Canvas/Cooldown",
                "cameraController": "Main Camera", "mainPlayerAnimator": "Player",
                "AllProductsList": [{"ObjectType": t, "ObjectTemplate": n} for t, n in s.products],
                "AllCustomersList": [{"CustomerType": t, "CustomerTemplate": n, "VisitingFrequency": f}
                                     for t, n, f in s.customers],
                "AllCarCustomersList": [{"CustomerType": t, "CustomerTemplate": n, "VisitingFrequency": f}
                                        for t, n, f in s.cars],
                "_giftMoney": s.gift,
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
                                         "_emojisList": [{"productType": t, "productImageSprites": [p]}
                                                         for t, p in s.order_pictures]}),
        ]),
        obj("Items"),
        obj("Pool", (0, -50, 0)),
        obj("Spawn Points", children=[
            obj("Customer Spawn", (0, 0, -4.5)),
            obj("Car Spawn", (9, 0, -8)),
            obj("Car Exit", (9, 0, 27)),
        ]),
        obj("Shop", children=shop_children(s)),
        obj("Pads", children=[pad(s, a) for a in s.aliases]),
        obj("Tutorial Arrow", (0, 1.5, 0), active=False, children=[
            shape_obj("Head", (0, 0, 0), "Cone", (0.7, 0.8, 0.7), "#F6E05E", emission="#7A5F00", rot=(180, 0, 0)),
            shape_obj("Shaft", (0, 0.7, 0), "Cylinder", (0.3, 0.7, 0.3), "#F6E05E", emission="#7A5F00"),
        ]),
        player(s),
        obj("Main Camera", (s.player_start[0], 12, s.player_start[1] - 12), rot=(45, 0, 0), tag="MainCamera", comps=[
            comp("Camera", {"orthographicSize": CAMERA_SIZE, "nearClipPlane": 0.3, "farClipPlane": 80, "clearFlags": "SolidColor",
                            "backgroundColor": s.col["sky"]}),
            comp("CameraController", {"mainCharacterPosition": "Player", "cameraSize": CAMERA_SIZE, "cameraComponent": "Main Camera"}),
        ], children=[
            confetti("Confetti Left", -1, ("#F687B3", "#F6E05E", "#63B3ED")),
            confetti("Confetti Right", 1, ("#68D391", "#F6AD55", "#B794F4")),
        ]),
        overlays_canvas(),
    ]
    return {"name": s.key, "objects": objects}


def write_shop(s, templates, argv):
    """Writes the shop's scene into ASSETS (or the folder given first on the command line)
    and its templates beside it."""
    out = argv[1] if len(argv) > 1 else ASSETS
    os.makedirs(out + "/scenes", exist_ok=True)
    os.makedirs(out + "/templates", exist_ok=True)
    write(out + "/scenes/" + s.key + ".json", scene(s))
    for name, value in templates.items():
        write(out + "/templates/" + name + ".json", value)


def load_script(name):
    """Another shop's script as a module ("level-1"), for shops built on its data."""
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", name + ".py")
    spec = importlib.util.spec_from_file_location(name.replace("-", "_"), path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module

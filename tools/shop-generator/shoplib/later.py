"""What the later shops share: prices scaled from the first shop's, the shop sign and
floor patterns, the pad of the drink station."""
from .balance import ADD, PRICE, feature, levels, scaled
from .build import comp, mesh, obj


def scaled_entries(entries, factor, early=(), early_factor=None, price_step=1):
    """The first shop's pad levels at a later shop's prices: every price times `factor`
    (the pads in `early` times `early_factor`, so that the gift still opens them), and the
    price rises of registers times `price_step` (sales are worth more there)."""
    out = {}
    for alias, lvls in entries.items():
        f = early_factor if alias in early else factor
        out[alias] = [(scaled(p, f), [(a, b, c * price_step if (a, b) == (PRICE, ADD) else c) for a, b, c in u])
                      for p, u in lvls]
    return out


def scaled_features(table, factor):
    return [feature(n, t, [scaled(c, factor) for c in costs], e) for n, t, costs, e in table]


def pad_levels(entries):
    return {a: levels(*e) for a, e in entries.items()}


def stripes(name, x0, x1, z0, z1, color, count, width, along_x=True, y=0.008):
    """Floor stripes (a shop's pattern): `count` planes between z0 and z1 (or x0 and x1)."""
    kids = []
    for i in range(count):
        if along_x:
            z = z0 + (z1 - z0) * (i + 0.5) / count
            kids.append(obj("Stripe %d" % (i + 1), ((x0 + x1) / 2, y, z), comps=[
                mesh("Plane", (x1 - x0, 0, width), color, name.lower() + " stripe")]))
        else:
            x = x0 + (x1 - x0) * (i + 0.5) / count
            kids.append(obj("Stripe %d" % (i + 1), (x, y, (z0 + z1) / 2), comps=[
                mesh("Plane", (width, 0, z1 - z0), color, name.lower() + " stripe")]))
    return obj(name, children=kids)


def checker(name, x0, x1, z0, z1, size, color, y=0.008):
    """A checkerboard of floor squares of `size` (every other square is drawn)."""
    kids = []
    nx, nz = int(round((x1 - x0) / size)), int(round((z1 - z0) / size))
    for j in range(nz):
        for i in range(nx):
            if (i + j) % 2:
                continue
            kids.append(obj("Square %d" % (len(kids) + 1), (x0 + (i + 0.5) * size, y, z0 + (j + 0.5) * size),
                            comps=[mesh("Plane", (size, 0, size), color, name.lower() + " square")]))
    return obj(name, children=kids)


def roof_sign(text, pos, board, letters, width=6.0):
    """A big name board on the back wall, seen from the whole floor."""
    x, z = pos
    return obj("Roof Sign", (x, 2.4, z), children=[
        obj("Board", comps=[mesh("RoundedBox", (width, 1.1, 0.2), board, "roof sign", center=(0, 0.55, 0), corner=0.12)]),
        obj("Label", (0, 0.55, -0.12), comps=[comp("TextMesh", {"text": text, "size": 0.7, "color": letters, "alignment": "Center"})]),
    ])


# ---------------------------------------------------------------- the dessert shops
# The third and fourth shops: the first shop's pizzeria with ten tables, widened on the
# left by five units for a dessert corner (a desk whose chef makes the desserts, a
# take-away counter whose queue runs towards the front) and the drink station by the
# front wall.
DESSERT_X0 = -12.0
DESSERT_REGISTER = (-9.6, 9.0)
DESSERT_DESK = (-9.6, 13.6)
DESSERT_DRINK = (-11.3, 1.8)
DESSERT_PADS = {"desk": (-11.0, 15.6), "register": (-11.0, 7.2), "drinkStation": (-11.0, 4.7)}


def dessert_aliases(desk, register):
    # The pads in the order of the shop's save table.
    return (["mainDoor", desk, register, "cashRegister", "takeAwayCashRegister", "takeAwayPackingTable", "own-1", "own-2"]
            + ["table-%d" % i for i in range(1, 11)] + ["statue", "staffUpgrade", "playerUpgrade", "drinkStation"])


def dessert_phases(desk, register, desk_caption, register_caption):
    from .phases import MONEY, pads_phase, step
    return [
        step("Shop/Gift Money", "Shop/Gift Money", 1, "TUTORIAL_PICKUP_MONEY", True, MONEY),
        pads_phase("mainDoor", caption="TUTORIAL_CREATE_DOOR", lock=True),
        # The gift opens the dessert corner, whose take-away sales pay for the pizzeria.
        pads_phase(desk, caption=desk_caption, lock=True),
        pads_phase(register, caption=register_caption, lock=True),
        pads_phase("cashRegister", caption="TUTORIAL_CREATE_CASHDESK"),
        pads_phase("own-1", caption="TUTORIAL_CREATE_KITCHEN"),
        pads_phase("table-1", caption="TUTORIAL_CREATE_TABLE"),
        pads_phase("takeAwayCashRegister", caption="TUTORIAL_CREATE_DRIVETHRU", bonuses=True),
        pads_phase("takeAwayPackingTable", caption="TUTORIAL_CREATE_PACKAGEDESK"),
        pads_phase("staffUpgrade", caption="TUTORIAL_OPEN_STAFFROOM"),
        pads_phase("playerUpgrade", caption="TUTORIAL_OPEN_UPGRADEROOM"),
        pads_phase("table-2", "table-3", "table-4", caption="TUTORIAL_CREATE_TABLE2"),
        pads_phase("own-2", caption="TUTORIAL_CREATE_KITCHEN"),
        pads_phase("drinkStation", caption="TUTORIAL_UNLOCK_DRINK_STATION"),
        pads_phase("table-5", "table-6", "table-7"),
        pads_phase("statue"),
        pads_phase("table-8", "table-9", "table-10"),
    ]


def dessert_shop(first, key, name, level, gift, sales, pads, desk, register, col, crowd, product, desk_look,
                 desk_levels, register_levels, desk_numbers, register_numbers, drink_numbers, floor_marks, decorations):
    """A dessert shop on the first shop's data: `desk`/`register` are (alias, object name,
    caption) of its dessert desk and counter; `sales` scales what things sell for, `pads`
    what pads and features cost."""
    from .pieces import dessert_desk, drink_station, walk_in_register
    (desk_alias, desk_name, desk_caption), (reg_alias, reg_name, reg_caption) = desk, register
    aliases = dessert_aliases(desk_alias, reg_alias)
    early = ("mainDoor", "cashRegister", "own-1", "table-1")
    entries = scaled_entries({a: e for a, e in first.PAD_ENTRIES.items() if a in aliases}, pads,
                             early=early, early_factor=sales, price_step=sales)
    entries[desk_alias] = desk_levels
    entries[reg_alias] = register_levels
    entries["drinkStation"] = drink_levels(pads)
    assert set(aliases) == set(entries), set(aliases) ^ set(entries)

    pad_pos = {a: p for a, p in first.PAD_POS.items() if a in aliases}
    pad_pos.update({desk_alias: DESSERT_PADS["desk"], reg_alias: DESSERT_PADS["register"],
                    "drinkStation": DESSERT_PADS["drinkStation"]})
    station_path = {a: p for a, p in first.STATION_PATH.items() if a in aliases}
    station_path.update({desk_alias: "Shop/" + desk_name, reg_alias: "Shop/" + reg_name, "drinkStation": "Shop/Drink Station"})

    return first.shop(
        key=key, name=name, level=level, next_level=min(level + 1, 3), gift=gift, tip=2 * sales,
        W=7.0 - DESSERT_X0, x0=DESSERT_X0, col=col, tables={i: first.TABLES[i] for i in range(1, 11)},
        walk_in=dict(price=4 * sales, spawn=4.0, queue=5), drive_in=dict(price=8 * sales, spawn=7.0, queue=4),
        aliases=aliases, pad_pos=pad_pos, station_path=station_path, pad_levels=pad_levels(entries),
        features=scaled_features(first.FEATURE_TABLE, pads),
        phases=dessert_phases(desk_alias, reg_alias, desk_caption, reg_caption),
        products=[(0, "pizza"), (1, "pizza-box"), (2, "trash"), (product[0], product[1])],
        customers=[(0, c, f) for c, f in crowd] + [(1, "customer-vip", 100)],
        order_pictures=[(0, "icons/pizza"), (1, "icons/pizza"), (product[0], product[2])],
        extra_stations=[
            lambda s: dessert_desk(s, desk_name, desk_alias, DESSERT_DESK, product[0], desk_numbers, desk_look),
            lambda s: walk_in_register(s, reg_name, reg_alias, DESSERT_REGISTER, product[0], register_numbers,
                                       s.col["dessert register"], take_away=True, pile=(-1.7, 1.3), pile_rows=(2, 2)),
            lambda s: drink_station(s, DESSERT_DRINK, -90, drink_numbers),
        ],
        floor_marks=floor_marks, decorations=decorations,
    )


def drink_levels(pads):
    """The drink station's pad: its unlock and two faster pours, at the first shop's
    scale times `pads`."""
    from .balance import RATE, SPEED, unlock
    return [unlock(scaled(550, pads)), (scaled(410, pads), [(SPEED, RATE, 0.8)]), (scaled(830, pads), [(SPEED, RATE, 0.8)])]

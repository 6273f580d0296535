"""Pad levels and feature tables: the numbers a shop's designer sets."""

# Upgrade parameters and how an entry changes them (the game's numbers).
PRICE, SPEED, STACK, STAFF, UNLOCK, OVEN = 0, 1, 2, 3, 4, 5
RATE, ADD, VALUE = 0, 1, 2


def levels(*lvls):
    """Pad levels from (price, [(parameter, type, rate), ...]) entries."""
    return [{"UpgradePrice": p, "upgrades": [{"UpgradeParameter": a, "UpgradaType": b, "UpgradeRate": c} for a, b, c in u]}
            for p, u in lvls]


def unlock(price):
    return (price, [(UNLOCK, VALUE, 1)])


def feature(name, target, costs, earnings):
    return {"featureDatabaseName": name, "target": target,
            "levelCostEarning": [{"level": i, "cost": c, "earning": e} for i, (c, e) in enumerate(zip(costs, earnings))]}


def scaled(price, factor):
    """A price of a later shop: whole coins, two significant figures above 100, so
    that the pads read as designed numbers rather than products."""
    v = price * factor
    if v < 100:
        return int(round(v))
    step = 10 ** (len(str(int(v))) - 2)
    return int(round(v / step) * step)


def scaled_levels(entries, factor):
    """(price, upgrades) entries with every price scaled; the upgrades stay."""
    return [(scaled(p, factor), u) for p, u in entries]

"""Reading the scene tree that `pizzeria --dump FILE --at S` writes, for the checks of tests/cli."""
import json
import sys


def load(path):
    with open(path) as f:
        return json.load(f)


def objects(o):
    yield o
    for c in o.get("children", []):
        yield from objects(c)


def find(dump, name):
    """The first object of that name in any scene; the check fails without one."""
    for scene in dump["scenes"]:
        for root in scene["objects"]:
            for o in objects(root):
                if o["name"] == name:
                    return o
    sys.exit(f"FAIL: no {name} in the dump")


def fields(o, kind):
    """The fields of the object's component of that type."""
    return next(c["fields"] for c in o["components"] if c["type"] == kind)

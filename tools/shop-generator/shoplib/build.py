"""Scene-file building blocks: objects, components, meshes, colliders, zones."""
import json
import os

FULL = os.environ.get("FULL") == "1"

ZONE_LAYER = 7
ROOM_PLAYER, ROOM_STAFF = 0, 1
CAR_AREA = 3  # the "Car" area of config/navigation.json: only cars drive there
PLAYER_LAYER = 3
CUSTOMER_LAYER = 5
CAR_LAYER = 6
STAFF_LAYER = 4

# Objects that stay hidden in a FULL look-check copy too (effects, alternates, overlays).
_HIDDEN_IN_FULL = ("Full", "Oven 1", "Oven 2", "Cashier", "Dirty", "Jetpack", "Handset", "Bonus", "Confetti", "Cooldown",
                   "Upgrade Effect", "Tutorial", "Caption", "Arrow", "Knob")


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
    if active is not None and not (FULL and active is False and not name.startswith(_HIDDEN_IN_FULL)):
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


# Floor marks lie this high, just above the tiles.
MARK_Y = 0.015


def footprint_mark(collider, color, name, at=(0, 0)):
    """The floor mark drawn at exactly a trigger's footprint: a box's x by z, a
    capsule's circle. What the player sees is then what the trigger tests. `at`: where
    the mark's object stands (x, z) relative to the collider's object."""
    f = collider["fields"]
    cx, _, cz = f.get("center", [0, 0, 0])
    cx, cz = cx - at[0], cz - at[1]
    if collider["type"] == "CapsuleCollider":
        d = 2 * f["radius"]
        return mesh("Disc", (d, 0.004, d), color, name, center=(cx, MARK_Y, cz))
    sx, _, sz = f["size"]
    return mesh("Plane", (sx, 0, sz), color, name, center=(cx, MARK_Y, cz))


def confetti(name, side, colors):
    """A celebration's confetti, a child of the camera: pieces rain from the top of the
    view over its whole width for the two seconds it is shown. `side`: -1 left, 1 right
    half; one emitter per colour, each playing when the object is shown."""
    pieces = [obj("%s %d" % (name, i + 1), (side * 2.6, 3.5, 9), rot=(0, 0, 180), comps=[comp("ParticleSystem", {
        "duration": 2.0, "looping": False, "playOnAwake": True,
        "startLifetime": [1.4, 2.0], "startSpeed": [3.0, 6.0], "startSize": [0.16, 0.3],
        "startColor": c, "gravityModifier": 0.25, "simulationSpace": "World", "maxParticles": 160, "randomSeed": i + (side > 0) * 7,
        "emission": {"rateOverTime": 60, "bursts": [{"time": 0, "count": 30}]},
        "shape": {"type": "Box", "boxSize": [5.4, 8, 1]},
    })]) for i, c in enumerate(colors)]
    return obj(name, active=False, children=pieces)


def desk_spot(x, z):
    """The desk presence trigger: where the owner stands to serve."""
    return comp("CapsuleCollider", {"isTrigger": True, "center": vec(x, 1, z), "radius": 0.6, "height": 2})


def zone(name, pos, size, tag, station=None, mark_color=None):
    trigger = box_collider((size[0], 2, size[1]), trigger=True)
    comps = [trigger]
    if station:
        comps.append(comp("GetSetController", {"_parentStation": station}))
    if mark_color:
        comps.append(footprint_mark(trigger, mark_color, name.lower()))
    return obj(name, pos, comps=comps, tag=tag, layer=ZONE_LAYER)


def bool_controller(params, states=("Idle",), triggers=(), floats=()):
    p = [{"name": n, "type": "Bool"} for n in params]
    p += [{"name": n, "type": "Trigger"} for n in triggers]
    p += [{"name": n, "type": "Float", "default": d} for n, d in floats]
    return {"parameters": p, "states": [{"name": s} for s in states]}


# Carrying swaps the run for the carry clip; the model finds the other clips by state name.
CARRY_RULE = {"state": "Run", "clip": "carry", "parameter": "isCarryingAnything"}


def figure(model, rules=(CARRY_RULE,), name="Body"):
    return obj(name, (0, 0, 0), comps=[comp("SkinnedMeshRenderer", {"model": model, "modelClips": list(rules)})])


def person(prefix, model="waiter"):
    return [figure(model)]


def full_sign(pos, width=0.9):
    return obj("Full", pos, active=False, comps=[mesh("Quad", (width, 0.45, 0), "#E53E3E", "full sign")],
               children=[obj("Label", (0, 0, -0.01), comps=[comp("TextMesh", {"text": "MAX", "size": 0.35, "color": "#FFFFFF", "alignment": "Center"})])])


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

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

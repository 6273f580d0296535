#!/usr/bin/env bash
# In every shipped shop no upgrade pad lies within the width of the ring under the owner
# (its body's diameter) of a station's zone, a desk spot, the ATM, the phone or another
# pad that stays: the owner standing at any of them never pays into a pad beside it.
# Pads of one level (the tables') may stand closer, though never within the ring's
# radius of a zone, and closer to each other.
# $1: the pizzeria executable (unused), $2: the assets folder.
set -u
assets=$2
python3 - "$assets" <<'PY'
import glob, json, math, sys

RING = 0.6  # the owner's body is 0.3 in radius


def footprints(o, x=0.0, z=0.0, sx=1.0, sz=1.0, yaw=0.0, path=""):
    t = o.get("transform", {})
    px, _, pz = t.get("position", [0, 0, 0])
    kx, _, kz = t.get("scale", [1, 1, 1])
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x, z = x + (px * sx) * c + (pz * sz) * s, z - (px * sx) * s + (pz * sz) * c
    yaw += t.get("rotation", [0, 0, 0])[1]
    sx, sz = sx * kx, sz * kz
    path += "/" + o["name"]
    for comp in o.get("components", []):
        f = comp.get("fields", {})
        if comp["type"] not in ("BoxCollider", "CapsuleCollider") or not f.get("isTrigger"):
            continue
        cx, _, cz = f.get("center", [0, 0, 0])
        hx, hz = ((f["size"][0] / 2, f["size"][2] / 2) if comp["type"] == "BoxCollider" else (f["radius"],) * 2)
        if round(yaw) % 180 == 90:
            hx, hz, cx, cz = hz, hx, cz, cx
        yield path, (x + cx * sx, z + cz * sz, hx * sx, hz * sz)
    for child in o.get("children", []):
        yield from footprints(child, x, z, sx, sz, yaw, path)


def gap(a, b):
    gx = abs(a[0] - b[0]) - a[2] - b[2]
    gz = abs(a[1] - b[1]) - a[3] - b[3]
    return math.hypot(gx, gz) if gx > 0 and gz > 0 else max(gx, gz)


failures = []
for scene_file in sorted(glob.glob(sys.argv[1] + "/scenes/level-*.json")):
    scene = json.load(open(scene_file))
    stations = {}
    pads, others = [], []
    for root in scene["objects"]:
        for path, box in footprints(root):
            kind = path.split("/")[-1]
            if path.startswith("/Pads/"):
                pads.append((path, box, root))
            elif "Zone" in kind or path.count("/") == 2 or kind in ("ATM", "Phone"):
                others.append((path, box))
    levels = {}
    for root in scene["objects"]:
        if root["name"] == "Pads":
            for p in root["children"]:
                f = next(c["fields"] for c in p["components"] if c["type"] == "UpgradeManager")
                levels["/Pads/" + p["name"]] = (len(f["_levels"]), f["_stationHandler"])
    for path, box, _ in pads:
        count, station = levels[path]
        for other, obox in others + [(p, b) for p, b, _ in pads if p != path]:
            if other.startswith("/" + station + "/") or other == "/" + station:
                continue  # the pad's own station opens only when it is bought
            if other.startswith("/Pads/") and (count == 1 or levels[other][0] == 1):
                continue  # one of the two goes when bought
            if any(k in other for k in ("/Room", "/Door", "/Bonus", "/Gift Money")):
                continue  # walked through, claimed or gone before the pads come
            if other.startswith("/Shop/Table ") and other.count("/") == 2:
                continue  # a table's body: only the guests' seats
            # A pad of one level (a table's) may lie closer, but never within the ring's
            # radius: feet on the mark beside it never touch it.
            least = RING / 2 if count == 1 else RING
            if gap(box, obox) < least - 1e-3:
                failures.append("%s: %s lies %.2f from %s" % (scene_file.split("/")[-1], path[6:], gap(box, obox), other))
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
PY

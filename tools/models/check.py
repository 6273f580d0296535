#!/usr/bin/env python3
"""Checks the committed models against what the game expects of them (plain Python,
no Blender): python3 tools/models/check.py [MODELS_DIR]

Every model is there and parses; materials are base colours only; people carry the
shared skeleton, every clip and both sockets; fills are named; budgets, origins and
footprints hold. Prints one line per fault and exits 1 if there is any.
"""
import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glb  # noqa: E402

PEOPLE = ["owner", "customer-green", "customer-red", "customer-yellow", "customer-vip", "waiter",
          "customer-cheddar-yellow", "customer-cheddar-orange", "customer-cheddar-teal", "customer-john-plum",
          "customer-john-navy", "customer-john-rose", "chef"]
OTHERS = ["car-blue", "car-white", "car-vip", "motorcycle", "oven", "kitchen-counter", "cash-desk", "counter",
          "packing-table", "table", "chair", "pizza", "pizza-box", "trash-bag", "bin", "money", "atm", "phone",
          "drink-station", "cone-desk", "cone", "souffle-desk", "souffle", "door", "wall", "window", "statue",
          "plant", "bench", "lamp", "sign", "till", "tablecloth", "phone-handset", "drink-counter", "money-column",
          "bin-lid", "door-leaf", "awning", "locker", "mirror", "soda-cup", "jetpack"]
FILLS = ["drink-station", "cone", "souffle"]
CLIPS = ["idle", "walk", "run", "carry", "sit", "eat", "sleep", "drive", "phone", "refill"]
JOINTS = ["root", "hips", "spine", "head", "upper_arm_l", "lower_arm_l", "upper_arm_r", "lower_arm_r",
          "upper_leg_l", "lower_leg_l", "upper_leg_r", "lower_leg_r"]
STATIONS = ["oven", "kitchen-counter", "cash-desk", "counter", "packing-table", "table", "chair", "atm", "phone",
            "drink-station", "drink-counter", "cone-desk", "souffle-desk"]
# Parts whose origin is not on the floor: the lid and the awning hang on their pivots, the
# tablecloth lies on its table, a money column hangs down from the top of its pile, the
# jetpack is worn on the back.
HUNG = {"bin-lid", "awning", "money-column", "tablecloth", "jetpack"}
# A bill's box is exact: a pile's rows are its height, and its bills lie side by side.
EXACT = {"money": (0.38, 0.10, 0.21)}

# The footprint (x, z) the scenes give these today, in metres; a model may overhang it
# by a little (tops, wheels, handles) but not by more than 0.2.
FOOTPRINTS = {
    "oven": (1.2, 0.8), "kitchen-counter": (2.4, 1.2), "cash-desk": (2.6, 0.9), "counter": (2.2, 0.8),
    "packing-table": (2.0, 1.0), "table": (1.0, 1.0), "chair": (0.5, 0.45), "atm": (0.9, 0.6),
    "bin": (0.9, 0.9), "bin-lid": (1.0, 1.0), "tablecloth": (1.0, 1.0), "drink-counter": (2.0, 1.0),
    "money-column": (1.0, 1.0), "car-blue": (1.5, 2.8), "car-white": (1.5, 2.8), "car-vip": (1.5, 2.8),
    "pizza": (0.55, 0.55), "pizza-box": (0.6, 0.6), "money": (0.38, 0.21), "trash-bag": (0.42, 0.42),
    "door": (3.0, 0.35), "statue": (1.2, 1.2), "owner": (0.7, 0.6), "waiter": (0.7, 0.6),
}


def mat4(node):
    if "matrix" in node:
        m = node["matrix"]
        return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
    x, y, z, w = node.get("rotation", [0, 0, 0, 1])
    sx, sy, sz = node.get("scale", [1, 1, 1])
    tx, ty, tz = node.get("translation", [0, 0, 0])
    r = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    return [[r[0][0] * sx, r[0][1] * sy, r[0][2] * sz, tx], [r[1][0] * sx, r[1][1] * sy, r[1][2] * sz, ty],
            [r[2][0] * sx, r[2][1] * sy, r[2][2] * sz, tz], [0, 0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def world_bounds(doc, binary):
    """The box of every mesh at rest, through the node transforms (skinned meshes at
    their bind pose, which is the rest pose here)."""
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    nodes = doc["nodes"]

    def visit(i, parent):
        m = mul(parent, mat4(nodes[i]))
        if "mesh" in nodes[i]:
            for prim in doc["meshes"][nodes[i]["mesh"]]["primitives"]:
                raw = glb.accessor_bytes(doc, binary, prim["attributes"]["POSITION"])
                p = glb.floats(raw)
                for k in range(0, len(p), 3):
                    v = [sum(m[r][c] * (p[k + c] if c < 3 else 1) for c in range(4)) for r in range(3)]
                    for a in range(3):
                        lo[a], hi[a] = min(lo[a], v[a]), max(hi[a], v[a])
        for c in nodes[i].get("children", []):
            visit(c, m)

    ident = [[1 if r == c else 0 for c in range(4)] for r in range(4)]
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        visit(root, ident)
    return lo, hi


def triangles(doc):
    n = 0
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            n += doc["accessors"][prim["indices"]]["count"] // 3
    return n


def check_model(name, doc, binary):
    faults = []
    if len(doc.get("scenes", [])) != 1:
        faults.append("has %d scenes, not one" % len(doc.get("scenes", [])))
    if doc.get("images") or doc.get("textures"):
        faults.append("has textures")
    for mat in doc.get("materials", []):
        extra = set(mat) - {"name", "pbrMetallicRoughness", "alphaMode", "doubleSided"}
        pbr = set(mat.get("pbrMetallicRoughness", {})) - {"baseColorFactor", "metallicFactor", "roughnessFactor"}
        if extra or pbr or "baseColorFactor" not in mat.get("pbrMetallicRoughness", {}):
            faults.append("material %s is more than a base colour" % mat.get("name"))
    names = [n.get("name") for n in doc["nodes"]]
    tris = triangles(doc)
    if name in PEOPLE:
        if tris >= 3000:
            faults.append("%d triangles (a person stays under 3,000)" % tris)
        skins = doc.get("skins", [])
        joints = [doc["nodes"][j]["name"] for j in skins[0]["joints"]] if len(skins) == 1 else []
        if sorted(joints) != sorted(JOINTS):
            faults.append("joints %s are not the shared skeleton" % joints)
        for socket in ("hand_socket", "stack_socket"):
            if socket not in names:
                faults.append("no node " + socket)
        clips = {a["name"]: a for a in doc.get("animations", [])}
        if sorted(clips) != sorted(CLIPS):
            faults.append("clips %s" % sorted(clips))
        for cname, anim in clips.items():
            turned = set()
            for ch in anim["channels"]:
                s = anim["samplers"][ch["sampler"]]
                times = glb.floats(glb.accessor_bytes(doc, binary, s["input"]))
                if any(abs(t * 24 - round(t * 24)) > 1e-3 for t in times):
                    faults.append("clip %s has keys off the 24 fps grid" % cname)
                    break
                out = glb.floats(glb.accessor_bytes(doc, binary, s["output"]))
                w = len(out) // len(times)
                if any(abs(a - b) > 1e-4 for a, b in zip(out[:w], out[-w:])):
                    faults.append("clip %s does not loop on %s %s" % (cname, doc["nodes"][ch["target"]["node"]]["name"],
                                                                      ch["target"]["path"]))
                if ch["target"]["path"] == "rotation":
                    turned.add(doc["nodes"][ch["target"]["node"]]["name"])
            if turned != set(JOINTS):
                faults.append("clip %s leaves joints %s to the clip before" % (cname, sorted(set(JOINTS) - turned)))
    elif name in STATIONS and tris >= 2000:
        faults.append("%d triangles (a station stays under 2,000)" % tris)
    if name in FILLS:
        targets = [m.get("extras", {}).get("targetNames") for m in doc["meshes"] if "extras" in m]
        if targets != [["fill"]]:
            faults.append("fill morph missing (target names %s)" % targets)
    lo, hi = world_bounds(doc, binary)
    if name == "money-column" and abs(hi[1]) > 0.001:
        faults.append("tops out at y %.3f, not at its origin" % hi[1])
    elif name not in HUNG and abs(lo[1]) > 0.02:
        faults.append("stands at y %.3f, not on the floor" % lo[1])
    if name in EXACT:
        size = [hi[a] - lo[a] for a in range(3)]
        if any(abs(got - want) > 0.001 for got, want in zip(size, EXACT[name])):
            faults.append("box %s, the piles need exactly %s" % (["%.3f" % v for v in size], list(EXACT[name])))
    if name in FOOTPRINTS:
        want = FOOTPRINTS[name]
        size = (hi[0] - lo[0], hi[2] - lo[2])
        for axis, got, exp in (("x", size[0], want[0]), ("z", size[1], want[1])):
            if not (exp - 0.05 <= got <= exp + 0.2):
                faults.append("%s size %.2f, the scenes use %.2f" % (axis, got, exp))
        for axis, a in (("x", 0), ("z", 2)):
            mid = (lo[a] + hi[a]) / 2
            if abs(mid) > 0.1:
                faults.append("footprint off centre in %s by %.2f" % (axis, mid))
    return faults


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "..", "assets", "models")
    faults = 0
    for name in PEOPLE + OTHERS:
        path = os.path.join(folder, name + ".glb")
        if not os.path.exists(path):
            print("%s: missing" % path)
            faults += 1
            continue
        try:
            doc, binary = glb.read(path)
        except (AssertionError, ValueError, struct.error) as e:
            print("%s: not a binary glTF 2.0 file (%s)" % (path, e))
            faults += 1
            continue
        for f in check_model(name, doc, binary):
            print("%s: %s" % (path, f))
            faults += 1
    print("%d models checked, %d faults" % (len(PEOPLE + OTHERS), faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

"""Slims an exported .glb: drops animation channels that never leave the rest pose
(scales of 1, joint offsets that never move), shares identical key-time arrays and
repacks the binary chunk without the data nobody refers to any more."""
import json
import struct


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67 and version == 2, path
    jlen, _ = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + jlen])
    blen, _ = struct.unpack_from("<II", data, 20 + jlen)
    binary = data[28 + jlen:28 + jlen + blen]
    return doc, binary


def write(path, doc, binary):
    js = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode()
    js += b" " * ((4 - len(js) % 4) % 4)
    binary += b"\0" * ((4 - len(binary) % 4) % 4)
    total = 12 + 8 + len(js) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(js), 0x4E4F534A))
        f.write(js)
        f.write(struct.pack("<II", len(binary), 0x004E4942))
        f.write(binary)


def accessor_bytes(doc, binary, i):
    acc = doc["accessors"][i]
    view = doc["bufferViews"][acc["bufferView"]]
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    comps = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[acc["type"]]
    size = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}[acc["componentType"]]
    return binary[start:start + acc["count"] * comps * size]


def floats(raw):
    return struct.unpack("<%df" % (len(raw) // 4), raw)


def constant_at(values, rest, width, eps=1e-5):
    for k in range(0, len(values), width):
        for c in range(width):
            if abs(values[k + c] - rest[c]) > eps:
                return False
    return True


def slim(path, keep_translation=("root",)):
    doc, binary = read(path)
    nodes = doc.get("nodes", [])
    for anim in doc.get("animations", []):
        kept = []
        for ch in anim["channels"]:
            node = nodes[ch["target"]["node"]]
            prop = ch["target"]["path"]
            sampler = anim["samplers"][ch["sampler"]]
            out = floats(accessor_bytes(doc, binary, sampler["output"]))
            if prop == "scale" and constant_at(out, node.get("scale", [1, 1, 1]), 3):
                continue
            if prop == "translation" and node["name"] not in keep_translation and \
                    constant_at(out, node.get("translation", [0, 0, 0]), 3):
                continue
            kept.append(ch)
        # renumber samplers
        samplers, remap = [], {}
        for ch in kept:
            s = ch["sampler"]
            if s not in remap:
                remap[s] = len(samplers)
                samplers.append(anim["samplers"][s])
            ch["sampler"] = remap[s]
        anim["channels"], anim["samplers"] = kept, samplers
    # A channel that holds still through a clip keeps two keys, its first and last
    # time: it still sets its joint, so a clip never inherits a pose from the last one.
    binary = bytearray(binary)

    def add_accessor(values, kind, with_bounds):
        while len(binary) % 4:
            binary.append(0)
        raw = struct.pack("<%df" % len(values), *values)
        doc["bufferViews"].append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(raw)})
        binary.extend(raw)
        acc = {"bufferView": len(doc["bufferViews"]) - 1, "componentType": 5126,
               "count": len(values) // {"SCALAR": 1, "VEC3": 3, "VEC4": 4}[kind], "type": kind}
        if with_bounds:
            acc["min"], acc["max"] = [min(values)], [max(values)]
        doc["accessors"].append(acc)
        return len(doc["accessors"]) - 1

    for anim in doc.get("animations", []):
        ends = None
        for s in anim["samplers"]:
            times = floats(accessor_bytes(doc, binary, s["input"]))
            out = floats(accessor_bytes(doc, binary, s["output"]))
            width = len(out) // len(times)
            if len(times) <= 2 or not constant_at(out, out[:width], width, 1e-6):
                continue
            if ends is None:
                ends = add_accessor([times[0], times[-1]], "SCALAR", True)
            s["input"] = ends
            s["output"] = add_accessor(list(out[:width]) * 2, "VEC4" if width == 4 else "VEC3", False)
    binary = bytes(binary)
    # share identical key times
    seen = {}
    for anim in doc.get("animations", []):
        for s in anim["samplers"]:
            key = accessor_bytes(doc, binary, s["input"])
            s["input"] = seen.setdefault(key, s["input"])
    # keep only referenced accessors and views
    used = []

    def use(i):
        if i not in used:
            used.append(i)

    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            for a in prim["attributes"].values():
                use(a)
            if "indices" in prim:
                use(prim["indices"])
            for t in prim.get("targets", []):
                for a in t.values():
                    use(a)
    for skin in doc.get("skins", []):
        if "inverseBindMatrices" in skin:
            use(skin["inverseBindMatrices"])
    for anim in doc.get("animations", []):
        for s in anim["samplers"]:
            use(s["input"])
            use(s["output"])
    used.sort()
    amap = {old: new for new, old in enumerate(used)}
    # Vertex data keep a view each; key times, keys and bind matrices share one view.
    shared = set()
    for skin in doc.get("skins", []):
        if "inverseBindMatrices" in skin:
            shared.add(skin["inverseBindMatrices"])
    for anim in doc.get("animations", []):
        for s in anim["samplers"]:
            shared.update((s["input"], s["output"]))
    new_bin = bytearray()
    views, accessors = [], []
    data = bytearray()
    data_accessors = []
    for old in used:
        acc = dict(doc["accessors"][old])
        raw = accessor_bytes(doc, binary, old)
        acc.pop("byteOffset", None)
        if old in shared:
            acc["byteOffset"] = len(data)
            data += raw
            data_accessors.append(acc)
        else:
            view = dict(doc["bufferViews"][acc["bufferView"]])
            view.pop("byteStride", None)
            while len(new_bin) % 4:
                new_bin.append(0)
            view["byteOffset"] = len(new_bin)
            view["byteLength"] = len(raw)
            new_bin += raw
            acc["bufferView"] = len(views)
            views.append(view)
        accessors.append(acc)
    if data:
        while len(new_bin) % 4:
            new_bin.append(0)
        views.append({"buffer": 0, "byteOffset": len(new_bin), "byteLength": len(data)})
        new_bin += data
        for acc in data_accessors:
            acc["bufferView"] = len(views) - 1
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            prim["attributes"] = {k: amap[v] for k, v in prim["attributes"].items()}
            if "indices" in prim:
                prim["indices"] = amap[prim["indices"]]
            prim["targets"] = [{k: amap[v] for k, v in t.items()} for t in prim.get("targets", [])] or None
            if prim["targets"] is None:
                del prim["targets"]
    for skin in doc.get("skins", []):
        if "inverseBindMatrices" in skin:
            skin["inverseBindMatrices"] = amap[skin["inverseBindMatrices"]]
    for anim in doc.get("animations", []):
        for s in anim["samplers"]:
            s["input"] = amap[s["input"]]
            s["output"] = amap[s["output"]]
    doc["accessors"], doc["bufferViews"] = accessors, views
    doc["buffers"] = [{"byteLength": len(new_bin)}]
    write(path, doc, bytes(new_bin))

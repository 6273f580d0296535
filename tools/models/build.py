"""Builds every model into assets/models: blender -b -P tools/models/build.py [-- name ...]

With names after "--", builds only those. Prints one line per model (size, triangles)
and writes the figures to assets/models/models.json for the README.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import decor  # noqa: E402
import lib  # noqa: E402
import props  # noqa: E402
import stations  # noqa: E402
import vehicles  # noqa: E402

FAMILIES = [characters, vehicles, stations, props, decor]


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    wanted = set(argv)
    known = [n for fam in FAMILIES for n in fam.NAMES]
    unknown = wanted - set(known)
    if unknown:
        print("unknown model(s): %s" % ", ".join(sorted(unknown)), file=sys.stderr)
        sys.exit(2)
    index_path = os.path.join(lib.OUT_DIR, "models.json")
    index = {}
    if os.path.exists(index_path):
        with open(index_path) as f:
            index = json.load(f)
    for fam in FAMILIES:
        for name in fam.NAMES:
            if wanted and name not in wanted:
                continue
            info = fam.build(name)
            info["size"] = [round(v, 2) for v in info["size"]]
            info["bytes"] = os.path.getsize(os.path.join(lib.OUT_DIR, name + ".glb"))
            index[name] = info
            print("model %-16s %5.2f x %5.2f x %5.2f m  %5d triangles  %6d bytes" % (
                name, *info["size"], info["triangles"], info["bytes"]))
    index = {n: index[n] for n in known if n in index}
    with open(index_path, "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")


main()

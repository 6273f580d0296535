"""Builds every model into assets/models: blender -b -P tools/models/build.py [-- name ...]

With names after "--", builds only those. Prints one line per model (size, triangles)
and keeps the figures in tools/models/models.json for the README of assets/models.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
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
    index_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "models.json")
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
    write_readme(index)


FAMILY_TITLES = {"characters": "People", "vehicles": "Vehicles", "stations": "Stations", "props": "Items",
                 "decor": "Building and decor"}


def write_readme(index):
    total = sum(i["bytes"] for i in index.values())
    lines = [
        "# Models",
        "",
        "Written by `tools/models` (see its README); never edit these files by hand.",
        "Binary glTF 2.0, one scene each, metres, +Y up, the front towards +Z (the model's",
        "right-hand side is -X), the origin at the middle of the footprint on the floor.",
        "Materials are base colours only (linear `baseColorFactor`, named after the palette",
        "entry in `tools/models/palette.py`), flat shaded (split normals). Sizes are the",
        "model's box (x by y by z) at rest, fills empty.",
        "",
        "Total: %d files, %.2f MB." % (len(index), total / 1e6),
        "",
        "People share one skeleton of %d joints (`%s`) and the clips %s (looping,"
        % (len(characters.JOINTS), "`, `".join(characters.JOINT_NAMES),
           ", ".join('"%s"' % c for c in characters.CLIP_ORDER)),
        "keys at 24 fps). \"hand_socket\" rides the right forearm at the hand; \"stack_socket\"",
        "rides the spine in front of the belly, where a carried stack starts. Stations and",
        "cars have a \"stack_socket\" where their stack stands.",
        "",
    ]
    for fam in FAMILIES:
        title = FAMILY_TITLES[fam.__name__]
        lines += ["## " + title, "", "| model | size (m) | triangles | joints | clips | morphs | nodes | bytes |",
                  "|---|---|---|---|---|---|---|---|"]
        for name in fam.NAMES:
            if name not in index:
                continue
            i = index[name]
            clips = "all %d" % len(i["clips"]) if i["clips"] else "-"
            nodes = ", ".join(i.get("nodes") or (["hand_socket", "stack_socket"] if i["joints"] else [])) or "-"
            lines.append("| %s | %.2f x %.2f x %.2f | %d | %s | %s | %s | %s | %d |" % (
                name, *i["size"], i["triangles"], i["joints"] or "-", clips, ", ".join(i["morphs"]) or "-", nodes,
                i["bytes"]))
        lines.append("")
    lines += NOTES
    with open(os.path.join(lib.OUT_DIR, "README.md"), "w") as f:
        f.write("\n".join(lines).rstrip() + "\n")


NOTES = [
    "## Notes for placing them",
    "",
    "- Fills: the morph target \"fill\" (weight 0 empty, 1 full; its name is in the mesh's",
    "  `extras.targetNames`). The drink station's soda rises 0.48 in its tank; the cone's",
    "  scoop and the souffle swell out of their rims.",
    "- Parts the game moves on their own are models of their own, their origin at their",
    "  pivot: \"bin-lid\" (its middle; it sits 1.0 up on the bin), \"door-leaf\" (at its post,",
    "  reaching towards -X, so that scaling its x shrinks it towards the post),",
    "  \"phone-handset\" (under its middle, on the phone's cradle). \"money-column\" hangs down",
    "  from its origin under a pile's top bill; \"awning\" hangs from its back edge.",
    "- Tintable: \"cash-desk\", \"chair\", \"tablecloth\", \"wall\" and \"window\" are white and",
    "  greys, so that a scene's material (a tint multiplies) gives them the shop's colour; the",
    "  till on the cash desk keeps its own colours.",
    "- \"money\" is exactly 0.38 x 0.10 x 0.21: a pile stacks its rows by the bill's height.",
    "- The scenes today face their stations' working side towards the camera (-z in the",
    "  game's frame): a station model (front +Z) goes there turned by 180 degrees. People",
    "  and vehicles walk and drive along their front, as the game's yaw 0 does.",
    "- A glTF file is right-handed; the game's frame is left-handed (x right, y up, z",
    "  forward). Mirroring x keeps every model's front at +z and its right hand at +x.",
    "- Data: one primitive per material; POSITION and NORMAL as floats, 16-bit indices;",
    "  people add JOINTS_0 (8-bit) and WEIGHTS_0 (float), one joint per vertex at weight 1.",
    "  Clips sample rotations (and the root's translation) at 24 fps, linear; a joint that",
    "  holds still through a clip keeps two keys (its first and last time), so every clip",
    "  sets every joint.",
    "- People stand on y = 0; \"sit\", \"eat\" and \"drive\" lower the hips onto a seat",
    "  0.5 high (the chair's), facing +Z.",
]


main()

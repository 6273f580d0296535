"""Renders a contact sheet of every model in assets/models (Workbench, headless):
blender -b -P tools/models/sheet.py -- OUT.png [turn] [clips | name ...]

Each model is scaled to fit its cell (its real size is in its label). With "clips",
renders the owner in the middle of every clip instead.
"""
import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

# Debian's numpy dropped the alias Blender 3.4's glTF importer still uses.
if not hasattr(numpy, "bool") or "bool" not in numpy.__dict__:
    numpy.bool = bool

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib  # noqa: E402

CELL = 3.0
ROW = 4.2


def import_model(name):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=os.path.join(lib.OUT_DIR, name + ".glb"))
    new = [o for o in bpy.data.objects if o not in before]
    return new


# Stacks as the game piles them: (model, columns, rows, layers, gap, slot height)
PILES = {"money-pile": ("money", 4, 3, 3, 0.03, 0.11), "pizza-stack": ("pizza", 1, 1, 8, 0, 0.1),
         "box-stack": ("pizza-box", 1, 1, 6, 0, 0.14)}


def import_pile(name):
    model, nx, nz, layers, gap, slot = PILES[name]
    objs = []
    for layer in range(layers):
        for iz in range(nz):
            for ix in range(nx):
                new = import_model(model)
                w, d = (0.38, 0.21) if model == "money" else (0, 0)
                for o in new:
                    if o.parent is None:
                        o.location = ((ix - (nx - 1) / 2) * (w + gap), (iz - (nz - 1) / 2) * (d + gap), layer * slot)
                objs += new
    # one root for the pile, so that placing it moves all
    root = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(root)
    for o in objs:
        if o.parent is None:
            o.parent = root
    return objs + [root]


def bounds(objs):
    bpy.context.view_layer.update()
    lo = Vector((1e9,) * 3)
    hi = Vector((-1e9,) * 3)
    dg = bpy.context.evaluated_depsgraph_get()
    for o in objs:
        if o.type != "MESH":
            continue
        ev = o.evaluated_get(dg)
        me = ev.to_mesh()
        for v in me.vertices:
            w = ev.matrix_world @ v.co
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
        ev.to_mesh_clear()
    return lo, hi


def label(text, pos, size=0.22):
    cu = bpy.data.curves.new("label", "FONT")
    cu.body = text
    cu.size = size
    cu.align_x = "CENTER"
    ob = bpy.data.objects.new("label", cu)
    bpy.context.scene.collection.objects.link(ob)
    ob.location = pos
    ob.rotation_euler = (math.radians(55), 0, 0)
    mat = lib.material("charcoal")
    cu.materials.append(mat)
    return ob


def place(objs, cx, cy, fit=True):
    roots = [o for o in objs if o.parent is None]
    lo, hi = bounds(objs)
    size = hi - lo
    s = 1.0
    if fit:
        s = min(2.2 / max(size.x, size.y, 1e-3), 2.0 / max(size.z, 1e-3))
    for r in roots:
        r.scale = (s, s, s)
        r.location = (cx, cy, 0)
    return size, s


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else "/tmp/sheet.png"
    clips = "clips" in argv[1:]
    turn = "turn" in argv[1:]  # three-quarter view
    argv = [a for a in argv if a != "turn"]
    bpy.ops.wm.read_factory_settings(use_empty=True)
    sc = bpy.context.scene
    if clips:
        names = ["idle", "walk", "run", "carry", "sit", "eat", "sleep", "drive", "phone", "refill"]
    else:
        names = sorted(f[:-4] for f in os.listdir(lib.OUT_DIR) if f.endswith(".glb"))
        names += sorted(PILES)
        if argv[1:]:
            names = [n for n in argv[1:] if n in names]
    cols = 5 if clips else min(8, len(names))
    global ROW
    if clips:
        ROW = 6.0  # full-size people: room for the labels between the rows
    posed = []
    for i, name in enumerate(names):
        cx = (i % cols) * CELL
        cy = -(i // cols) * ROW
        objs = import_pile(name) if name in PILES else import_model("owner" if clips else name)
        for o in objs:
            if o.type == "MESH" and o.data.shape_keys:
                for kb in o.data.shape_keys.key_blocks[1:]:
                    kb.value = 1.0  # fills shown full
        if clips:
            posed.append((name, objs, cx, cy))
            size, s = place(objs, cx, cy, fit=False)
            for o in objs:
                if o.parent is None:
                    o.rotation_mode = "XYZ"
                    o.rotation_euler = (0, 0, math.radians(-65))  # seen from the side, limbs swing across
            text = name
        else:
            for o in objs:
                if o.type == "ARMATURE":  # the importer poses rigs in a clip; show the rest pose
                    for track in list(o.animation_data.nla_tracks):
                        o.animation_data.nla_tracks.remove(track)
                    o.animation_data.action = None
                    for pb in o.pose.bones:
                        pb.matrix_basis.identity()
            size, s = place(objs, cx, cy)
            if turn:
                for o in objs:
                    if o.parent is None:
                        o.rotation_mode = "XYZ"
                        o.rotation_euler = (0, 0, math.radians(-35))
            text = "%s\n%.2f x %.2f x %.2f" % (name, size.x, size.z, size.y)
        label(text, (cx, cy - 1.5, 0.02))
    # Posed after every import: importing resets the poses of the rigs already there.
    for name, objs, cx, cy in posed:
        rig = next(o for o in objs if o.type == "ARMATURE")
        act = next(a for a in bpy.data.actions if a.name.startswith(name + "_"))
        for track in list(rig.animation_data.nla_tracks):
            rig.animation_data.nla_tracks.remove(track)
        rig.animation_data.action = act
        start, end = act.frame_range
        sc.frame_set(int(start + (end - start) * (0.42 if name == "eat" else 0.0)))
        basis = {pb.name: pb.matrix_basis.copy() for pb in rig.pose.bones}
        rig.animation_data.action = None
        for pb in rig.pose.bones:
            pb.matrix_basis = basis[pb.name]
    # floor
    bpy.ops.mesh.primitive_plane_add(size=200, location=(0, 0, -0.001))
    bpy.context.object.data.materials.append(lib.material("white"))
    rows = math.ceil(len(names) / cols)
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    sc.collection.objects.link(cam)
    sc.camera = cam
    cam.data.type = "ORTHO"
    tilt = 50 if not clips else 65
    w = cols * CELL
    depth = rows * ROW
    # the grid's projected height: depth foreshortened plus the models standing up
    h = depth * math.cos(math.radians(tilt)) + 2.4 * math.sin(math.radians(tilt))
    cam.data.ortho_scale = max(w, h) + 0.4
    cam.rotation_euler = (math.radians(tilt), 0, 0.0)
    cx = (cols - 1) * CELL / 2
    cy = -(rows - 1) * ROW / 2
    d = 40
    dir_back = Vector((math.sin(0.0), -math.cos(0.0), 0))
    target = Vector((cx, cy - 0.3, 0.9))
    cam.location = target + dir_back * d * math.sin(math.radians(tilt)) + Vector((0, 0, d * math.cos(math.radians(tilt))))
    cam.data.clip_end = 200
    sc.view_settings.view_transform = "Standard"
    sc.view_settings.exposure = 0.9
    sc.render.engine = "BLENDER_WORKBENCH"
    shading = sc.display.shading
    shading.light = "STUDIO"
    shading.color_type = "MATERIAL"
    shading.show_shadows = True
    shading.shadow_intensity = 0.3
    shading.show_cavity = False
    sc.display.light_direction = (0.4, -0.5, 0.75)
    sc.render.resolution_x = 2400
    sc.render.resolution_y = int(2400 * h / w) if h < w else 2400
    if h > w:
        sc.render.resolution_x = int(2400 * w / h)
    sc.render.filepath = out
    bpy.ops.render.render(write_still=True)


main()

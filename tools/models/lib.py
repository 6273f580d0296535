"""Shared building blocks: low-poly parts, one mesh per model, deterministic export.

Every script writes in the coordinates of the exported file: metres, +Y up, the
model's front towards +Z (so its right-hand side is -X). `to_blender` turns that
into Blender's Z-up frame, which the exporter turns back.
"""
import math
import os

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

import glb
from palette import rgba

FPS = 24
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "models")

# glTF (x, y, z) -> Blender (x, -z, y)
TO_BLENDER = Matrix(((1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def to_blender(p):
    return Vector((p[0], -p[2], p[1]))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 1
    scene.frame_end = 1
    return scene


def placement(center=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    """A part's matrix in Blender's frame from glTF-frame centre, rotation (degrees) and scale."""
    r = Euler([math.radians(a) for a in rot], "ZXY").to_matrix().to_4x4()
    s = Matrix.Diagonal((scale[0], scale[1], scale[2], 1.0))
    t = Matrix.Translation(Vector(center))
    return TO_BLENDER @ t @ r @ s


class Mesh:
    """Collects parts into one bmesh; each part has a palette colour and, for
    characters, the one joint that carries it (rigid skinning keeps the style blocky)."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.deform = self.bm.verts.layers.deform.verify()
        self.colors = []
        self.groups = []
        self.marks = {}
        self.marked = {}

    def mark(self, name, verts):
        """Remembers a part's vertices; after build(), marked[name] holds their indices."""
        self.marks.setdefault(name, []).extend(verts)
        return verts

    def _finish_part(self, verts, color, group):
        if color not in self.colors:
            self.colors.append(color)
        index = self.colors.index(color)
        # Ordered (never a set of mesh elements: their hashes are addresses, and the
        # order would change from run to run).
        faces = list(dict.fromkeys(f for v in verts for f in v.link_faces))
        for f in faces:
            f.material_index = index
            f.smooth = False
        if group is not None:
            if group not in self.groups:
                self.groups.append(group)
            gi = self.groups.index(group)
            for v in verts:
                v[self.deform][gi] = 1.0
        return verts

    def box(self, color, size, center=(0, 0, 0), rot=(0, 0, 0), bevel=0.0, group=None, taper=None):
        """size in glTF axes; bevel chamfers the edges once; taper (x, z) scales the top face."""
        res = bmesh.ops.create_cube(self.bm, size=1.0)
        verts = res["verts"]
        if taper:
            for v in verts:
                if v.co.z > 0:  # +y of the part, before the frame change
                    v.co.x *= taper[0]
                    v.co.y *= taper[1]
        # The unit cube is built in the glTF frame: x, y up, z; map y->Blender z via placement.
        for v in verts:
            v.co = Vector((v.co.x, v.co.z, -v.co.y))  # now (x, y, z) in the glTF frame
        m = placement(center, rot, size)
        bmesh.ops.transform(self.bm, matrix=m, verts=verts)
        if bevel > 0:
            edges = list(dict.fromkeys(e for v in verts for e in v.link_edges))
            res = bmesh.ops.bevel(self.bm, geom=verts + edges, offset=bevel, segments=1, affect="EDGES",
                                  profile=0.5, clamp_overlap=True)
            verts = [v for v in dict.fromkeys(verts + [v for f in res["faces"] for v in f.verts]) if v.is_valid]
        return self._finish_part(verts, color, group)

    def cylinder(self, color, radius, height, center=(0, 0, 0), rot=(0, 0, 0), segments=12, top=None, group=None,
                 squash=(1.0, 1.0)):
        """An upright cylinder (y up) centred on `center`; `top` gives a cone's top radius."""
        r2 = radius if top is None else top
        m = placement(center, rot, (squash[0], 1.0, squash[1])) @ Matrix.Rotation(-math.pi / 2, 4, "X")
        res = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments, radius1=radius,
                                    radius2=r2, depth=height, matrix=m)
        verts = res["verts"]
        if r2 == 0:
            bmesh.ops.remove_doubles(self.bm, verts=verts, dist=1e-6)
            verts = [v for v in verts if v.is_valid]
        return self._finish_part(verts, color, group)

    def cone(self, color, radius, height, center=(0, 0, 0), rot=(0, 0, 0), segments=12, group=None):
        return self.cylinder(color, radius, height, center, rot, segments, top=0.0, group=group)

    def ball(self, color, radius, center=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), group=None, detail=2,
             segments=None):
        """An icosphere (detail 1: 80 faces) or, with `segments`, a UV sphere."""
        m = placement(center, rot, [radius * s for s in scale])
        if segments:
            res = bmesh.ops.create_uvsphere(self.bm, u_segments=segments[0], v_segments=segments[1], radius=1.0,
                                            matrix=m)
        else:
            res = bmesh.ops.create_icosphere(self.bm, subdivisions=detail, radius=1.0, matrix=m)
        return self._finish_part(res["verts"], color, group)

    def torus(self, color, radius, tube, center=(0, 0, 0), rot=(0, 0, 0), segments=12, sides=4, group=None):
        """A flat ring around +y."""
        verts = []
        rings = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            ring = []
            for j in range(sides):
                b = 2 * math.pi * j / sides + math.pi / sides
                rr = radius + tube * math.cos(b)
                ring.append(self.bm.verts.new((rr * math.cos(a), tube * math.sin(b), rr * math.sin(a))))
            rings.append(ring)
            verts += ring
        for i in range(segments):
            a, b = rings[i], rings[(i + 1) % segments]
            for j in range(sides):
                k = (j + 1) % sides
                self.bm.faces.new((a[j], a[k], b[k], b[j]))
        # verts were made in the glTF frame; place them.
        bmesh.ops.transform(self.bm, matrix=placement(center, rot), verts=verts)
        return self._finish_part(verts, color, group)

    def prism(self, color, points, depth, center=(0, 0, 0), rot=(0, 0, 0), group=None):
        """An extruded outline: `points` (x, y) in the part's plane, `depth` along z."""
        front = [self.bm.verts.new((x, y, depth / 2)) for x, y in points]
        back = [self.bm.verts.new((x, y, -depth / 2)) for x, y in points]
        n = len(points)
        self.bm.faces.new(front)
        self.bm.faces.new(list(reversed(back)))
        for i in range(n):
            j = (i + 1) % n
            self.bm.faces.new((front[i], back[i], back[j], front[j]))
        verts = front + back
        bmesh.ops.transform(self.bm, matrix=placement(center, rot), verts=verts)
        return self._finish_part(verts, color, group)

    def _canonical(self):
        """Rebuilds the bmesh from its sorted triangles: some bmesh operators order their
        output by memory address, and the file must not change from run to run."""
        def key(v):
            return (tuple(round(c, 5) for c in v.co), tuple(sorted(v[self.deform].items())))

        tris = []
        for f in self.bm.faces:
            ks = [key(v) for v in f.verts]
            i = ks.index(min(ks))
            tris.append((f.material_index, tuple(ks[i:] + ks[:i])))
        tris.sort()
        marked_keys = {name: set(key(v) for v in vs if v.is_valid) for name, vs in self.marks.items()}
        bm = bmesh.new()
        deform = bm.verts.layers.deform.verify()
        made = {}
        for mat, ks in tris:
            vs = []
            for k in ks:
                v = made.get(k)
                if v is None:
                    v = bm.verts.new(k[0])
                    for g, w in k[1]:
                        v[deform][g] = w
                    made[k] = v
                vs.append(v)
            if len(set(vs)) < 3:
                continue
            try:
                f = bm.faces.new(vs)
            except ValueError:  # the same triangle twice (touching parts)
                continue
            f.material_index = mat
            f.smooth = False
        bm.verts.index_update()
        self.marked = {name: sorted(made[k].index for k in ks) for name, ks in marked_keys.items()}
        self.bm.free()
        self.bm = bm

    def build(self, collection=None):
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        # Triangulated here with fixed rules, so that every run writes the same indices.
        bmesh.ops.triangulate(self.bm, faces=self.bm.faces[:], quad_method="FIXED", ngon_method="EAR_CLIP")
        self._canonical()
        me = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(me)
        self.bm.free()
        for c in self.colors:
            me.materials.append(material(c))
        obj = bpy.data.objects.new(self.name, me)
        (collection or bpy.context.scene.collection).objects.link(obj)
        for g in self.groups:
            obj.vertex_groups.new(name=g)
        return obj


def material(color):
    mat = bpy.data.materials.get(color)
    if mat:
        return mat
    mat = bpy.data.materials.new(color)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    c = rgba(color)
    bsdf.inputs["Base Color"].default_value = c
    bsdf.inputs["Metallic"].default_value = 0.0
    bsdf.inputs["Roughness"].default_value = 1.0
    bsdf.inputs["Specular"].default_value = 0.5  # glTF's defaults: no extensions written
    bsdf.inputs["IOR"].default_value = 1.5
    mat.use_backface_culling = True  # closed solids: single-sided
    if c[3] < 1.0:
        bsdf.inputs["Alpha"].default_value = c[3]
        mat.blend_method = "BLEND"
    mat.diffuse_color = c  # what the contact sheet's flat render shows
    return mat


def empty(name, position, parent=None, bone=None):
    """A named node (socket) at a glTF-frame position."""
    e = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(e)
    if parent is not None:
        e.parent = parent
        if bone:
            e.parent_type = "BONE"
            e.parent_bone = bone
    bpy.context.view_layer.update()
    e.matrix_world = Matrix.Translation(to_blender(position))
    return e


def add_shape_key(obj, name, move):
    """A morph target: `move(co)` returns the moved Blender-frame position of a basis vertex."""
    if obj.data.shape_keys is None:
        obj.shape_key_add(name="Basis", from_mix=False)
    key = obj.shape_key_add(name=name, from_mix=False)
    for i, v in enumerate(obj.data.vertices):
        key.data[i].co = move(Vector(v.co), i)
    key.value = 0.0
    return key


def triangles(objs):
    n = 0
    for o in objs:
        if o.type == "MESH":
            n += sum(len(p.vertices) - 2 for p in o.data.polygons)
    return n


def export(name, animations=False, skins=False, morphs=False):
    os.makedirs(OUT_DIR, exist_ok=True)
    path = os.path.join(OUT_DIR, name + ".glb")
    bpy.context.view_layer.update()
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=False,
        export_texcoords=False, export_normals=True, export_tangents=False, export_colors=False,
        export_materials="EXPORT", export_cameras=False, export_lights=False, export_extras=False,
        export_animations=animations, export_force_sampling=True, export_frame_step=1,
        export_nla_strips=True, export_def_bones=False, export_skins=skins,
        export_morph=morphs, export_morph_normal=False, export_morph_tangent=False,
        export_optimize_animation_size=False, export_current_frame=False, export_frame_range=False, use_selection=False)
    glb.slim(path)
    return path


def dims(objs):
    bpy.context.view_layer.update()
    lo = Vector((1e9, 1e9, 1e9))
    hi = Vector((-1e9, -1e9, -1e9))
    for o in objs:
        if o.type != "MESH":
            continue
        for v in o.data.vertices:
            w = o.matrix_world @ v.co
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
    # back to the glTF frame: x, y (Blender z), z (Blender -y)
    return (hi.x - lo.x, hi.z - lo.z, hi.y - lo.y)


def build_static(name, draw, nodes=(), sockets=None):
    """A model without joints: `draw(mesh)` paints the body; `nodes` are (node name,
    origin, draw) for parts the game moves on their own (a lid, a door leaf), each a
    child node whose origin is its pivot; `sockets` name points (stack places)."""
    reset()
    m = Mesh(name)
    draw(m)
    body = m.build()
    objs = [body]
    for node_name, origin, fn in nodes:
        part = Mesh(node_name)
        fn(part)
        o = part.build()
        # The part is drawn in model coordinates; move its origin to the pivot.
        off = to_blender(origin)
        o.data.transform(Matrix.Translation(-off))
        o.location = off
        o.parent = body
        objs.append(o)
    names = []
    for sname, pos in (sockets or {}).items():
        empty(sname, pos, body)
        names.append(sname)
    info = {"size": dims(objs), "triangles": triangles(objs), "joints": 0, "clips": [], "morphs": [],
            "nodes": [o.name for o in objs[1:]] + names}
    export(name)
    return info

"""The people: one humanoid skeleton, one skinned mesh per look, the shared clips.

Each body part rides one joint (rigid skinning), which keeps the blocky toy look and
makes every clip read the same on every look.
"""
import math

import bpy
from mathutils import Vector

import lib

# joint -> (parent, head position in the glTF frame). +X is the character's left.
JOINTS = [
    ("root", None, (0, 0, 0)),
    ("hips", "root", (0, 0.78, 0)),
    ("spine", "hips", (0, 0.92, 0)),
    ("head", "spine", (0, 1.42, 0)),
    ("upper_arm_l", "spine", (0.3, 1.33, 0)),
    ("lower_arm_l", "upper_arm_l", (0.31, 1.05, 0)),
    ("upper_arm_r", "spine", (-0.3, 1.33, 0)),
    ("lower_arm_r", "upper_arm_r", (-0.31, 1.05, 0)),
    ("upper_leg_l", "hips", (0.12, 0.74, 0)),
    ("lower_leg_l", "upper_leg_l", (0.12, 0.40, 0)),
    ("upper_leg_r", "hips", (-0.12, 0.74, 0)),
    ("lower_leg_r", "upper_leg_r", (-0.12, 0.40, 0)),
]
JOINT_NAMES = [j[0] for j in JOINTS]

HAND_SOCKET = ("lower_arm_r", (-0.31, 0.8, 0.02))
STACK_SOCKET = ("spine", (0, 1.1, 0.4))

# look -> colours and extras
LOOKS = {
    "owner": dict(shirt="blue", legs="jeans", shoes="charcoal", hat="cap", hat_color="red", apron=True, hair="hair"),
    "waiter": dict(shirt="teal", legs="charcoal", shoes="black", hat="cap", hat_color="white", apron=True, bow=True,
                   hair="hair"),
    "customer-red": dict(shirt="red", legs="jeans", shoes="white", hat="cap", hat_color="charcoal", hair="hair"),
    "customer-green": dict(shirt="green", legs="trousers", shoes="charcoal", hat="cap", hat_color="yellow",
                           hair="hair-blond", skin="skin-dark"),
    "customer-yellow": dict(shirt="ochre", legs="jeans", shoes="red", hat="bun", hat_color="hair", hair="hair"),
    # The dessert desks' chef: whites and a tall toque.
    "chef": dict(shirt="white", legs="charcoal", shoes="black", hat="toque", hat_color="white", apron=True,
                 hair="hair"),
    # The third shop's crowd: cheese-wedge hats over yellow, orange and teal shirts.
    "customer-cheddar-yellow": dict(shirt="gold", legs="jeans", shoes="charcoal", hat="wedge", hat_color="yellow",
                                    hair="hair"),
    "customer-cheddar-orange": dict(shirt="orange", legs="trousers", shoes="white", hat="wedge", hat_color="yellow",
                                    hair="hair-blond"),
    "customer-cheddar-teal": dict(shirt="teal-light", legs="jeans", shoes="red", hat="wedge", hat_color="yellow",
                                  hair="hair", skin="skin-dark"),
    # The fourth shop's crowd: evening clothes under berets.
    "customer-john-plum": dict(shirt="plum", legs="charcoal", shoes="black", hat="beret", hat_color="black",
                               hair="hair", tie=True),
    "customer-john-navy": dict(shirt="jeans", legs="charcoal", shoes="black", hat="beret", hat_color="pearl",
                               hair="hair-blond", skin="skin-dark"),
    "customer-john-rose": dict(shirt="pink", legs="black", shoes="white", hat="beret", hat_color="black",
                               hair="hair"),
    "customer-vip": dict(shirt="black", legs="black", shoes="black", hat="crown", hat_color="gold", tie=True,
                         shades=True, hair="hair"),
}


def body(name, look):
    m = lib.Mesh(name)
    skin = look.get("skin", "skin")
    shirt, legs, shoes = look["shirt"], look["legs"], look["shoes"]
    for side, x in (("l", 0.12), ("r", -0.12)):
        m.box(legs, (0.17, 0.30, 0.19), (x, 0.25, 0), group="lower_leg_" + side)
        m.box(shoes, (0.19, 0.1, 0.3), (x, 0.05, 0.04), bevel=0.02, group="lower_leg_" + side)
        m.box(legs, (0.2, 0.36, 0.22), (x, 0.57, 0), group="upper_leg_" + side)
    m.box(legs, (0.46, 0.18, 0.27), (0, 0.8, 0), bevel=0.02, group="hips")
    m.box(shirt, (0.52, 0.5, 0.32), (0, 1.13, 0), bevel=0.04, taper=(1.1, 1.0), group="spine")
    if look.get("apron"):
        m.box("white", (0.4, 0.42, 0.04), (0, 1.04, 0.165), group="spine")
        m.box("white", (0.4, 0.2, 0.04), (0, 0.78, 0.15), group="hips")
    if look.get("tie"):
        m.prism("white", [(-0.09, 0.0), (0.09, 0.0), (0.0, -0.26)], 0.02, (0, 1.38, 0.162), group="spine")
        m.box("red", (0.05, 0.2, 0.02), (0, 1.24, 0.172), group="spine")
    if look.get("bow"):
        m.prism("black", [(-0.08, 0.04), (0, 0), (-0.08, -0.04)], 0.03, (0, 1.35, 0.17), group="spine")
        m.prism("black", [(0.08, 0.04), (0.08, -0.04), (0, 0)], 0.03, (0, 1.35, 0.17), group="spine")
    for side, x in (("l", 1), ("r", -1)):
        m.box(shirt, (0.14, 0.3, 0.15), (0.31 * x, 1.2, 0), bevel=0.02, group="upper_arm_" + side)
        m.box(shirt, (0.13, 0.2, 0.14), (0.31 * x, 0.97, 0), group="lower_arm_" + side)
        m.ball(skin, 0.075, (0.31 * x, 0.83, 0.0), group="lower_arm_" + side, detail=1, scale=(1, 1.1, 1))
    # head
    m.cylinder(skin, 0.08, 0.1, (0, 1.43, 0), segments=8, group="head")
    m.ball(skin, 0.26, (0, 1.66, 0), scale=(1, 0.96, 0.95), group="head", detail=2)
    m.ball(skin, 0.045, (0, 1.64, 0.245), group="head", segments=(6, 4))  # nose
    if look.get("shades"):
        m.box("black", (0.36, 0.07, 0.04), (0, 1.71, 0.235), bevel=0.01, group="head")
    else:
        for x in (0.09, -0.09):
            m.box("eye", (0.05, 0.08, 0.03), (x, 1.71, 0.235), group="head")
        for x in (0.15, -0.15):
            m.box("cheek", (0.06, 0.03, 0.02), (x, 1.62, 0.225), group="head")
    hair = look["hair"]
    m.box(hair, (0.5, 0.3, 0.2), (0, 1.73, -0.12), bevel=0.04, group="head")
    hat, hc = look["hat"], look["hat_color"]
    if hat == "cap":
        m.cylinder(hc, 0.255, 0.13, (0, 1.86, 0), segments=10, group="head")
        m.box(hc, (0.34, 0.03, 0.2), (0, 1.81, 0.24), bevel=0.01, group="head")
    elif hat == "bun":
        m.ball(hair, 0.27, (0, 1.75, -0.02), scale=(1, 0.6, 1), group="head", detail=2)
        m.ball(hair, 0.12, (0, 1.93, -0.08), group="head", detail=1)
    elif hat == "toque":
        m.cylinder(hc, 0.22, 0.12, (0, 1.86, 0), segments=10, group="head")
        m.cylinder(hc, 0.25, 0.24, (0, 2.04, 0), segments=10, top=0.28, group="head")
        m.cylinder("pearl", 0.23, 0.03, (0, 1.93, 0), segments=10, group="head")
    elif hat == "wedge":
        # a cheese wedge lying on the head, its point to the front, holes on its side
        m.prism(hc, [(-0.2, -0.07), (0.2, -0.07), (0.2, 0.09)], 0.34, (0, 1.93, 0), rot=(0, 90, 0), group="head")
        for x, y in ((0.05, 1.9), (-0.07, 1.92)):
            m.cylinder("ochre", 0.025, 0.01, (0.17, y, x), rot=(0, 0, 90), segments=6, group="head")
    elif hat == "beret":
        m.cylinder(hc, 0.27, 0.08, (0.03, 1.88, -0.02), rot=(0, 0, -8), segments=12, top=0.22, group="head")
        m.cylinder(hc, 0.02, 0.05, (0.03, 1.94, -0.02), segments=4, group="head")
    elif hat == "crown":
        m.ball(hair, 0.27, (0, 1.74, -0.02), scale=(1, 0.55, 1), group="head", detail=2)
        m.cylinder(hc, 0.2, 0.1, (0, 1.9, 0), segments=8, group="head")
        for i in range(5):
            a = 2 * math.pi * i / 5
            m.cone(hc, 0.055, 0.14, (0.16 * math.sin(a), 2.01, 0.16 * math.cos(a)), segments=4, group="head")
        m.ball("red", 0.04, (0, 1.9, 0.2), segments=(6, 4), group="head")
    return m


def skeleton(name):
    arm = bpy.data.armatures.new(name)
    rig = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for jname, parent, pos in JOINTS:
        b = arm.edit_bones.new(jname)
        b.head = lib.to_blender(pos)
        # Every joint stands upright with no roll: its local X is the body's side axis,
        # so one pitch number swings any part forward or back.
        b.tail = b.head + Vector((0, 0, 0.1))
        b.roll = 0
        if parent:
            b.parent = arm.edit_bones[parent]
            b.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in rig.pose.bones:
        pb.rotation_mode = "XYZ"
    return rig


# Poses: joint -> (x, y, z) degrees in the joint's frame. With upright joints,
# +x leans an upright part (spine, head) forward and swings a hanging one (arm, leg) back.
def stand(**over):
    p = {j: (0, 0, 0) for j in JOINT_NAMES}
    p.update(over)
    return p


def seated(**over):
    p = stand(upper_leg_l=(-88, 0, 0), upper_leg_r=(-88, 0, 0), lower_leg_l=(88, 0, 0), lower_leg_r=(88, 0, 0))
    p.update(over)
    return p


SIT_DROP = -0.19  # the hips sink onto a seat 0.5 high (the chair's)


def gait_poses(swing, knee, arm, elbow, lean, carry=False):
    """Four keys of a stride: left leg forward, passing, right leg forward, passing."""
    def phase(s):
        legs = dict(upper_leg_l=(-swing * s, 0, 0), upper_leg_r=(swing * s, 0, 0),
                    lower_leg_l=(knee * max(0, -s) + knee * 0.2, 0, 0), lower_leg_r=(knee * max(0, s) + knee * 0.2, 0, 0))
        if carry:
            # forearms level in front of the belly, where the stack rests
            arms = dict(upper_arm_l=(-45, 0, 0), upper_arm_r=(-45, 0, 0), lower_arm_l=(-45, 0, 0),
                        lower_arm_r=(-45, 0, 0))
        else:
            arms = dict(upper_arm_l=(arm * s, 0, 0), upper_arm_r=(-arm * s, 0, 0), lower_arm_l=(-elbow, 0, 0),
                        lower_arm_r=(-elbow, 0, 0))
        return stand(spine=(lean, 0, -4 * s), **legs, **arms)

    return [phase(1), phase(0), phase(-1), phase(0)]


# clip -> (length in frames, [(frame, pose, root offset)])
def clips():
    c = {}
    c["idle"] = (48, [(0, stand(), (0, 0, 0)),
                      (24, stand(spine=(2, 0, 0), head=(-3, 0, 0), upper_arm_l=(0, 4, 0), upper_arm_r=(0, -4, 0)),
                       (0, -0.01, 0)),
                      (48, stand(), (0, 0, 0))])

    def gait(n, swing, knee, arm, elbow, bob, lean, carry=False):
        poses = gait_poses(swing, knee, arm, elbow, lean, carry)
        q = n // 4
        keys = []
        for i, p in enumerate(poses + poses[:1]):
            keys.append((i * q, p, (0, bob if i % 2 == 1 else 0, 0)))
        return (n, keys)

    c["walk"] = gait(24, 28, 30, 22, 10, 0.03, 3)
    c["run"] = gait(16, 45, 70, 45, 70, 0.06, 12)
    c["carry"] = gait(16, 40, 60, 0, 0, 0.04, 3, carry=True)
    sit_root = (0, SIT_DROP, 0)
    arms_rest = dict(upper_arm_l=(-35, 0, 0), upper_arm_r=(-35, 0, 0), lower_arm_l=(-40, 0, 0), lower_arm_r=(-40, 0, 0))
    c["sit"] = (48, [(0, seated(**arms_rest), sit_root),
                     (24, seated(spine=(3, 0, 0), head=(-2, 0, 0), **arms_rest), (0, SIT_DROP - 0.008, 0)),
                     (48, seated(**arms_rest), sit_root)])
    bite = dict(arms_rest, upper_arm_r=(-55, 0, 10), lower_arm_r=(-110, 0, 0))
    c["eat"] = (24, [(0, seated(**arms_rest), sit_root),
                     (10, seated(spine=(6, 0, 0), head=(8, 0, 0), **bite), sit_root),
                     (14, seated(spine=(6, 0, 0), head=(4, 0, 0), **bite), sit_root),
                     (24, seated(**arms_rest), sit_root)])
    slump = dict(spine=(10, 0, 0), head=(35, 0, 0), upper_arm_l=(-8, 0, -6), upper_arm_r=(-8, 0, 6))
    c["sleep"] = (48, [(0, stand(**slump), (0, -0.02, 0)),
                       (24, stand(**dict(slump, head=(42, 0, 6), spine=(13, 0, 0))), (0, -0.04, 0)),
                       (48, stand(**slump), (0, -0.02, 0))])
    wheel = dict(upper_arm_l=(-60, 0, 0), upper_arm_r=(-60, 0, 0), lower_arm_l=(-25, 0, 0), lower_arm_r=(-25, 0, 0))
    c["drive"] = (24, [(0, seated(spine=(8, 0, 0), **wheel), sit_root),
                       (12, seated(spine=(8, 0, 4), **wheel), (0, SIT_DROP + 0.015, 0)),
                       (24, seated(spine=(8, 0, 0), **wheel), sit_root)])
    ear = dict(upper_arm_r=(-25, 0, -30), lower_arm_r=(-150, 0, 0))
    c["phone"] = (36, [(0, stand(head=(0, 0, 10), **ear), (0, 0, 0)),
                       (18, stand(head=(6, 0, 12), spine=(2, 0, 0), upper_arm_l=(-10, 0, 0), **ear), (0, -0.01, 0)),
                       (36, stand(head=(0, 0, 10), **ear), (0, 0, 0))])
    low = dict(upper_arm_l=(-55, 0, 0), upper_arm_r=(-55, 0, 0), lower_arm_l=(-20, 0, 0), lower_arm_r=(-20, 0, 0))
    high = dict(upper_arm_l=(-75, 0, 0), upper_arm_r=(-50, 0, 0), lower_arm_l=(-55, 0, 0), lower_arm_r=(-15, 0, 0))
    c["refill"] = (28, [(0, stand(spine=(8, 0, 0), **low), (0, 0, 0)),
                        (14, stand(spine=(10, 0, 0), head=(8, 0, 0), **high), (0, -0.01, 0)),
                        (28, stand(spine=(8, 0, 0), **low), (0, 0, 0))])
    return c


CLIP_ORDER = ["idle", "walk", "run", "carry", "sit", "eat", "sleep", "drive", "phone", "refill"]


def animate(rig):
    rig.animation_data_create()
    start = 1
    for name in CLIP_ORDER:
        length, keys = clips()[name]
        act = bpy.data.actions.new(name)
        rig.animation_data.action = act
        for frame, pose, root in keys:
            f = start + frame
            for j in JOINT_NAMES:
                pb = rig.pose.bones[j]
                pb.rotation_euler = [math.radians(a) for a in pose[j]]
                pb.keyframe_insert("rotation_euler", frame=f, group=j)
                if j == "root":
                    # Joint frame: y is up, z is back (the bone's local axes).
                    pb.location = (root[0], root[1], -root[2])
                    pb.keyframe_insert("location", frame=f, group=j)
        for fc in act.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "BEZIER"
                kp.handle_left_type = kp.handle_right_type = "AUTO_CLAMPED"
        track = rig.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, start, act)
        rig.animation_data.action = None
        start += length + 10
    for pb in rig.pose.bones:
        pb.rotation_euler = (0, 0, 0)
        pb.location = (0, 0, 0)


def build(name):
    lib.reset()
    look = LOOKS[name]
    rig = skeleton(name)
    mesh = body(name + "-body", look).build()
    mesh.parent = rig
    mod = mesh.modifiers.new("skin", "ARMATURE")
    mod.object = rig
    lib.empty("hand_socket", HAND_SOCKET[1], rig, HAND_SOCKET[0])
    lib.empty("stack_socket", STACK_SOCKET[1], rig, STACK_SOCKET[0])
    animate(rig)
    info = {"size": lib.dims([mesh]), "triangles": lib.triangles([mesh]), "joints": len(JOINTS),
            "clips": CLIP_ORDER, "morphs": []}
    lib.export(name, animations=True, skins=True)
    return info


NAMES = list(LOOKS)

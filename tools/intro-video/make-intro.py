#!/usr/bin/env python3
"""Makes the intro video (assets/video/intro.mp4) from a small scene of our own engine.

The scene (a pizza that pops up and turns on a checked tablecloth while the title
drops in and confetti flies) is written into a scratch copy of the assets folder; the
game renders one screenshot per video frame (`pizzeria --scene intro --headless
--screenshot F --at T`), and Debian's ffmpeg tool (`apt-get install ffmpeg`, needed
only here, not by the build) encodes the pictures as H.264 in MP4.

    tools/intro-video/make-intro.py build/release/game/pizzeria

The output is committed; the build never runs this.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
SECONDS = 5.0
FPS = 15
SIZE = (432, 936)  # the game's 9:19.5 screen, small enough for a light file


def vec(*a):
    return list(a)


def comp(t, fields=None):
    c = {"type": t}
    if fields:
        c["fields"] = fields
    return c


def obj(name, pos=(0, 0, 0), rot=None, comps=None, children=None, active=None, scale=None):
    o = {"name": name, "transform": {"position": vec(*pos)}}
    if rot:
        o["transform"]["rotation"] = vec(*rot)
    if scale:
        o["transform"]["scale"] = vec(*scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def mesh(shape, size, color, name, emission=None):
    material = {"name": name, "color": color}
    if emission:
        material["emission"] = emission
    return comp("MeshRenderer", {"shape": shape, "size": vec(*size), "material": material})


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def pizza():
    toppings = []
    for i in range(7):
        a = i * 2 * math.pi / 7 + 0.3
        r = 1.05 if i % 2 else 0.75
        toppings.append(obj("Pepperoni %d" % i, (r * math.cos(a), 0.3, r * math.sin(a)),
                            comps=[mesh("Cylinder", (0.62, 0.06, 0.62), "#9B2C2C", "pepperoni")]))
    for i in range(5):
        a = i * 2 * math.pi / 5
        toppings.append(obj("Basil %d" % i, (0.45 * math.cos(a) + 0.1, 0.32, 0.45 * math.sin(a)),
                            comps=[mesh("Sphere", (0.26, 0.08, 0.18), "#38A169", "basil")]))
    controller = {
        "states": [{"name": "Show", "clip": "show"}],
        "clips": [{"name": "show", "length": SECONDS, "curves": [
            {"path": "", "property": "localScale",
             "keys": keys((0, [0.05, 0.05, 0.05]), (0.7, [1.15, 1.15, 1.15]), (0.95, [1, 1, 1]))},
            {"path": "", "property": "localEulerAngles", "keys": keys((0, [0, -40, 0]), (SECONDS, [0, 320, 0]))},
            {"path": "", "property": "localPosition", "keys": keys((0, [0, 0, 0]), (2.2, [0, 0, 0]), (3.2, [0, 0, -0.8]))},
        ]}],
    }
    return obj("Pizza", comps=[comp("Animator", {"controller": controller})], children=[
        obj("Crust", comps=[mesh("Cylinder", (3.8, 0.3, 3.8), "#F6AD55", "crust")]),
        obj("Sauce", (0, 0.05, 0), comps=[mesh("Cylinder", (3.4, 0.3, 3.4), "#E53E3E", "sauce")]),
        obj("Cheese", (0, 0.1, 0), comps=[mesh("Cylinder", (3.1, 0.32, 3.1), "#F6E05E", "cheese")]),
        *toppings,
    ])


def title():
    controller = {
        "states": [{"name": "Drop", "clip": "drop"}],
        "clips": [{"name": "drop", "length": SECONDS, "curves": [
            {"path": "", "property": "localPosition",
             "keys": keys((0, [0, 9, 2.5]), (1.6, [0, 9, 2.5]), (2.3, [0, 2.2, 2.5]), (2.5, [0, 2.6, 2.5]), (2.7, [0, 2.4, 2.5]))},
        ]}],
    }
    return obj("Title", (0, 9, 2.5), rot=(45, 0, 0), comps=[
        comp("TextMesh", {"text": "PIZZERIA", "size": 1.2, "color": "#F6E05E", "alignment": "Center"}),
        comp("Animator", {"controller": controller})])


def confetti(name, pos, color):
    return obj(name, pos, active=False, comps=[comp("ParticleSystem", {
        "duration": 2.5, "looping": False, "playOnAwake": True,
        "startLifetime": [1.2, 2.0], "startSpeed": [4, 7], "startSize": [0.15, 0.3],
        "startColor": color, "colorOverLifetime": True, "endColor": "#FFFFFF00",
        "gravityModifier": 0.8, "maxParticles": 120, "randomSeed": 7,
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 90}]},
        "shape": {"type": "Hemisphere", "radius": 0.5},
    })])


def scene():
    cloth = [obj("Cloth %d %d" % (x, z), (x * 2 - 7, -0.2, z * 2 - 5),
                 comps=[mesh("Box", (2, 0.2, 2), "#F7FAFC" if (x + z) % 2 else "#C53030", "cloth")])
             for x in range(8) for z in range(9)]
    party = {
        "states": [{"name": "Wait", "clip": "wait"}],
        "clips": [{"name": "wait", "length": SECONDS, "curves": [
            {"path": "Left", "property": "active", "keys": keys((0, 0), (2.4, 1))},
            {"path": "Right", "property": "active", "keys": keys((0, 0), (2.4, 1))},
        ]}],
    }
    return {"name": "intro", "objects": [
        obj("Main Camera", (0, 9, -9), rot=(45, 0, 0), comps=[comp("Camera", {
            "orthographicSize": 4.6, "nearClipPlane": 0.3, "farClipPlane": 60, "clearFlags": "SolidColor",
            "backgroundColor": "#C53030"})]),
        obj("Tablecloth", children=cloth),
        pizza(),
        title(),
        obj("Party", comps=[comp("Animator", {"controller": party})], children=[
            confetti("Left", (-2.5, 0.5, 0), "#F6E05E"), confetti("Right", (2.5, 0.5, 0), "#68D391")]),
    ]}


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/game/pizzeria")
    out = os.path.join(ASSETS, "video", "intro.mp4")
    with tempfile.TemporaryDirectory() as work:
        assets = os.path.join(work, "assets")
        os.makedirs(os.path.join(assets, "scenes"))
        for name in os.listdir(ASSETS):
            if name not in ("scenes", "video"):
                os.symlink(os.path.join(ASSETS, name), os.path.join(assets, name))
        with open(os.path.join(assets, "scenes", "intro.json"), "w") as f:
            json.dump(scene(), f)
        frames = int(SECONDS * FPS)

        def shoot(i):
            data = os.path.join(work, "data-%d" % i)
            picture = os.path.join(work, "frame-%03d.png" % i)
            t = i / FPS
            subprocess.run([game, "--assets", assets, "--data-dir", data, "--scene", "intro", "--headless", "--fast",
                            "--seconds", "%.4f" % (t + 0.05), "--screenshot", picture, "--at", "%.4f" % t],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        with ThreadPoolExecutor(max_workers=4) as pool:
            list(pool.map(shoot, range(frames)))
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-framerate", str(FPS), "-i", os.path.join(work, "frame-%03d.png"),
                        "-vf", "scale=%d:%d:flags=lanczos,format=yuv420p" % SIZE, "-c:v", "libx264", "-preset", "slow",
                        "-crf", "26", "-movflags", "+faststart", "-an", out], check=True)
    print("%s: %d bytes, %d frames" % (out, os.path.getsize(out), frames))


if __name__ == "__main__":
    main()

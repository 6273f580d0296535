#!/usr/bin/env bash
# A scripted finger walks the owner through the shipped first shop (desk, kitchen and
# first table bought, 200 coins) and stops it where the floor marks of the cash desk's
# pad, the desk spot and the bin are drawn: the feet just outside each mark, the ring
# under them over its edge. Each works there: the pad takes its 60 coins, the desk sells
# the pizzas carried from the oven, the bin takes the trash picked up at the table. Each
# mark covers exactly its trigger's footprint.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$2
here="$(cd "$(dirname "$0")" && pwd)"
save_name=1923791e-3b5f-131ee-be56-0242ac120002.json

run() {  # run DATA ARGS...
  local data=$1
  shift
  SDL_AUDIODRIVER=dummy "$pizzeria" --headless --fast --seed 3 --assets "$assets" --scene level-1 \
    --data-dir "$data" "$@" >"$work/log" 2>&1 || fail "the run exited $?: $(cat "$work/log")"
}
run "$work/fresh" --seconds 0.1
[ -s "$work/fresh/$save_name" ] || fail "no save file was written: $(cat "$work/log")"
python3 - "$work/fresh/$save_name" <<'PY' || exit 1
import json, sys
game = json.load(open(sys.argv[1]))
shop = game["levels"]["level-1"]
for alias in ("mainDoor", "cashRegister", "own-1", "table-1"):
    shop["UpgradableObjects"][alias]["level"] = 1
shop["levelProgress"], shop["PhaseProgress"] = 17, 0
game["playerMoney"] = 200
json.dump(game, open(sys.argv[1], "w"))
PY
python3 "$here/marks_walk.py" "$work/walk.txt" >"$work/stops" || fail "the walk was not written"
# One run up to each stop: the pad, the oven, the desk, the trash spot, the bin.
i=0
while read -r at x z; do
  i=$((i + 1))
  rm -rf "$work/data"
  cp -r "$work/fresh" "$work/data"
  run "$work/data" --seconds "$at" --input "$work/walk.txt" --dump "$work/stop$i.json" --at "$at"
  cp "$work/data/$save_name" "$work/save$i.json"
done <"$work/stops"

PYTHONPATH="$here" python3 - "$work" <<'PY' || exit 1
import json, math, sys
import scene_dump

work = sys.argv[1]
stops = [scene_dump.load("%s/stop%d.json" % (work, i)) for i in range(1, 6)]
saves = [json.load(open("%s/save%d.json" % (work, i))) for i in range(1, 6)]


def placed(dump, name, under=None):
    """The object, its world position (x, z) and scale (x, z); shop objects stand unturned."""
    def walk(o, x, z, sx, sz, inside):
        t = o.get("transform", {})
        px, _, pz = t.get("position", [0, 0, 0])
        kx, _, kz = t.get("scale", [1, 1, 1])
        x, z, inside = x + px * sx, z + pz * sz, inside or o["name"] == under
        sx, sz = sx * kx, sz * kz
        if o["name"] == name and (under is None or inside):
            return o, (x, z), (sx, sz)
        for c in o.get("children", []):
            found = walk(c, x, z, sx, sz, inside)
            if found:
                return found
    for scene in dump["scenes"]:
        for root in scene["objects"]:
            found = walk(root, 0, 0, 1, 1, False)
            if found:
                return found
    sys.exit("FAIL: no %s in the dump" % name)


def footprint(o, at, scale, kind):
    """The mark (or the trigger) of the object as (centre x, centre z, half x, half z, round)."""
    f = scene_dump.fields(o, kind)
    cx, _, cz = f.get("center", [0, 0, 0])
    x, z = at[0] + cx * scale[0], at[1] + cz * scale[1]
    if kind == "CapsuleCollider":
        return (x, z, f["radius"] * scale[0], f["radius"] * scale[1], True)
    sx, _, sz = f["size"]
    return (x, z, sx * scale[0] / 2, sz * scale[1] / 2, f.get("shape") == "Disc")


def distance(p, mark):
    x, z, hx, hz, rounded = mark
    if rounded:
        return max(0.0, math.hypot(p[0] - x, p[1] - z) - hx)
    dx, dz = max(0.0, abs(p[0] - x) - hx), max(0.0, abs(p[1] - z) - hz)
    return math.hypot(dx, dz)


def carried(dump):
    return [e["StackObjectHandler"].split("/")[-1].split("@")[0]
            for e in scene_dump.fields(scene_dump.find(dump, "Player"), "MainCharacter")["_carryingObjectsList"]]


radius = scene_dump.fields(scene_dump.find(stops[0], "Player"), "CharacterMotion")["radius"]
ring, _, ring_scale = placed(stops[0], "Feet Ring")
ring_size = scene_dump.fields(ring, "MeshRenderer")["size"]
if abs(ring_size[0] * ring_scale[0] / 2 - radius) > 1e-3:
    sys.exit("FAIL: the ring under the owner (%s) is not the body's radius %s" % (ring_size, radius))

# (stop, what, mark's object, its parent, the trigger's object and kind)
checks = [(0, "pad", "Pad cashRegister", None, "Pad cashRegister", "BoxCollider"),
          (2, "desk", "Desk", "Cash Register", "Cash Register", "CapsuleCollider"),
          (4, "bin", "Trash Zone", "Trash Bin", "Trash Zone", "BoxCollider")]
for stop, what, mark_name, under, trigger_name, kind in checks:
    dump = stops[stop]
    mark_obj, mark_at, mark_scale = placed(dump, mark_name, under)
    if what == "desk":  # the attended desk's mark grows by a fifth; at rest it is the trigger's
        mark_scale = (mark_scale[0] / 1.2, mark_scale[1] / 1.2)
    trig_obj, trig_at, trig_scale = placed(dump, trigger_name, under)
    mark = footprint(mark_obj, mark_at, mark_scale, "MeshRenderer")
    trigger = footprint(trig_obj, trig_at, trig_scale, kind)
    if any(abs(a - b) > 1e-3 for a, b in zip(mark[:4], trigger[:4])) or mark[4] != trigger[4]:
        sys.exit("FAIL: the %s's mark %s is not its trigger's footprint %s" % (what, mark, trigger))
    _, feet, _ = placed(dump, "Player")
    gap = distance(feet, mark)
    print("%s: feet at (%.2f, %.2f), %.2f outside the mark (ring %.2f)" % (what, feet[0], feet[1], gap, radius))
    if not 0 < gap < radius:
        sys.exit("FAIL: the owner does not stand with the ring over the %s's mark's edge" % what)

coins = saves[0]["playerMoney"]
record = saves[0]["levels"]["level-1"]["UpgradableObjects"]["cashRegister"]
print("pad: %d coins left, record %s" % (coins, record))
if coins != 140 or record != {"level": 2, "paidCost": 0}:
    sys.exit("FAIL: the pad did not take its 60 coins")
if carried(stops[1]) != ["Pizza"] * 4:
    sys.exit("FAIL: the owner did not pick four pizzas up at the oven: %s" % carried(stops[1]))
register = scene_dump.fields(scene_dump.find(stops[2], "Cash Register"), "CashRegisterController")
print("desk: owner on the desk %s, %d sold, carrying %s" % (register["_isPlayerOnDesk"], register["_saledCount"],
                                                           carried(stops[2])))
if not register["_isPlayerOnDesk"] or register["_saledCount"] < 1 or carried(stops[2]):
    sys.exit("FAIL: the desk did not sell the pizzas")
if not carried(stops[3]) or set(carried(stops[3])) != {"Trash"}:
    sys.exit("FAIL: the owner picked no trash up at the table: %s" % carried(stops[3]))
print("bin: carrying %s after carrying %s" % (carried(stops[4]), carried(stops[3])))
if carried(stops[4]):
    sys.exit("FAIL: the bin did not take the trash")
if saves[4]["playerMoney"] < 140:
    sys.exit("FAIL: coins went into a pad on the way (%d left)" % saves[4]["playerMoney"])
PY

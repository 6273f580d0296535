"""The scripted walk of the floor-mark check: waypoints on the first shop's floor become a
finger's timed moves. The joystick steers by direction only, so a leg of length L at the
owner's pace takes L / pace seconds.
Usage: marks_walk.py OUT_FILE"""
import math
import sys

PACE = 1.7  # units a second at the speed feature's level 0
START = (0.0, 3.0)
# (x, z) to walk to, then seconds to stand there. Each stop leaves the owner's feet just
# outside a mark, the ring over its edge.
LEGS = [
    ((1.5, 6.9), 10.0),    # the cash desk's pad (x 0.6..2.4, z 7.1..8.9)
    ((1.9, 9.5), 0.0),
    ((1.9, 12.6), 0.0),
    ((-1.5, 15.95), 7.0),  # the oven's pick-up (z from 16.2)
    ((0.0, 13.1), 30.0),   # the desk spot (a circle of 0.6 around z 12.3)
    ((-4.95, 13.0), 0.0),
    ((-4.95, 11.5), 25.0),  # the table's trash spot (z up to 11.3)
    ((-4.95, 14.8), 4.0),  # the bin (z from 15.0)
]
START_AT = 6.0  # after the camera's first look at the shop


def script():
    lines = ["screen 1080 1920"]
    t, (x, z) = START_AT, START
    stops = []
    for (nx, nz), hold in LEGS:
        dx, dz = nx - x, nz - z
        length = math.hypot(dx, dz)
        lines.append("%.3f down 540 700" % t)
        # The move lands a frame after the touch, where the walk starts.
        t += 1 / 60
        lines.append("%.3f move %.1f %.1f" % (t, 540 + 200 * dx / length, 700 + 200 * dz / length))
        t += length / PACE
        lines.append("%.3f up 540 700" % t)
        t += 0.05 + hold
        x, z = nx, nz
        if hold:
            stops.append((t - hold / 2, nx, nz))
    return lines, stops


if __name__ == "__main__":
    lines, stops = script()
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(lines) + "\n")
    for at, x, z in stops:
        print("%.2f %.2f %.2f" % (at, x, z))

#!/usr/bin/env python3
"""Runs every shop script into a scratch folder and compares what it writes with the
shipped assets byte for byte: a hand edit of a generated file, or a generator change
not re-run, fails here. Exit status 1 names the files that differ."""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def main():
    scripts = sorted(glob.glob(os.path.join(HERE, "level-*.py")))
    if not scripts:
        print("no shop scripts in " + HERE)
        return 1
    differ = []
    with tempfile.TemporaryDirectory(prefix="shop-generator-") as out:
        for script in scripts:
            subprocess.run([sys.executable, script, out], check=True)
        written = sorted(os.path.relpath(os.path.join(d, f), out) for d, _, fs in os.walk(out) for f in fs)
        for rel in written:
            shipped = os.path.join(ASSETS, rel)
            if not os.path.exists(shipped):
                differ.append(rel + " (not shipped)")
            elif not filecmp.cmp(os.path.join(out, rel), shipped, shallow=False):
                differ.append(rel)
    for rel in differ:
        print("assets/%s differs from what tools/shop-generator writes" % rel)
    if differ:
        print("re-run the shop scripts (python3 tools/shop-generator/level-N.py) and commit what they write")
        return 1
    print("%d generated files match the shipped assets" % len(written))
    return 0


if __name__ == "__main__":
    sys.exit(main())

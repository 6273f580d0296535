#!/usr/bin/env bash
# Every scene and template shipped with the game reads without an error.
# $1: the pizzeria executable, $2: the shipped assets folder, $3: the build folder.
set -u
assets=$2
checker="$3/tools/scene-check/pizzeria-scene-check"
"$checker" "$assets" || { echo "FAIL: the shipped assets have scene errors (above)" >&2; exit 1; }
"$checker" --types >/dev/null || { echo "FAIL: the checker cannot list the component types" >&2; exit 1; }
echo "shipped scenes: ok"

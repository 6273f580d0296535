#!/usr/bin/env bash
# The engine's folders depend downwards only: on the tree, the folder graph has no
# cycle and every include keeps to the layer table; on a copy with one bad include,
# the layer check names the file and the folder graph reports the loop.
# $1: the source folder.
set -u
src=$1
deps="$src/tools/engine-deps/engine-deps.py"
layers="$src/cmake/EngineLayers.cmake"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$deps" --root "$src/engine" >"$work/graph" 2>&1 || fail "the engine's folders include one another: $(cat "$work/graph")"
grep -qx "no cycle" "$work/graph" || fail "no verdict: $(cat "$work/graph")"
grep -qx "core -> routine" "$work/graph" || fail "the graph lost core -> routine: $(cat "$work/graph")"
cmake -DENGINE_DIR="$src/engine" -P "$layers" >"$work/out" 2>&1 || fail "the layer check refused the tree: $(cat "$work/out")"

# file to change | include added | what the layer check says | whether it closes a loop
cases=(
  "core/Log.cpp|engine/ui/Canvas.h|engine/core/Log.cpp includes engine/ui/Canvas.h: core may include only routine|loop"
  "routine/RoutineScheduler.cpp|engine/core/Log.h|routine may include no other engine folder|loop"
  "device/DeviceFacts.h|engine/platform/Window.h|device may include only core|loop"
  "render/Camera.cpp|engine/platform/Window.h|engine/render/Camera.cpp includes engine/platform/Window.h|loop"
  "scene/SceneWriter.cpp|engine/audio/AudioSystem.h|scene may include only core storage|loop"
  "anim/Animator.cpp|game/level/LevelManager.h|includes a game header|none"
  "audio/AudioSystem.cpp|engine/nav/NavigationWorld.h|audio may include only core scene|none"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file header message loop <<<"$entry"
  rm -rf "$work/engine"
  cp -r "$src/engine" "$work/engine"
  printf '#include "%s"\n' "$header" >>"$work/engine/$file"
  cmake -DENGINE_DIR="$work/engine" -P "$layers" >"$work/out" 2>&1 && fail "the layer check let $file include $header"
  grep -qF "$message" "$work/out" || fail "the layer check did not say \"$message\": $(cat "$work/out")"
  python3 "$deps" --root "$work/engine" >"$work/graph" 2>&1
  status=$?
  if [ "$loop" = loop ]; then
    [ "$status" -eq 1 ] || fail "no cycle reported once $file includes $header: $(cat "$work/graph")"
    grep -q "^cycle: " "$work/graph" || fail "the cycle is not named: $(cat "$work/graph")"
    grep -qF "$file:" "$work/graph" || fail "the cycle does not name $file: $(cat "$work/graph")"
  else
    [ "$status" -eq 0 ] || fail "a cycle reported where there is none ($file, $header): $(cat "$work/graph")"
  fi
done

# A new folder must take its place in the table.
rm -rf "$work/engine"
cp -r "$src/engine" "$work/engine"
mkdir "$work/engine/haptics"
printf '#pragma once\n' >"$work/engine/haptics/Pulse.h"
cmake -DENGINE_DIR="$work/engine" -P "$layers" >"$work/out" 2>&1 && fail "a folder outside the table was accepted"
grep -qF "engine/haptics is not in the layer table" "$work/out" || fail "the new folder is not named: $(cat "$work/out")"
echo "engine layers: ok"

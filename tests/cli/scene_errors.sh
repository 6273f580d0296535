#!/usr/bin/env bash
# Scene files: a copy of a test assets folder runs and checks clean, its inspector dump
# reads back as a scene, and one value of the wrong type stops both the game and the
# checker with a message naming the file and the JSON pointer.
# $1: the pizzeria executable, $2: the shipped assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
build=$3
tests=$(cd "$(dirname "$0")/.." && pwd)
checker="$build/tools/scene-check/pizzeria-scene-check"
run() { "$pizzeria" --assets "$work/assets" --data-dir "$work/data" --headless --fast --seconds 1 "$@"; }

cp -r "$tests/assets/scene-cli" "$work/assets"

run --scene cli-shop --dump "$work/dump.json" --at 0.5 >/dev/null 2>"$work/err" ||
  fail "the valid scene did not run: $(cat "$work/err")"
"$checker" "$work/assets" >"$work/out" 2>&1 || fail "the checker refused the valid copy: $(cat "$work/out")"

# The dump's scene entry is itself a scene file.
jq -e '.scenes[] | select(.name == "cli-shop") | .objects[0].children[2].active == false' "$work/dump.json" >/dev/null ||
  fail "the dump has no inactive Storage in cli-shop: $(head -c 400 "$work/dump.json")"
jq '.scenes[] | select(.name == "cli-shop")' "$work/dump.json" >"$work/assets/scenes/from-dump.json"
run --scene from-dump >/dev/null 2>"$work/err" || fail "the dumped scene did not load: $(cat "$work/err")"

# One value of the wrong type.
jq '.objects[0].children[1].transform.position = "here"' "$tests/assets/scene-cli/scenes/cli-shop.json" \
  >"$work/assets/scenes/cli-shop.json"
pointer="/objects/0/children/1/transform/position"

run --scene cli-shop >"$work/out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the game ran a scene with a value of the wrong type"
grep -q "scenes/cli-shop.json: $pointer: expected an array of 3 numbers" "$work/out" ||
  fail "the game did not name the file and the pointer: $(cat "$work/out")"

"$checker" "$work/assets" >"$work/out" 2>&1 && fail "the checker accepted a value of the wrong type"
grep -q "scenes/cli-shop.json: $pointer: expected an array of 3 numbers" "$work/out" ||
  fail "the checker did not name the file and the pointer: $(cat "$work/out")"

# A scene that does not exist is refused as well.
run --scene no-such-scene >"$work/out" 2>&1 && fail "a missing scene was accepted"
grep -q "scenes/no-such-scene.json: no such file" "$work/out" || fail "a missing scene was not named: $(cat "$work/out")"
echo "scene errors: ok"

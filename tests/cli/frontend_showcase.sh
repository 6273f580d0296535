#!/usr/bin/env bash
# The front end draws: the showcase scene (meshes, particles, a slider, 3D text and labels in
# Arabic, Hebrew, Japanese and Thai) is rendered on SDL's offscreen driver, once as a headless
# screenshot and once through the game's window, and the pictures are checked: the right size,
# not blank, ink in every label's band, right-to-left labels on the right.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
assets=$2
checker=$3/tools/shot-check/pizzeria-shot-check

[ -x "$checker" ] || fail "the screenshot checker $checker is not built"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A few rasteriser threads keep the software renderer steady on a busy build machine.
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}

# The labels' bands at 540 x 1170 (the canvas is 1080 units wide, half a pixel a unit).
bands=(--region arabic 30 745 480 70 right --region hebrew 30 820 480 70 right
       --region japanese 30 895 480 70 left --region thai 30 970 480 80 left
       --region coins 80 20 140 60 --region slider 280 30 230 50)

check() {
  local picture=$1 label=$2
  [ -s "$picture" ] || fail "$label wrote no screenshot: $(cat "$work/err")"
  "$checker" "$picture" --size 540 1170 "${bands[@]}" >"$work/check" || fail "$label: $(cat "$work/check")"
}

"$pizzeria" --assets "$assets" --data-dir "$work/data" --scene showcase --headless --fast --seconds 2 \
  --screenshot "$work/headless.png" --at 1.5 >/dev/null 2>"$work/err" ||
  fail "the headless showcase run exited $?: $(cat "$work/err")"
check "$work/headless.png" "the headless run"

# Without --headless the game opens its window (hidden nowhere: the offscreen driver has no
# display) and a sound device (the dummy driver), and still stops cleanly.
"$pizzeria" --assets "$assets" --data-dir "$work/data" --scene showcase --fast --seconds 2 \
  --screenshot "$work/window.png" --at 1.5 >/dev/null 2>"$work/err" ||
  fail "the windowed showcase run exited $?: $(cat "$work/err")"
check "$work/window.png" "the windowed run"

# An unwritable screenshot path is a failure, not a silent success.
if "$pizzeria" --assets "$assets" --data-dir "$work/data" --scene showcase --headless --fast --seconds 1 \
  --screenshot "$work/missing/folder/shot.png" --at 0.5 >/dev/null 2>"$work/err"; then
  fail "a screenshot into a missing folder was reported as written"
fi
echo "front end showcase: ok"

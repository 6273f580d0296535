#!/usr/bin/env bash
# Takes the gallery of the first shop headless: start, first sale, the celebration, a
# busy minute 20, the drive-through, the upgrade rooms, and the start in Arabic and
# Japanese. Every picture comes from the release binary on the shipped assets, with a
# fixed seed, so two runs give the same pictures.
#
#   tools/gallery/gallery.sh [OUT_DIR]        (default: build/gallery)
#
# PIZZERIA=path/to/pizzeria skips the release build.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build/gallery}" && cd "${1:-$root/build/gallery}" && pwd)"
seed=3

if [ -z "${PIZZERIA:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j6 --target pizzeria >/dev/null)
  PIZZERIA="$root/build/release/game/pizzeria"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
save_name="1923791e-3b5f-131ee-be56-0242ac120002.json"

# play DATA_NAME ARGS...: the first shop, headless, on its own data folder.
play() {
  local data="$work/$1"
  shift
  SDL_AUDIODRIVER=dummy "$PIZZERIA" --headless --fast --seed "$seed" --scene level-1 \
    --data-dir "$data" "$@" >>"$work/log" 2>&1 || {
    echo "the run exited $?:" >&2
    tail -20 "$work/log" >&2
    exit 1
  }
}
# shot NAME DATA_NAME AT ARGS...: one picture at game time AT.
shot() {
  local name=$1 data=$2 at=$3
  shift 3
  play "$data" --seconds "$at" --screenshot "$out/$name.png" --at "$at" "$@"
  echo "$out/$name.png"
}
# fresh DATA_NAME [STAGE]: a new save, prepared for STAGE if one is given.
fresh() {
  play "$1" --seconds 0.1 --lang en
  [ -z "${2:-}" ] || python3 "$here/prepare_save.py" "$work/$1/$save_name" "$2"
}

# A new game: the owner by the door, the gift money beside it, the first guidance.
fresh start
shot 01-start start 10 --lang en

# The bot plays a new game: the first door bought is celebrated (the confetti shows
# from about 3.8 s and rains over the whole view by 4.6 s), and the first walk-in sale
# is made around 44 s.
fresh celebration
shot 02-celebration celebration 4.8 --lang en --autoplay
fresh first-sale
shot 03-first-sale first-sale 45 --lang en --autoplay

# Twenty minutes of the bot without drawing, then the same shop entered again and
# played for half a minute, so that the queues and tables have filled.
fresh minute-20
play minute-20 --lang en --autoplay --seconds 1200
shot 04-minute-20 minute-20 30 --lang en --autoplay

# The packing table stands: the bot fills it and sells boxes to the cars.
fresh drive-through drive-through
shot 05-drive-through drive-through 40 --lang en --autoplay

# Both upgrade rooms open: the owner walks up to them from the door.
fresh rooms rooms
shot 06-rooms rooms 7 --lang en --input "$here/walk-to-player-room.txt"

# The same start in Arabic and Japanese, then their settings modal.
for lang in ar ja; do
  fresh "start-$lang"
  shot "07-start-$lang" "start-$lang" 10 --lang "$lang"
  shot "08-settings-$lang" "start-$lang" 3 --lang "$lang" --input "$here/open-settings.txt"
done

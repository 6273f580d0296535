# Shared by the pad checks (sourced, not a check of its own): a first short run writes
# a fresh save, the player gets 1,000 coins, then a scripted finger walks the character
# onto the pad. Leaves the save file at $save and the scene dump at $work/dump.json.
# Needs $pizzeria, $assets, $work and fail; $1: the scene.
walk_onto_pad() {
  local scene=$1
  save="$work/data/1923791e-3b5f-131ee-be56-0242ac120002.json"
  run_pad_scene() {
    "$pizzeria" --headless --fast --assets "$assets" --scene "$scene" --data-dir "$work/data" "$@" \
      >"$work/log" 2>&1 || fail "the run exited $?: $(cat "$work/log")"
  }
  run_pad_scene --seconds 0.1
  [ -s "$save" ] || fail "no save file was written: $(cat "$work/log")"
  python3 - "$save" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
data["playerMoney"] = 1000
json.dump(data, open(sys.argv[1], "w"), separators=(",", ":"))
PY
  run_pad_scene --seconds 6.5 --input "$assets/walk-onto-pad.txt" --dump "$work/dump.json" --at 6
  [ -s "$work/dump.json" ] || fail "no dump was written: $(cat "$work/log")"
}

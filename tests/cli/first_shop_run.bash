# Shared by the level-progress checks (sourced, not a check of its own): `run ARGS`
# plays the first shop headless in English on the data folder $work/data, and a first
# short run writes a fresh save file at $save for the check to change.
# Needs $pizzeria, $assets, $work and fail.
save="$work/data/1923791e-3b5f-131ee-be56-0242ac120002.json"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../assets/level-progress" && pwd)"
run() {
  SDL_AUDIODRIVER=dummy "$pizzeria" --headless --fast --assets "$assets" --scene level-1 --lang en \
    --data-dir "$work/data" "$@" >"$work/log" 2>&1 || fail "the run exited $?: $(cat "$work/log")"
}
run --seconds 0.1
[ -s "$save" ] || fail "no save file was written: $(cat "$work/log")"

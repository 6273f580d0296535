#!/usr/bin/env bash
# Hostile files in the data folder: the game starts anyway, sets each one aside and
# plays on a good save; a pipe in the save's place neither blocks the boot nor
# keeps SIGTERM from stopping the game within a second.
# $1: the pizzeria executable, $2: the shipped assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
save=1923791e-3b5f-131ee-be56-0242ac120002.json

# case name | what to put in the save's (or the preferences') place
cases=(
  "huge-number|printf '{\"dataVersion\":20,\"playerMoney\":1e400}' >\"\$dir/$save\""
  "deep-nesting|python3 -c 'print(\"[\"*100000)' >\"\$dir/$save\""
  "save-pipe|mkfifo \"\$dir/$save\""
  "save-folder|mkdir \"\$dir/$save\""
  "save-dangling-link|ln -s \"\$dir/gone\" \"\$dir/$save\""
  "preferences-pipe|mkfifo \"\$dir/preferences.sqlite3\""
)
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  dir="$work/$name"
  mkdir -p "$dir"
  eval "${entry#*|}"
  timeout 60 "$pizzeria" --headless --fast --seconds 2 --scene level-1 --data-dir "$dir" >"$work/$name.log" 2>&1 ||
    fail "$name: the run exited $?: $(tail -5 "$work/$name.log")"
  [ -f "$dir/$save" ] && [ ! -L "$dir/$save" ] || fail "$name: no regular save file afterwards"
  python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$dir/$save" || fail "$name: the save does not parse"
  ls "$dir" | grep -q '\.damaged-' || fail "$name: nothing was set aside: $(ls "$dir")"
  grep -q 'damaged' "$work/$name.log" || fail "$name: no message names the damage"
done

# Values that parse but are absurd: a phase near the int limit is read as the last
# phase (the boot used to count towards it for ever), a date far off is held in range.
dir="$work/absurd"
mkdir -p "$dir"
"$pizzeria" --headless --fast --seconds 1 --scene level-1 --data-dir "$dir" >"$work/absurd.log" 2>&1 ||
  fail "the first run for the absurd values exited $?"
python3 - "$dir/$save" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
shop = save["levels"]["level-1"]
shop["levelProgress"] = 2147483647
shop["UpdatedDate"] = "0001-01-01T00:00:00+00:00"
json.dump(save, open(sys.argv[1], "w"))
PY
timeout 60 "$pizzeria" --headless --fast --seconds 2 --scene level-1 --data-dir "$dir" >"$work/absurd.log" 2>&1 ||
  fail "absurd values: the run exited $?: $(tail -5 "$work/absurd.log")"
grep -q "past its last phase" "$work/absurd.log" || fail "absurd values: no word of the phase: $(tail -5 "$work/absurd.log")"
! ls "$dir" | grep -q '\.damaged-' || fail "absurd values: the save was set aside"

# SIGTERM stops a game that found a pipe in place of its save.
dir="$work/term"
mkdir -p "$dir"
mkfifo "$dir/$save"
"$pizzeria" --headless --scene level-1 --data-dir "$dir" >"$work/term.log" 2>&1 &
game=$!
sleep 3
kill -TERM "$game"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  kill -KILL "$game"
  fail "the game was still running a second after SIGTERM"
fi
echo "all hostile data folders started and were set aside; SIGTERM stopped the game"

#!/usr/bin/env bash
# The data folder refuses writes while the bot plays (it is removed, made read-only,
# or its disk fills up) and recovers a few seconds later: the game plays on from
# memory, tells the player once, and the save holds the coins of the end of the run.
# The read-only and full-disk cases need a mount namespace of their own (root).
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
save=1923791e-3b5f-131ee-be56-0242ac120002.json
export pizzeria save

coins_in() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["playerMoney"])' "$1"; }
final_coins() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["coins"][-1]["coins"])' "$1"; }

# case name | the fault, started 3 s into an 11 s run, and its end 3 s later
# (run inside "unshare -m" when the name says so). $dir is the data folder.
cases=(
  # rm fails with "not empty" when the game writes a file into the folder meanwhile.
  "vanished|for try in 1 2 3 4 5 6 7 8 9 10; do rm -rf \"\$dir\" 2>/dev/null && break; done|true"
  "read-only,ns|mount --bind \"\$dir\" \"\$dir\" && mount -o remount,bind,ro \"\$dir\"|mount -o remount,bind,rw \"\$dir\""
  "full-disk,ns|dd if=/dev/zero of=\"\$dir/filler\" bs=4k 2>/dev/null; sync|rm -f \"\$dir/filler\""
)
can_unshare=0
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null && can_unshare=1

for entry in "${cases[@]}"; do
  name=${entry%%|*}
  rest=${entry#*|}
  start=${rest%%|*}
  stop=${rest#*|}
  dir="$work/${name%%,*}/data"
  mkdir -p "$dir"
  log="$work/${name%%,*}.log"
  report="$work/${name%%,*}.json"
  if [[ $name == *,ns ]]; then
    if [ $can_unshare = 0 ]; then
      echo "skipped $name: needs root and a mount namespace"
      continue
    fi
    runner=(unshare -m bash -c)
  else
    runner=(bash -c)
  fi
  script="
    set -u
    dir='$dir'
    if [[ '$name' == full-disk* ]]; then mount -t tmpfs -o size=512k tmpfs \"\$dir\" || exit 3; fi
    \"\$pizzeria\" --headless --seed 1 --seconds 11 --scene level-1 --autoplay --data-dir \"\$dir\" \
      --report '$report' >'$log' 2>&1 &
    game=\$!
    sleep 3
    $start
    sleep 3
    $stop
    wait \$game
    status=\$?
    cp \"\$dir/\$save\" '$work/${name%%,*}.save' 2>/dev/null
    exit \$status"
  "${runner[@]}" "$script" || fail "$name: the run exited $?: $(tail -5 "$log")"
  grep -q 'could be written again\|it was made again' "$log" || fail "$name: the save never recovered: $(grep -i save "$log" | tail -5)"
  [ -f "$work/${name%%,*}.save" ] || fail "$name: no save file at the end"
  saved=$(coins_in "$work/${name%%,*}.save") || fail "$name: the save does not parse"
  played=$(final_coins "$report") || fail "$name: no report"
  [ "$saved" = "$played" ] || fail "$name: the save holds $saved coins, the run ended with $played"
  if [[ $name != vanished ]]; then
    [ "$(grep -c 'The player is told that progress cannot be saved' "$log")" = 1 ] ||
      fail "$name: the player should have been told once: $(grep -i 'save' "$log" | tail -5)"
  fi
  echo "$name: the save holds the $saved coins of the end of the run"
done

#!/usr/bin/env bash
# Kills two game minutes of autoplay with SIGKILL at eight moments of its save writes
# (on entering a rename or link of the save, or just after), spread over the run:
# each kill leaves a save file that reads whole, the next start finds nothing
# damaged, and coins are never taken without their purchase. The full sweep (every
# write of ten minutes) is tools/soak/kill_sweep.sh without arguments.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
here=$(cd "$(dirname "$0")" && pwd)
PIZZERIA=$1 SWEEP_DIR="$work" bash "$here/../../tools/soak/kill_sweep.sh" -s 120 -n 8 -j 2 ||
  { echo "FAIL: a kill left a damaged save or coins taken without their purchase"; exit 1; }

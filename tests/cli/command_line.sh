#!/usr/bin/env bash
# The command-line contract: a clean headless run exits 0, bad options exit non-zero with usage.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"

"$pizzeria" --headless --fast --seconds 600 --data-dir "$work" >/dev/null 2>"$work/err" ||
  fail "a headless run of 600 s exited $?: $(cat "$work/err")"

if "$pizzeria" --bogus >"$work/out" 2>&1; then fail "--bogus was accepted"; fi
grep -q "Usage: pizzeria" "$work/out" || fail "--bogus printed no usage: $(cat "$work/out")"

if "$pizzeria" --headless --seconds abc >"$work/out" 2>&1; then fail "--seconds abc was accepted"; fi
if "$pizzeria" --headless --dump x.json >"$work/out" 2>&1; then fail "--dump without --at was accepted"; fi
grep -q -- "--at" "$work/out" || fail "--dump without --at did not say what is missing"

"$pizzeria" --help >"$work/out" 2>&1 || fail "--help exited non-zero"
grep -q -- "--headless" "$work/out" || fail "--help lists no options"
echo "command line: ok"

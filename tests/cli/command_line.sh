#!/usr/bin/env bash
# The command-line contract: a clean headless run exits 0, bad options exit non-zero with usage.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
set -u
pizzeria=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$pizzeria" --headless --fast --seconds 600 --data-dir "$data" >/dev/null 2>"$data/err" ||
  fail "a headless run of 600 s exited $?: $(cat "$data/err")"

if "$pizzeria" --bogus >"$data/out" 2>&1; then fail "--bogus was accepted"; fi
grep -q "Usage: pizzeria" "$data/out" || fail "--bogus printed no usage: $(cat "$data/out")"

if "$pizzeria" --headless --seconds abc >"$data/out" 2>&1; then fail "--seconds abc was accepted"; fi
if "$pizzeria" --headless --dump x.json >"$data/out" 2>&1; then fail "--dump without --at was accepted"; fi
grep -q -- "--at" "$data/out" || fail "--dump without --at did not say what is missing"

"$pizzeria" --help >"$data/out" 2>&1 || fail "--help exited non-zero"
grep -q -- "--headless" "$data/out" || fail "--help lists no options"
echo "command line: ok"

#!/usr/bin/env bash
# The event log of the first shop: a minute of the bot's play from a new save writes
# events.jsonl in the data folder, one JSON object a line. The services start once
# (push token, app events, sign-in), every completion sends LevelProgress1 with the
# phase current after it, in order, and Welcome is reported once, when the third phase
# is reached. A second run on the same save forwards no second push token and
# does not report Welcome again.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"

for run in first second; do
  "$pizzeria" --headless --fast --seed 1 --seconds 60 --scene level-1 --data-dir "$work/data" --autoplay \
    >"$work/$run.log" 2>&1 || { echo "FAIL: the $run run exited $?"; cat "$work/$run.log"; exit 1; }
  cp "$work/data/events.jsonl" "$work/$run.jsonl"
done

python3 - "$work" <<'PY'
import collections, json, os, sys
work = sys.argv[1]
def lines(name):
    out = []
    for number, text in enumerate(open(os.path.join(work, name)), 1):
        event = json.loads(text)
        if set(event) != {"time", "service", "name", "parameters"} or not isinstance(event["parameters"], dict):
            sys.exit(f"FAIL: {name}:{number} is not a time, service, name and parameters: {text}")
        out.append(event)
    return out

first = lines("first.jsonl")
counts = collections.Counter((e["service"], e["name"]) for e in first)
print("a minute of level-1:", dict(sorted(counts.items())))
for key in [("attribution", "pushToken"), ("appEvents", "activateApp"), ("games", "signIn")]:
    if counts[key] != 1:
        sys.exit(f"FAIL: {key} should be written once at start-up, not {counts[key]} times")

# One line per completion, with the phase current after it: each phase's number first
# appears when it is reached, and again for every further station finished inside it.
phases = [e["parameters"]["completedPhase"] for e in first if e["name"] == "LevelProgress1"]
steps = [b - a for a, b in zip(phases, phases[1:])]
if len(phases) < 3 or phases[0] != 1 or any(step not in (0, 1) for step in steps):
    sys.exit(f"FAIL: LevelProgress1 should go up from 1 one phase at a time: {phases}")

names = [e["name"] if e["name"] != "achievement" else e["parameters"]["achievement"] for e in first]
if names.count("Welcome") != 1:
    sys.exit(f"FAIL: Welcome should be reported once, not {names.count('Welcome')} times")
welcome = names.index("Welcome")
reached = [e["parameters"]["completedPhase"] for e in first[:welcome] if e["name"] == "LevelProgress1"]
if reached[-1:] != [2] or reached.count(2) != 1:
    sys.exit(f"FAIL: Welcome should follow the step into the third phase (index 2): phases before it {reached}")

second = lines("second.jsonl")[len(first):]
again = collections.Counter(e["parameters"].get("achievement", e["name"]) for e in second)
if again["pushToken"] or again["Welcome"]:
    sys.exit(f"FAIL: a second run should forward no new push token and not report Welcome again: {dict(again)}")
if again["signIn"] != 1:
    sys.exit("FAIL: the second run should sign in again")
PY

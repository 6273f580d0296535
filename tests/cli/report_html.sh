#!/usr/bin/env bash
# The designer's page of an autoplay run: 90 s of "level-1" with its report turned
# into HTML by tools/report/report-html.py (matplotlib). The page holds the three
# plots over game time, the minutes to each pad and the shop's table; a file that
# is no report is refused with its name.
# $1: the pizzeria executable, $2: the assets folder, $3: the build folder.
source "$(dirname "$0")/preamble.bash"
tool="$(dirname "$0")/../../tools/report/report-html.py"
# Debian's matplotlib lives in the system's Python.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

"$pizzeria" --headless --fast --seed 1 --seconds 90 --scene level-1 --data-dir "$work/data" --autoplay \
  --report "$work/report.json" >"$work/log" 2>&1 || fail "the run exited $?: $(tail -5 "$work/log")"
"$py" "$tool" "$work/report.json" "$work/report.html" 2>"$work/tool.log" || fail "the tool failed: $(cat "$work/tool.log")"

"$py" - "$work/report.html" "$work/report.json" <<'PY'
import json, sys
page = open(sys.argv[1], encoding="utf-8").read()
report = json.load(open(sys.argv[2]))
pictures = page.count('src="data:image/png;base64,')
print(f"page {len(page)} bytes, {pictures} plots")
# Coins, progress and phase over game time, and one chart of pads per shop.
if pictures != 3 + len(report["shops"]):
    sys.exit(f"FAIL: expected {3 + len(report['shops'])} plots, found {pictures}")
for text in ["Coins over game time", "Progress over game time", "Phase over game time", "Minutes to each pad",
             "<h2>level-1</h2>", "items sold by kind"]:
    if text not in page:
        sys.exit(f"FAIL: the page lacks {text!r}")
bought = report["shops"][0]["padsBought"]
if f"<td>pad levels bought</td><td>{bought}</td>" not in page:
    sys.exit(f"FAIL: the shop's table should say {bought} pad levels were bought")
PY
[ $? -eq 0 ] || exit 1

echo '[1, 2]' >"$work/bad.json"
if "$py" "$tool" "$work/bad.json" "$work/bad.html" 2>"$work/bad.log"; then fail "a list was taken for a report"; fi
grep -q "bad.json" "$work/bad.log" || fail "the refusal does not name the file: $(cat "$work/bad.log")"
echo "report page: ok"

#!/usr/bin/env bash
# "/sheet" as a script runs it: the real ZevraMix.exe started by Wine from a shell, its exit code
# and standard error as the shell gets them; then the page it wrote (the example set-up's: two
# controllers, a further joystick, modes) parsed by headless Chromium when it is installed.
#   sheet_command_test.sh EMULATOR PREFIX ZevraMix.exe example.ini WORK
set -euo pipefail

emulator=$1
prefix=$2
program=$3
example=$4
work=$5/sheet-command-test
fail() {
  echo "sheet_command_test: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
cp "$example" "$work/Flight Set.ini"
windows() { echo "Z:${1//\//\\}"; }
page=$(windows "$work/Flight Set.html")
setup=$(windows "$work/Flight Set.ini")

status=0
"$emulator" "$prefix" "$program" /sheet "$page" "$setup" 2>"$work/said.txt" || status=$?
[ "$status" -eq 0 ] || fail "a sheet written ends with $status: $(cat "$work/said.txt")"
[ ! -s "$work/said.txt" ] || fail "a sheet written said: $(cat "$work/said.txt")"
grep -q '<h1>Flight Set</h1>' "$work/Flight Set.html" || fail "the page has not the set-up's name"

status=0
"$emulator" "$prefix" "$program" /sheet "$page" "$(windows "$work/none.ini")" \
  2>"$work/said.txt" || status=$?
[ "$status" -eq 1 ] || fail "a set-up that cannot be read ends with $status"
expected="Cannot read the set-up \"$(windows "$work/none.ini")\"."
[ "$(tr -d '\r' <"$work/said.txt")" = "$expected" ] ||
  fail "a set-up that cannot be read said \"$(cat "$work/said.txt")\", not \"$expected\""

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "sheet_command_test: chromium is not installed, so the page is not parsed in a browser"
  exit 0
fi
"$browser" --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/profile" \
  --dump-dom "file://$work/Flight Set.html" 2>/dev/null >"$work/dom.html"
for text in '<h2>Flight Stick</h2>' '<h2>Throttle Quadrant</h2>' '<h2>Virtual joystick 3</h2>' \
  '<th scope="col">Combat</th><th scope="col">Landing</th>' \
  '<th scope="row">Hat 1 Right</th><td class="set"><span class="what">Mode: cycle Default, Combat, Landing</span></td>'; do
  grep -qF "$text" "$work/dom.html" || fail "the browser's page lacks $text"
done
! grep -q '<script' "$work/dom.html" || fail "the browser's page holds a script"
echo "sheet_command_test: written, its failure said, and parsed by $(basename "$browser")"

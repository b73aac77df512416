#!/usr/bin/env bash
# The sheet of the example set-up (package/example.ini: two controllers, a further joystick, modes)
# as the real ZevraMix.exe writes it with "/sheet" under Wine, rendered by headless Chromium into
# docs/sheet.png (its first page's worth: the heading, the stick's drawing and table) and the
# whole page into build/sheet/example.html. scripts/screenshot.sh runs it last.
set -euo pipefail
cd "$(dirname "$0")/.."

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "sheet-screenshot: chromium is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mkdir -p build/sheet docs
cp package/example.ini build/sheet/example.ini
out=$PWD/build/sheet
scripts/wine-exec.sh "$PWD/build/windows/wineprefix" build/windows/src/ZevraMix.exe \
  /sheet "Z:${out//\//\\}\\example.html" "Z:${out//\//\\}\\example.ini"
# As root Chromium runs only without its sandbox; a profile of its own, thrown away.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"$browser" --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$profile" \
  --hide-scrollbars --window-size=860,1400 --screenshot="$PWD/docs/sheet.png" \
  "file://$out/example.html" 2>/dev/null
echo "docs/sheet.png: $(identify -format '%wx%h' docs/sheet.png)"

#!/usr/bin/env bash
# Takes a screenshot of the main window under Xvfb into docs/main-window.png, using the window
# preview (the real window with stand-ins behind it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target window_preview -j "$(nproc)"

prefix=$PWD/build/windows/wineprefix
scripts/wine-session.sh start "$prefix"
read -r number _ <"$prefix.display"
rect_file=$(mktemp)
(DISPLAY=":$number" WINEPREFIX=$prefix WINEDEBUG=-all \
  wine build/windows/tests/win32/window_preview.exe "$(winepath -w "$rect_file" 2>/dev/null)" \
  </dev/null >/dev/null 2>&1 &)
for _ in $(seq 100); do
  [ -s "$rect_file" ] && break
  sleep 0.2
done
sleep 2  # a few sends, so the status line shows the running mixer
read -r x y width height <"$rect_file"
mkdir -p docs
DISPLAY=":$number" import -window root -crop "${width}x${height}+${x}+${y}" +repage docs/main-window.png
pkill -f window_preview.exe || true
rm -f "$rect_file"
echo "docs/main-window.png: ${width}x${height}"

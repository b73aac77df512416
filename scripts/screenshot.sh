#!/usr/bin/env bash
# Takes a screenshot of the real ZevraMix.exe as the run command shows it (the simulated driver,
# two sweeping joysticks, a few rows bound) under Xvfb, into docs/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=$PWD/build/windows/wineprefix-sim
title="ZevraMix joystick mixer for Virtual Joystick 1"
log=$(mktemp)
scripts/simulator.sh demo >"$log" 2>&1 &
demo=$!
trap 'kill "$demo" 2>/dev/null || true; pkill -f "ZevraMix\.exe" || true; rm -f "$log"' EXIT
window=
for _ in $(seq 600); do
  if [ -f "$prefix.display" ]; then
    read -r number _ <"$prefix.display"
    window=$(DISPLAY=":$number" xwininfo -root -tree 2>/dev/null |
      awk -v t="\"$title\"" 'index($0, t) { print $1; exit }')
    [ -n "$window" ] && break
  fi
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "screenshot: the window did not appear" >&2
  cat "$log" >&2
  exit 1
fi
sleep 3 # a few sends and a bit of sweeping, so the status line shows the running mixer
mkdir -p docs
DISPLAY=":$number" import -window "$window" docs/main-window.png
echo "docs/main-window.png: $(identify -format '%wx%h' docs/main-window.png)"

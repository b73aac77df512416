#!/usr/bin/env bash
# Sets up, builds and starts ZevraMix.exe under Wine (on the desktop in DISPLAY; without one,
# on a headless display). Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target ZevraMix -j "$(nproc)"

prefix=$PWD/build/windows/wineprefix
scripts/wine-session.sh start "$prefix"
if [ -z "${DISPLAY:-}" ] && [ -f "$prefix.display" ]; then
  read -r number _ <"$prefix.display"
  export DISPLAY=":$number"
  echo "No DISPLAY: ZevraMix runs on the headless display $DISPLAY."
fi
WINEPREFIX=$prefix WINEDEBUG=-all wine build/windows/src/ZevraMix.exe "$@"

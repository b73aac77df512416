#!/usr/bin/env bash
# The simulated virtual joystick driver in a Wine prefix of the build tree (made and installed
# once), for trying ZevraMix without the real driver:
#   scripts/simulator.sh install        build, make the prefix and install the driver
#   scripts/simulator.sh tool ARGS...    run zevrasim_tool there (configure, read, fail, plug, ...)
#   scripts/simulator.sh run ARGS...     start ZevraMix.exe there
#   scripts/simulator.sh demo ARGS...    the same with two simulated joysticks whose sticks sweep
set -euo pipefail
cd "$(dirname "$0")/.."

action=${1:-install}
shift || true
prefix=$PWD/build/windows/wineprefix-sim
build=$PWD/build/windows

scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target ZevraMix install_simulator zevrasim_tool -j "$(nproc)" \
  >/dev/null
scripts/wine-session.sh start "$prefix"
if [ -z "${DISPLAY:-}" ] && [ -f "$prefix.display" ]; then
  read -r number _ <"$prefix.display"
  export DISPLAY=":$number"
fi
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all}
inf=$(winepath -w "$build/tools/simdriver/zevrasim.inf" 2>/dev/null)
wine "$build/tools/simdriver/install_simulator.exe" "$inf" </dev/null

case $action in
install) ;;
tool) wine "$build/tools/simdriver/zevrasim_tool.exe" "$@" </dev/null ;;
run) wine "$build/src/ZevraMix.exe" "$@" </dev/null ;;
demo)
  tool=$build/tools/simdriver/zevrasim_tool.exe
  wine "$tool" controller 0 "Flight Stick" </dev/null
  wine "$tool" controller 1 "Throttle Quadrant" </dev/null
  sleep 2  # DirectInput lists a joystick once its plug has completed
  wine "$tool" sweep 0 1 </dev/null >/dev/null 2>&1 &
  sweeping=$!
  trap 'kill "$sweeping" 2>/dev/null || true' EXIT
  wine "$build/src/ZevraMix.exe" "$@" </dev/null
  ;;
*)
  echo "usage: scripts/simulator.sh install | tool ARGS... | run ARGS... | demo ARGS..." >&2
  exit 2
  ;;
esac

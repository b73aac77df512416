#!/usr/bin/env bash
# The emulator through which ctest runs the Windows executables: wine-exec.sh PREFIX PROGRAM ARGS.
# Starts the build tree's Wine session when none runs, then runs the program in it.
set -euo pipefail

prefix=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# A session whose display has gone (its Xvfb was killed) cannot show a window: start it afresh.
if [ -z "${DISPLAY:-}" ] && [ -f "$prefix.display" ]; then
  read -r _ pid <"$prefix.display"
  if ! kill -0 "$pid" 2>/dev/null; then "$here/wine-session.sh" stop "$prefix"; fi
fi
if [ -z "${DISPLAY:-}" ] && [ -f "$prefix.display" ]; then
  read -r number _ <"$prefix.display"
  export DISPLAY=":$number"
fi
# A wineserver started for this prefix carries WINEPREFIX in its environment.
session_running() {
  local pid
  for pid in $(pgrep wineserver 2>/dev/null); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && return 0
  done
  return 1
}
if ! session_running || { [ -z "${DISPLAY:-}" ] && [ ! -f "$prefix.display" ]; }; then
  "$here/wine-session.sh" start "$prefix"
  if [ -z "${DISPLAY:-}" ] && [ -f "$prefix.display" ]; then
    read -r number _ <"$prefix.display"
    export DISPLAY=":$number"
  fi
fi
exec wine "$@"

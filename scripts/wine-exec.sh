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
# Starts the session when none runs (or its display has gone), then takes its display.
"$here/wine-session.sh" start "$prefix"
DISPLAY=$("$here/wine-session.sh" display "$prefix")
export DISPLAY
exec wine "$@"

#!/usr/bin/env bash
# Runs a Wine session for one build tree: its own prefix (made once), an X display when there is
# none, and a running wineserver, so that each program then starts in tens of milliseconds.
#   wine-session.sh start PREFIX   make the prefix if needed, start the display and the session
#   wine-session.sh stop PREFIX    end the session and the display this script started
# Wine's first command hands its output to the services it starts, so every Wine command here
# sends its output to /dev/null: a pipe would stay open until the session ends.
set -euo pipefail

action=${1:?start or stop}
prefix=${2:?prefix folder}
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
display_file=$prefix.display

start_display() {
  if [ -n "${DISPLAY:-}" ]; then return; fi
  if [ -f "$display_file" ]; then
    read -r number pid <"$display_file"
    if kill -0 "$pid" 2>/dev/null; then return; fi
  fi
  for number in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$number" ] && break
      sleep 0.1
    done
    echo "$number $pid" >"$display_file"
    return
  done
  echo "wine-session: no free X display number" >&2
  exit 1
}

case $action in
start)
  mkdir -p "$(dirname "$prefix")"
  start_display
  if [ -f "$display_file" ] && [ -z "${DISPLAY:-}" ]; then
    read -r number _ <"$display_file"
    export DISPLAY=":$number"
  fi
  # The lock is held on descriptor 9, which the Wine services started below must not inherit.
  (
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      # Made once: the server that the boot starts writes the registry when it exits.
      wineboot -u </dev/null >/dev/null 2>&1 9>&- || true
      # Windows that no window manager handles: Wine draws their frames itself and does not
      # wait for a manager to confirm each change (without one, hiding a window waits 2 s).
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        </dev/null >/dev/null 2>&1 9>&- || true
      wineserver -w </dev/null >/dev/null 2>&1 9>&- || true
    fi
    # A persistent server, so that every later program starts in tens of milliseconds.
    wineserver -p </dev/null >/dev/null 2>&1 9>&- || true
    wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
    if [ ! -f "$prefix/system.reg" ]; then
      echo "wine-session: could not make the Wine prefix $prefix" >&2
      exit 1
    fi
  ) 9>"$prefix.lock"
  ;;
stop)
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -f "$display_file" ]; then
    read -r _ pid <"$display_file"
    kill "$pid" 2>/dev/null || true
    rm -f "$display_file"
  fi
  ;;
*)
  echo "usage: wine-session.sh start|stop PREFIX" >&2
  exit 2
  ;;
esac

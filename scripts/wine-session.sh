#!/usr/bin/env bash
# Runs a Wine session for one build tree: its own prefix (made once), an X display when there is
# none, and a running wineserver, so that each program then starts in tens of milliseconds.
#   wine-session.sh start PREFIX   make the prefix if needed, start the display and the session
#   wine-session.sh stop PREFIX    end the session and the display this script started
#   wine-session.sh display PREFIX prints the display the session's programs use (":N")
# Wine's first command hands its output to the services it starts, so every Wine command here
# sends its output to /dev/null: a pipe would stay open until the session ends.
set -euo pipefail

action=${1:?start or stop}
prefix=${2:?prefix folder}
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
display_file=$prefix.display

# The session's display: DISPLAY when one is set, else the Xvfb this script started, if alive.
session_display() {
  if [ -n "${DISPLAY:-}" ]; then
    echo "$DISPLAY"
    return
  fi
  [ -f "$display_file" ] || return 0
  local number pid
  read -r number pid <"$display_file"
  if kill -0 "$pid" 2>/dev/null; then echo ":$number"; fi
}

# True when a wineserver started for this prefix runs (it carries WINEPREFIX in its environment)
# and its display is there.
session_running() {
  local pid
  [ -n "$(session_display)" ] || return 1
  for pid in $(pgrep wineserver 2>/dev/null); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && return 0
  done
  return 1
}

stop_session() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -f "$display_file" ]; then
    local pid
    read -r _ pid <"$display_file"
    kill "$pid" 2>/dev/null || true
    rm -f "$display_file"
  fi
}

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
display) session_display ;;
start)
  mkdir -p "$(dirname "$prefix")"
  if session_running && [ -f "$prefix/system.reg" ]; then exit 0; fi
  # A session whose display has gone (its Xvfb was killed) cannot show a window: start afresh.
  if [ -z "${DISPLAY:-}" ] && [ -f "$display_file" ] && [ -z "$(session_display)" ]; then
    stop_session
  fi
  start_display
  DISPLAY=$(session_display)
  export DISPLAY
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
stop) stop_session ;;
*)
  echo "usage: wine-session.sh start|stop|display PREFIX" >&2
  exit 2
  ;;
esac

#!/usr/bin/env bash
# Takes screenshots of the real ZevraMix.exe as the run command shows it (the simulated driver,
# two sweeping joysticks, a few rows bound) under Xvfb: the main window into docs/main-window.png,
# its input monitor (opened from the system menu) into docs/monitor.png, then the X axis row's
# response dialog with a preset chosen into docs/response.png, the Button 1 row's behaviour dialog
# with "Pulse" chosen into docs/behaviour.png, and last the main window showing virtual joystick
# 2's rows, chosen in its list, into docs/joysticks.png, the Games dialog (from the system menu,
# with two example rules and switching off, so that nothing switches meanwhile) into
# docs/games.png, the Keys and mouse dialog (from the system menu) into docs/keys.png and a row's
# dialog over it into docs/key-row.png, then the Modes dialog (from the main window's "Modes..." button, two modes added)
# into docs/modes.png, a change's dialog over it (its "Add change...") into docs/mode-change.png,
# then, the modes taken with OK, the main window with the second mode chosen in its mode list
# into docs/modes-window.png, and last the "Check set-up" dialog (from the system menu) into
# docs/setup-check.png.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=$PWD/build/windows/wineprefix-sim
title="ZevraMix joystick mixer for Virtual Joystick 1"
# The example rules, in the prefix user's own Games.ini, gone again when the script ends.
games=$(ls -d "$prefix"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)/ZevraMix
mkdir -p "$games"
printf '[ZevraMix Games]\r\nSwitch=0\r\nProgram1=DCS.exe\r\nSetup1=C:\\Games\\Flight.ini\r\nWhile1=front\r\nProgram2=Racer.exe\r\nSetup2=C:\\Games\\Wheel.ini\r\nWhile2=running\r\nOtherwise=\r\n' >"$games/Games.ini"
log=$(mktemp)
scripts/simulator.sh demo >"$log" 2>&1 &
demo=$!
# Ending the demo's script ends the program it started (its children) and the sweeping.
trap 'pkill -P "$demo" 2>/dev/null || true; kill "$demo" 2>/dev/null || true; rm -f "$log" "$games/Games.ini"' EXIT
window=
for _ in $(seq 600); do
  display=$(scripts/wine-session.sh display "$prefix")
  if [ -n "$display" ]; then
    window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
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
DISPLAY=$display import -window "$window" docs/main-window.png
echo "docs/main-window.png: $(identify -format '%wx%h' docs/main-window.png)"

# Waits for the window with this title and prints its X window id.
wait_window() {
  local found=
  for _ in $(seq 100); do
    found=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
      awk -v t="\"$1\"" 'index($0, t) { print $1; exit }')
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}

# The monitor, through its system menu item (32), as a user opens it.
prefixed_wine() { DISPLAY=$display WINEPREFIX=$prefix WINEDEBUG=-all wine "$@" </dev/null; }
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe menu "$title" 32
monitor=
for _ in $(seq 100); do
  monitor=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
    awk 'index($0, "\"ZevraMix monitor\"") { print $1; exit }')
  [ -n "$monitor" ] && break
  sleep 0.2
done
if [ -z "$monitor" ]; then
  echo "screenshot: the monitor did not appear" >&2
  exit 1
fi
sleep 2 # the sticks sweep on
DISPLAY=$display import -window "$monitor" docs/monitor.png
echo "docs/monitor.png: $(identify -format '%wx%h' docs/monitor.png)"

# The response dialog of the X axis row, through the row's context menu, with "Softer centre".
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe rowmenu "$title" 1000 r
response=$(wait_window "Response X Axis")
if [ -z "$response" ]; then
  echo "screenshot: the response dialog did not appear" >&2
  exit 1
fi
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "Response X Axis" 2303 1
sleep 2 # the stick sweeps, the dot moves along the curve
DISPLAY=$display import -window "$response" docs/response.png
echo "docs/response.png: $(identify -format '%wx%h' docs/response.png)"

# The behaviour dialog of the Button 1 row, through its context menu, with "Pulse" chosen.
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Response X Axis" 2
sleep 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe rowmenu "$title" 1033 b
behaviour=$(wait_window "Behaviour: Button 1")
if [ -z "$behaviour" ]; then
  echo "screenshot: the behaviour dialog did not appear" >&2
  exit 1
fi
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "Behaviour: Button 1" 2500 2
sleep 1
DISPLAY=$display import -window "$behaviour" docs/behaviour.png
echo "docs/behaviour.png: $(identify -format '%wx%h' docs/behaviour.png)"

# Virtual joystick 2's rows: chosen in the list (its second item) once the dialog is gone.
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Behaviour: Button 1" 2
sleep 1
# The X row's axis tools: a trim on the throttle quadrant's fifth button, the lower half.
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe rowmenu "$title" 1000 t
tools=$(wait_window "Axis tools: X Axis")
if [ -z "$tools" ]; then
  echo "screenshot: the axis tools dialog did not appear" >&2
  exit 1
fi
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "Axis tools: X Axis" 3100 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "Axis tools: X Axis" 3102 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "Axis tools: X Axis" 3103 4
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "Axis tools: X Axis" 3114 1
sleep 1
DISPLAY=$display import -window "$tools" docs/axis-tools.png
echo "docs/axis-tools.png: $(identify -format '%wx%h' docs/axis-tools.png)"
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Axis tools: X Axis" 2
sleep 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "$title" 1018 1
second=$(wait_window "ZevraMix joystick mixer for Virtual Joystick 2")
if [ -z "$second" ]; then
  echo "screenshot: virtual joystick 2 was not shown" >&2
  exit 1
fi
sleep 2
DISPLAY=$display import -window "$second" docs/joysticks.png
echo "docs/joysticks.png: $(identify -format '%wx%h' docs/joysticks.png)"

# The Games dialog, through its system menu item (64).
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe menu "ZevraMix joystick mixer for Virtual Joystick 2" 64
gamesDialog=$(wait_window "Games")
if [ -z "$gamesDialog" ]; then
  echo "screenshot: the Games dialog did not appear" >&2
  exit 1
fi
sleep 1
DISPLAY=$display import -window "$gamesDialog" docs/games.png
echo "docs/games.png: $(identify -format '%wx%h' docs/games.png)"

# The Keys and mouse dialog, through its system menu item (176) once the Games dialog is
# cancelled, showing the demo's key and mouse rows, then a row's dialog over it ("Edit...", 3002,
# on the first row), both cancelled once shot.
second_title="ZevraMix joystick mixer for Virtual Joystick 2"
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Games" 2
sleep 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe menu "$second_title" 176
keysDialog=$(wait_window "Keys and mouse: Default")
if [ -z "$keysDialog" ]; then
  echo "screenshot: the Keys and mouse dialog did not appear" >&2
  exit 1
fi
sleep 1
DISPLAY=$display import -window "$keysDialog" docs/keys.png
echo "docs/keys.png: $(identify -format '%wx%h' docs/keys.png)"
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Keys and mouse: Default" 3002
rowDialog=$(wait_window "Key or mouse row")
if [ -z "$rowDialog" ]; then
  echo "screenshot: the row dialog did not appear" >&2
  exit 1
fi
sleep 1
DISPLAY=$display import -window "$rowDialog" docs/key-row.png
echo "docs/key-row.png: $(identify -format '%wx%h' docs/key-row.png)"
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Key or mouse row" 2
sleep 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Keys and mouse: Default" 2
sleep 1

# The Modes dialog, through the main window's "Modes..." button (1088), with two modes added
# ("Add", 2641).
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "$second_title" 1088
modesDialog=$(wait_window "Modes")
if [ -z "$modesDialog" ]; then
  echo "screenshot: the Modes dialog did not appear" >&2
  exit 1
fi
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Modes" 2641
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Modes" 2641
sleep 1
DISPLAY=$display import -window "$modesDialog" docs/modes.png
echo "docs/modes.png: $(identify -format '%wx%h' docs/modes.png)"

# A change's dialog over it ("Add change...", 2646), cancelled once shot.
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Modes" 2646
changeDialog=$(wait_window "Mode change")
if [ -z "$changeDialog" ]; then
  echo "screenshot: the change dialog did not appear" >&2
  exit 1
fi
sleep 1
DISPLAY=$display import -window "$changeDialog" docs/mode-change.png
echo "docs/mode-change.png: $(identify -format '%wx%h' docs/mode-change.png)"
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Mode change" 2
sleep 1

# The modes taken with OK; the main window with the second mode chosen in its mode list (1087),
# its rows that the mode takes from Default greyed.
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Modes" 1
sleep 1
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe choose "$second_title" 1087 2
sleep 2
DISPLAY=$display import -window "$second" docs/modes-window.png
echo "docs/modes-window.png: $(identify -format '%wx%h' docs/modes-window.png)"

# The set-up check, through its system menu item (80), closed once shot.
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe menu "$second_title" 80
checkDialog=$(wait_window "Check set-up")
if [ -z "$checkDialog" ]; then
  echo "screenshot: the set-up check did not appear" >&2
  exit 1
fi
sleep 1
DISPLAY=$display import -window "$checkDialog" docs/setup-check.png
echo "docs/setup-check.png: $(identify -format '%wx%h' docs/setup-check.png)"
prefixed_wine build/windows/tools/simdriver/zevrasim_tool.exe press "Check set-up" 1

# The sheet of the example set-up, written by "/sheet" and rendered by Chromium.
scripts/sheet-screenshot.sh

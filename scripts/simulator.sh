#!/usr/bin/env bash
# The simulated virtual joystick driver in a Wine prefix of the build tree (made and installed
# once), for trying ZevraMix without the real driver:
#   scripts/simulator.sh install        build, make the prefix and install the driver
#   scripts/simulator.sh tool ARGS...    run zevrasim_tool there (configure, read, fail, plug, ...)
#   scripts/simulator.sh run ARGS...     start ZevraMix.exe there
#   scripts/simulator.sh demo [ARGS...]  the same with two simulated joysticks whose sticks sweep
#                                        (without ARGS, a settings file binds a few of their rows)
#   scripts/simulator.sh measure [SECONDS [PROGRAM...]]  send period with no input, move-to-record
#                                        latency, plug-to-record time of the stick plugged back
#                                        (10 times), and CPU time with the stick idle and moving 200
#                                        times a second, at 5 and 25 ms (CPU over SECONDS, 60), of
#                                        each PROGRAM in turn (ZevraMix.exe of this build); then
#                                        with 2 and 4 controllers attached, an unbound one plugged
#                                        in and out 5 times: the longest gap between records and
#                                        the window's slowest answer around each
#   scripts/simulator.sh hidhide recent|older|absent  the simulated HidHide installed, with empty
#                                        lists: a release with the session list (v1.7.333 and
#                                        later), an earlier one without it, or none; then its state
#   scripts/simulator.sh measure-hiding [TIMES [recent|older]]  ZevraMix.exe at 5 ms with hiding
#                                        the controllers off and on, in turn, twice, the simulated
#                                        HidHide installed (recent, or an older release):
#                                        plug-to-record time of the bound stick plugged back
#                                        (TIMES, 10) and, an unbound one plugged in and out 3
#                                        times, the longest gap between records and the window's
#                                        slowest answer
#   scripts/simulator.sh measure-load [TIMES [PROGRAM...]]  at 5 and 25 ms, each PROGRAM in turn
#                                        (ZevraMix.exe of this build) started with a settings file
#                                        binding the sweeping stick's X and first button, then the
#                                        same file dropped on its window TIMES times (10): the
#                                        longest gap between records and the window's slowest
#                                        answer around each load
#   scripts/simulator.sh measure-joysticks [PROGRAM...]  virtual joysticks 1 to 4 fed from the
#                                        stick's X by one set-up, at 5 and 25 ms: the move-to-record
#                                        latency of the first and the fourth
#   scripts/simulator.sh measure-behaviours [ROUNDS [PROGRAM...]]  button rows on every
#                                        behaviour at 5 and 25 ms, each play ROUNDS (10) times:
#                                        how far each press's edges are off their ideal times
#   scripts/simulator.sh measure-keys [PRESSES [PROGRAM...]]  a key row sending F1 from the
#                                        stick's first button, at 5 and 25 ms: press to the key's
#                                        down and release to its up at a low-level keyboard hook
#                                        (PRESSES, 100), for each PROGRAM (ZevraMix.exe of this
#                                        build) and for bare_key_sender (DirectInput read and
#                                        SendInput alone: the floor)
#   scripts/simulator.sh measure-replug [ROUNDS [AWAY_MS [PROGRAM]]]  PROGRAM (ZevraMix.exe of
#                                        this build) at 5 ms with two controllers of the same name
#                                        and product bound to the virtual X and Y, one unplugged
#                                        and plugged back AWAY_MS (1000) later, ROUNDS times (30):
#                                        the rounds whose row did not feed within a second of Wine
#                                        listing it, plug-to-record and listed-to-record times
#   scripts/simulator.sh measure-games [ROUNDS [PROGRAM...]]  each PROGRAM (ZevraMix.exe of this
#                                        build) at 25 ms with a rule for Notepad: Notepad started
#                                        and closed ROUNDS (10) times (also behind another program,
#                                        with a rule while it runs); each switch's time from the
#                                        program change (Notepad in front, Notepad's window closed)
#                                        to the first record of the new set-up, and the longest gap
#                                        between records within a second of it
#   scripts/simulator.sh measure-heal [ROUNDS [PROGRAM...]]  each PROGRAM (ZevraMix.exe of this
#                                        build) at 5 ms, the stick's X and button 1 bound: from a
#                                        restart of virtual joystick 1's driver to its first record
#                                        again, and from an unplug of the stick (X off centre,
#                                        button held) to the first record at rest, ROUNDS (10)
#                                        times each
#   scripts/simulator.sh measure-modes [ROUNDS]  ZevraMix.exe at 25 ms with a set-up of modes: a
#                                        hold pressed ROUNDS (10) times; each time from the press to
#                                        the first record of the mode, and the longest gap between
#                                        records within a second of it
#   scripts/simulator.sh soak [MINUTES]  ZevraMix.exe at 5 ms for MINUTES (30) with two sweeping
#                                        joysticks, a rule for Notepad, which is started and closed
#                                        every few seconds, and a rescan every minute: its handles
#                                        and threads (Windows' view), private memory and threads
#                                        (the process's, from /proc) at the start and every minute;
#                                        a step that fails is said and the soak goes on
set -euo pipefail
cd "$(dirname "$0")/.."

action=${1:-install}
shift || true
prefix=$PWD/build/windows/wineprefix-sim
build=$PWD/build/windows

# Set up and configure once; afterwards ninja alone finds out whether anything changed.
if [ ! -f "$build/build.ninja" ]; then
  scripts/setup.sh
  cmake --preset windows >/dev/null
fi
ninja -C "$build" ZevraMix install_simulator zevrasim_tool >/dev/null
# The driver is installed again only when it was rebuilt since the last install into this prefix;
# a driver that is loaded is replaced with the session stopped, so the next one loads the new one.
driver=$build/tools/simdriver/zevrasim.sys
installed=$prefix.driver-installed
loaded=$prefix/drive_c/windows/system32/drivers/zevrasim.sys
reinstall=
if [ ! -f "$installed" ] || [ "$driver" -nt "$installed" ]; then reinstall=yes; fi
if [ -n "$reinstall" ] && [ -f "$loaded" ]; then
  scripts/wine-session.sh stop "$prefix"
  cp "$driver" "$loaded"
fi
scripts/wine-session.sh start "$prefix"
DISPLAY=$(scripts/wine-session.sh display "$prefix")
export DISPLAY WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all}
if [ -n "$reinstall" ]; then
  inf=$(winepath -w "$build/tools/simdriver/zevrasim.inf" 2>/dev/null)
  wine "$build/tools/simdriver/install_simulator.exe" "$inf" </dev/null
  touch "$installed"
fi

# Waits until DirectInput lists a joystick of this name: a plug completes a little after the
# request that made it.
wait_listed() {
  for _ in $(seq 100); do
    wine "$build/tools/simdriver/zevrasim_tool.exe" guid "$1" </dev/null >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "simulator: the joystick \"$1\" did not appear" >&2
  return 1
}

# Removes every simulated joystick, lists virtual joysticks 1 and 2, plugs the named joysticks in
# (index 0, 1, ...) and waits until DirectInput lists them.
fresh_joysticks() {
  local tool=$build/tools/simdriver/zevrasim_tool.exe index=0 name
  for i in $(seq 0 15); do wine "$tool" remove "$i" </dev/null; done
  wine "$tool" configure 27:0 27:1 </dev/null
  for name in "$@"; do
    wine "$tool" controller "$index" "$name" </dev/null
    index=$((index + 1))
  done
  for name in "$@"; do wait_listed "$name"; done
}

# A program's name in the figures: its file's, or its build tree's for a ZevraMix.exe.
program_label() {
  local path
  path=$(realpath -m "$1")
  if [ "$(basename "$path")" = ZevraMix.exe ]; then
    basename "$(dirname "$(dirname "$(dirname "$(dirname "$path")")")")"
  else
    basename "$path"
  fi
}

case $action in
install) ;;
tool) wine "$build/tools/simdriver/zevrasim_tool.exe" "$@" </dev/null ;;
hidhide)
  case ${1:-} in
  recent | older | absent) ;;
  *)
    echo "usage: scripts/simulator.sh hidhide recent|older|absent" >&2
    exit 2
    ;;
  esac
  wine "$build/tools/simdriver/zevrasim_tool.exe" hidhide "$1" </dev/null
  wine "$build/tools/simdriver/zevrasim_tool.exe" hidhide-show </dev/null
  ;;
run) wine "$build/src/ZevraMix.exe" "$@" </dev/null ;;
demo)
  tool=$build/tools/simdriver/zevrasim_tool.exe
  wine "$tool" controller 0 "Flight Stick" </dev/null
  wine "$tool" controller 1 "Throttle Quadrant" </dev/null
  wait_listed "Flight Stick" && wait_listed "Throttle Quadrant"
  wine "$tool" sweep 0 1 </dev/null >/dev/null 2>&1 &
  sweeping=$!
  trap 'kill "$sweeping" 2>/dev/null || true' EXIT
  if [ $# -eq 0 ]; then
    # A first set-up to look at: the stick's X, Y and trigger, the throttle's slider and button
    # (latching);
    # and virtual joystick 2 fed the throttle's slider and second button beside it.
    demo=$(winepath -w "$build/demo.ini" 2>/dev/null)
    rm -f "$build/demo.ini"
    wine "$tool" setup "$demo" 25 "axis1=Flight Stick:0" "axis2=Flight Stick:1" \
      "axis5=Throttle Quadrant:6" "button1=Flight Stick:0" "button2=Throttle Quadrant:0@toggle" \
      "vj2/axis3=Throttle Quadrant:6" "vj2/button1=Throttle Quadrant:1" </dev/null
    # A few key and mouse rows on controls the sweep leaves alone, so that nothing is sent.
    stick=$(wine "$tool" guid "Flight Stick" </dev/null | tr -d '\r')
    throttle=$(wine "$tool" guid "Throttle Quadrant" </dev/null | tr -d '\r')
    printf '[ZevraMix Keys]\r\nKey1=%s button 3\r\nKey1Sends=Ctrl+F1\r\nKey2=%s hat 1 up\r\nKey2Sends=Up\r\nKey2Behaviour=pulse 50\r\nKey3=%s button 7\r\nKey3Sends=macro Ctrl+C 50 Ctrl+V\r\nKey4=%s axis 2 above 90\r\nKey4Sends=Space\r\nKey4Repeat=100\r\nMouse1=%s axis 4\r\nMouse1Moves=x 800\r\nMouse2=%s button 9\r\nMouse2Sends=left\r\n' \
      "$stick" "$stick" "$stick" "$throttle" "$stick" "$throttle" >>"$build/demo.ini"
    set -- "$demo"
  fi
  wine "$build/src/ZevraMix.exe" "$@" </dev/null
  ;;
measure)
  seconds=${1:-60}
  shift || true
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  tool=$build/tools/simdriver/zevrasim_tool.exe
  fresh_joysticks "Flight Stick"
  cpu_seconds() { # CPU time of process $1 over the next $2 seconds
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep "$2"
    after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }'
  }
  for interval in 5 25; do
    # A settings file that feeds the virtual X axis from the stick's X.
    file=$(winepath -w "$build/measure-$interval.ini" 2>/dev/null)
    rm -f "$build/measure-$interval.ini"
    wine "$tool" setup "$file" "$interval" "axis1=Flight Stick:0" </dev/null
    for program in "$@"; do
      label="$interval ms, $(basename "$(dirname "$(dirname "$(dirname "$(dirname "$program")")")")")"
      wine "$program" "$file" </dev/null &
      # wine executes the program in the process it started, so this is the program's own PID.
      pid=$!
      sleep 3
      wine "$tool" clear 0 </dev/null # the periods of this run only
      echo "$label: idle stick: $(cpu_seconds "$pid" "$seconds") s of CPU time in $seconds s"
      echo "$label: $(wine "$tool" period 0 </dev/null)"
      echo "$label: $(wine "$tool" latency 0 0 200 </dev/null | tr '\n' ' ')"
      # Unplugged and plugged back (a new GUID under Wine): the row is bound again by identity.
      echo "$label: $(wine "$tool" replug 0 0 "Flight Stick" 10 </dev/null | tr '\n' ' ')"
      wine "$tool" wiggle 0 200 </dev/null &
      wiggling=$!
      echo "$label: stick moving 200/s: $(cpu_seconds "$pid" "$seconds") s of CPU time in $seconds s"
      kill "$wiggling" "$pid" 2>/dev/null || true
      wait "$wiggling" "$pid" 2>/dev/null || true
    done
  done
  # A controller no row uses plugged in and out (joystick 4, "Headset"), with 2 and then 4
  # controllers attached before it: the longest gap between records around each plug and
  # unplug, and the window's slowest answer meanwhile.
  title="ZevraMix joystick mixer for Virtual Joystick 1"
  for attached in 2 4; do
    all=("Flight Stick" "Throttle Quadrant" "Rudder Pedals" "Button Box")
    fresh_joysticks "${all[@]:0:attached}"
    for interval in 25 5; do
      file=$(winepath -w "$build/measure-$interval.ini" 2>/dev/null)
      rm -f "$build/measure-$interval.ini"
      wine "$tool" setup "$file" "$interval" "axis1=Flight Stick:0" </dev/null
      for program in "$@"; do
        label="$interval ms, $attached attached, $(basename "$(dirname "$(dirname "$(dirname "$(dirname "$program")")")")")"
        wine "$program" "$file" </dev/null &
        pid=$!
        sleep 3
        echo "$label: $(wine "$tool" hitch 4 0 Headset "$title" 3 </dev/null | tr '\n' ' ')"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
      done
    done
  done
  for i in 0 1 2 3 4; do wine "$tool" remove "$i" </dev/null; done
  ;;
measure-hiding)
  times=${1:-10}
  release=${2:-recent}
  case $release in
  recent | older) ;;
  *)
    echo "usage: scripts/simulator.sh measure-hiding [TIMES [recent|older]]" >&2
    exit 2
    ;;
  esac
  tool=$build/tools/simdriver/zevrasim_tool.exe
  title="ZevraMix joystick mixer for Virtual Joystick 1"
  fresh_joysticks "Flight Stick" "Throttle Quadrant"
  wine "$tool" hidhide "$release" </dev/null
  for round in 1 2; do
    for mode in off on; do
      file=$(winepath -w "$build/measure-hiding-$mode.ini" 2>/dev/null)
      rm -f "$build/measure-hiding-$mode.ini"
      hide=()
      [ "$mode" = off ] || hide=(hide)
      wine "$tool" setup "$file" 5 "axis1=Flight Stick:0" "${hide[@]}" </dev/null
      wine "$build/src/ZevraMix.exe" "$file" </dev/null &
      pid=$!
      sleep 3
      label="$release HidHide, round $round, hiding $mode"
      echo "$label: $(wine "$tool" replug 0 0 "Flight Stick" "$times" </dev/null | tr '\n' ' ')"
      echo "$label: $(wine "$tool" hidhide-show </dev/null | grep -c '^session\|^blacklist') hidden"
      echo "$label: $(wine "$tool" hitch 4 0 Headset "$title" 3 </dev/null | tr '\n' ' ')"
      wine "$tool" remove 4 </dev/null
      # Ended as a user ends it (Cancel), so that it puts HidHide back itself.
      wine "$tool" press "$title" 2 </dev/null || kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    done
  done
  wine "$tool" hidhide absent </dev/null
  for i in 0 1 4; do wine "$tool" remove "$i" </dev/null; done
  ;;
measure-load)
  times=${1:-10}
  shift || true
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  tool=$build/tools/simdriver/zevrasim_tool.exe
  title="ZevraMix joystick mixer for Virtual Joystick 1"
  fresh_joysticks "Flight Stick"
  # Records carry a moving X, so a load that leaves the axis still shows.
  wine "$tool" sweep 0 </dev/null >/dev/null 2>&1 &
  sweeping=$!
  trap 'kill "$sweeping" 2>/dev/null || true' EXIT
  for interval in 5 25; do
    # The file the program starts with and then loads again: the stick's X and first button.
    file=$(winepath -w "$build/measure-load-$interval.ini" 2>/dev/null)
    rm -f "$build/measure-load-$interval.ini"
    wine "$tool" setup "$file" "$interval" "axis1=Flight Stick:0" "button1=Flight Stick:0" \
      </dev/null
    for program in "$@"; do
      label="$interval ms, $(program_label "$program")"
      wine "$program" "$file" </dev/null &
      pid=$!
      sleep 3
      echo "$label: $(wine "$tool" load-hitch 0 0 "$title" "$file" "$times" "$interval" \
        </dev/null | tr '\n' ' ')"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    done
  done
  kill "$sweeping" 2>/dev/null || true
  wait "$sweeping" 2>/dev/null || true
  wine "$tool" remove 0 </dev/null
  ;;
measure-joysticks)
  # Four virtual joysticks fed from the stick's X, one set-up: the move-to-record latency of
  # each, the first and the fourth side by side, at 5 and 25 ms, for each program given.
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  tool=$build/tools/simdriver/zevrasim_tool.exe
  fresh_joysticks "Flight Stick"
  wine "$tool" configure 27:0 27:1 27:2 27:3 </dev/null
  for interval in 5 25; do
    file=$(winepath -w "$build/measure-joysticks-$interval.ini" 2>/dev/null)
    rm -f "$build/measure-joysticks-$interval.ini"
    wine "$tool" setup "$file" "$interval" "axis1=Flight Stick:0" "vj2/axis1=Flight Stick:0" \
      "vj3/axis1=Flight Stick:0" "vj4/axis1=Flight Stick:0" </dev/null
    for program in "$@"; do
      label="$interval ms, $(program_label "$program")"
      wine "$program" "$file" </dev/null &
      pid=$!
      sleep 3
      # The same moves timed at the first and the fourth.
      wine "$tool" latency 0 0,3 200 </dev/null | sed "s/^unit \([0-9]*\)/$label, unit \1/"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    done
  done
  wine "$tool" configure 27:0 27:1 </dev/null
  ;;
measure-keys)
  presses=${1:-100}
  [ $# -gt 0 ] && shift || set --
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  tool=$build/tools/simdriver/zevrasim_tool.exe
  bare=$build/tools/simdriver/bare_key_sender.exe
  fresh_joysticks "Flight Stick"
  guid=$(wine "$tool" guid "Flight Stick" </dev/null | tr -d '\r')
  for interval in 5 25; do
    ini=$build/measure-keys-$interval.ini
    printf '[ZevraMix]\r\nVirtualJoyNumber=1\r\nUpdateInterval=%s\r\n[ZevraMix Keys]\r\nKey1=%s button 1\r\nKey1Sends=F1\r\n' \
      "$interval" "$guid" >"$ini"
    file=$(winepath -w "$ini" 2>/dev/null)
    for program in "$bare" "$@"; do
      label="$interval ms, $(program_label "$program")"
      if [ "$program" = "$bare" ]; then
        wine "$program" "$interval" </dev/null &
      else
        wine "$program" "$file" </dev/null &
      fi
      pid=$!
      sleep 3
      wine "$tool" key-latency 0 1 70 "$presses" </dev/null | sed "s/^/$label: /"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    done
  done
  ;;
measure-behaviours)
  # Button rows on every behaviour, one set-up at 5 and at 25 ms: how far each press's start and
  # end at the virtual joystick are off the ideal times its behaviour gives for the presses played.
  rounds=${1:-10}
  [ $# -gt 1 ] && shift || set --
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  tool=$build/tools/simdriver/zevrasim_tool.exe
  fresh_joysticks "Flight Stick"
  for interval in 5 25; do
    file=$(winepath -w "$build/measure-behaviours-$interval.ini" 2>/dev/null)
    rm -f "$build/measure-behaviours-$interval.ini"
    wine "$tool" setup "$file" "$interval" "button1=Flight Stick:0@toggle" \
      "button2=Flight Stick:1@pulse 100" "button3=Flight Stick:2@short 500" \
      "button4=Flight Stick:2@long 500" "button5=Flight Stick:3@turbo 10" \
      "button6=Flight Stick:4@flip 100" </dev/null
    for program in "$@"; do
      label="$interval ms, $(program_label "$program")"
      wine "$program" "$file" </dev/null &
      pid=$!
      sleep 3
      wine "$tool" behaviours 0 0 "$rounds" </dev/null | sed "s/^/$label, /"
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    done
  done
  ;;
measure-games)
  # The program test of the games, repeated for each program: it prints one line per switch.
  rounds=${1:-10}
  shift || true
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  ninja -C "$build" win32_program_games_test >/dev/null
  # Median and max of a column of numbers.
  summary() { sort -n | awk '{ v[NR] = $1 } END { printf "median %.2f ms, max %.2f ms", v[int((NR + 1) / 2)], v[NR] }'; }
  for program in "$@"; do
    label=$(program_label "$program")
    # A round that fails is said, and the rest go on.
    wine "$build/tests/win32/win32_program_games_test.exe" "$program" \
      --gtest_repeat="$rounds" </dev/null | grep -E '^games:|FAILED  \]' |
      tee "$build/measure-games.txt" || true
    for what in "to the game" "back to the user's" "back to the user's, behind another program"; do
      lines=$(grep "games: $what:" "$build/measure-games.txt" || true)
      [ -n "$lines" ] || continue
      first=$(sed -E 's/.*first record ([-0-9.]+) ms.*/\1/' <<<"$lines" | summary)
      gap=$(sed -E 's/.*longest gap ([-0-9.]+) ms.*/\1/' <<<"$lines" | summary)
      echo "$label: $what, $(wc -l <<<"$lines") switches: change to first record $first; longest gap $gap"
    done
  done
  ;;
measure-heal)
  rounds=${1:-10}
  shift || true
  [ $# -gt 0 ] || set -- "$build/src/ZevraMix.exe"
  tool=$build/tools/simdriver/zevrasim_tool.exe
  for program in "$@"; do
    label=$(program_label "$program")
    fresh_joysticks "Flight Stick"
    file=$(winepath -w "$build/measure-heal.ini" 2>/dev/null)
    rm -f "$build/measure-heal.ini"
    wine "$tool" setup "$file" 5 "axis1=Flight Stick:0" "button1=Flight Stick:0" </dev/null
    wine "$program" "$file" </dev/null &
    pid=$!
    sleep 3
    echo "$label: $(wine "$tool" restart-heal 0 "$rounds" </dev/null | tr '\n' ' ')" || true
    echo "$label: $(wine "$tool" unplug-rest 0 0 "Flight Stick" "$rounds" </dev/null | tr '\n' ' ')" ||
      true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine "$tool" remove 0 </dev/null
  ;;
measure-modes)
  # The program test of the modes, repeated: it prints one line per hold.
  rounds=${1:-10}
  ninja -C "$build" win32_program_modes_test >/dev/null
  wine "$build/tests/win32/win32_program_modes_test.exe" "$build/src/ZevraMix.exe" \
    --gtest_repeat="$rounds" </dev/null | grep '^modes:' | tee "$build/measure-modes.txt"
  summary() { sort -n | awk '{ v[NR] = $1 } END { printf "median %.2f ms, max %.2f ms", v[int((NR + 1) / 2)], v[NR] }'; }
  lines=$(grep "modes: hold:" "$build/measure-modes.txt" || true)
  if [ -n "$lines" ]; then
    first=$(sed -E 's/.*of the mode ([-0-9.]+) ms.*/\1/' <<<"$lines" | summary)
    gap=$(sed -E 's/.*longest gap ([-0-9.]+) ms.*/\1/' <<<"$lines" | summary)
    echo "hold, $(wc -l <<<"$lines") presses: press to first record $first; longest gap $gap"
  fi
  ;;
measure-replug)
  rounds=${1:-30}
  away=${2:-1000}
  program=${3:-$build/src/ZevraMix.exe}
  tool=$build/tools/simdriver/zevrasim_tool.exe
  # Two controllers of the same name and product, bound to the virtual X and Y at 5 ms.
  for i in $(seq 0 15); do wine "$tool" remove "$i" </dev/null; done
  wine "$tool" configure 27:0 27:1 </dev/null
  wine "$tool" controller 0 "Twin Stick" 7A02 </dev/null
  wine "$tool" controller 1 "Twin Stick" 7A02 </dev/null
  for _ in $(seq 100); do
    [ "$(wine "$tool" list </dev/null | grep -c 'Twin Stick')" = 2 ] && break
    sleep 0.2
  done
  file=$(winepath -w "$build/measure-replug.ini" 2>/dev/null)
  rm -f "$build/measure-replug.ini"
  wine "$tool" setup "$file" 5 "axis1=Twin Stick:0" "axis2=Twin Stick#2:0" </dev/null
  wine "$program" "$file" </dev/null &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  sleep 3
  status=0
  wine "$tool" replug-rounds 0 1 0 "Twin Stick" 7A02 "$rounds" "$away" </dev/null || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wine "$tool" remove 0 </dev/null
  wine "$tool" remove 1 </dev/null
  exit "$status"
  ;;
soak)
  minutes=${1:-30}
  tool=$build/tools/simdriver/zevrasim_tool.exe
  fresh_joysticks "Flight Stick" "Throttle Quadrant"
  file=$(winepath -w "$build/soak.ini" 2>/dev/null)
  game=$(winepath -w "$build/soak-game.ini" 2>/dev/null)
  rm -f "$build/soak.ini" "$build/soak-game.ini"
  wine "$tool" setup "$file" 5 "axis1=Flight Stick:0" "axis2=Flight Stick:1" \
    "axis5=Throttle Quadrant:6" "button1=Flight Stick:0" "button2=Throttle Quadrant:0" </dev/null
  wine "$tool" setup "$game" 5 "axis1=Throttle Quadrant:6" "button1=Flight Stick:0" </dev/null
  # A rule for a game, Notepad, that the soak starts and closes every few seconds.
  appdata=$(wine cmd /c echo %APPDATA% </dev/null 2>/dev/null | tr -d '\r')
  rules=$(winepath -u "$appdata" 2>/dev/null)/ZevraMix/Games.ini
  mkdir -p "$(dirname "$rules")"
  printf '[ZevraMix Games]\r\nSwitch=1\r\nNotice=1\r\nProgram1=notepad.exe\r\nSetup1=%s\r\nWhile1=front\r\nOtherwise=\r\n' \
    "$game" >"$rules"
  wine "$tool" sweep 0 1 </dev/null >/dev/null 2>&1 &
  sweeping=$!
  wine "$build/src/ZevraMix.exe" "$file" </dev/null &
  program=$!
  trap 'kill "$sweeping" "$program" 2>/dev/null || true; rm -f "$rules"' EXIT
  sleep 5
  wine "$tool" clear 0 </dev/null || echo "start: clearing the first joystick's history failed"
  # The process's private memory (anonymous and file-backed pages only it uses) and its threads.
  process_figures() {
    awk '/^Private_(Clean|Dirty):/ { kb += $2 } END { printf "private %d KiB", kb }' \
      "/proc/$program/smaps_rollup"
    awk '/^Threads:/ { printf " unix-threads %d", $2 }' "/proc/$program/status"
  }
  sample() {
    local stats records
    stats=$(wine "$tool" stats ZevraMix.exe </dev/null | tr -d '\r') || stats="stats failed"
    records=$(wine "$tool" read 0 </dev/null | awk '{ print $4 }') || records="read failed"
    echo "minute $1: $stats $(process_figures 2>/dev/null || echo "no process figures")" \
      "records $records"
  }
  # A step that fails is said, with the minute and what it was, and the soak goes on.
  step() {
    local minute=$1 what=$2
    shift 2
    "$@" </dev/null >/dev/null 2>&1 || echo "minute $minute: $what failed (exit $?)"
  }
  # The game started, in front for a few seconds, and closed: a switch there and back each time.
  game_round() {
    wine notepad.exe </dev/null >/dev/null 2>&1 &
    local notepad=$!
    sleep 4
    step "$1" "closing the game" wine taskkill /IM notepad.exe
    sleep 1
    kill "$notepad" 2>/dev/null || true
    wait "$notepad" 2>/dev/null || true
  }
  sample 0
  games=0
  for minute in $(seq "$minutes"); do
    started=$(date +%s)
    while [ $(($(date +%s) - started)) -lt 50 ]; do
      game_round "$minute"
      games=$((games + 1))
      sleep 3
    done
    sleep $((60 - ($(date +%s) - started) > 0 ? 60 - ($(date +%s) - started) : 0))
    kill -0 "$program" 2>/dev/null || {
      echo "minute $minute: ZevraMix is no longer running"
      break
    }
    sample "$minute"
    echo "minute $minute: games started and closed so far: $games"
    step "$minute" "a rescan" wine "$tool" press "ZevraMix joystick mixer for Virtual Joystick 1" 1086
  done
  kill "$program" "$sweeping" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  wine "$tool" remove 0 </dev/null || true
  wine "$tool" remove 1 </dev/null || true
  ;;
*)
  echo "usage: scripts/simulator.sh install | tool ARGS... | run ARGS... | demo ARGS... |" \
    "hidhide recent|older|absent | measure [SECONDS] | measure-hiding [TIMES [recent|older]] |" \
    "measure-load [TIMES [PROGRAM...]] | measure-replug [ROUNDS [AWAY_MS [PROGRAM]]] |" \
    "soak [MINUTES]" >&2
  exit 2
  ;;
esac

#!/usr/bin/env bash
# The package as a user gets it: unzipped into a new Wine prefix where only the simulated
# virtual joystick driver is installed, its checksums checked, and the packaged ZevraMix.exe
# started as a shortcut would start it, "/vj 2" and a settings file that binds the virtual X axis
# to a simulated stick's X: the window opens on virtual joystick 2 and a move of the stick
# reaches it.
#   packaged_program_test.sh ZIP BUILD_DIR
set -euo pipefail

zip=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$build/package-test
prefix=$work/prefix
title="ZevraMix joystick mixer for Virtual Joystick 2"
tool=$build/tools/simdriver/zevrasim_tool.exe
program=

fail() {
  echo "packaged_program_test: $*" >&2
  exit 1
}
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  "$here/scripts/wine-session.sh" stop "$prefix" || true
}
trap cleanup EXIT

[ -f "$zip" ] || fail "no package at $zip"
"$here/scripts/wine-session.sh" stop "$prefix" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
folder=$work/unpacked/$(basename "$zip" .zip)
for name in ZevraMix.exe GUIDE.txt example.ini LICENSE.txt SHA256SUMS.txt; do
  [ -f "$folder/$name" ] || fail "the package lacks $name"
done
(cd "$folder" && sha256sum --quiet -c SHA256SUMS.txt) || fail "a checksum does not match"
(cd "$(dirname "$zip")" && sha256sum --quiet -c "$(basename "$zip").sha256") ||
  fail "the zip's checksum does not match"

echo "A new prefix with the simulated driver"
"$here/scripts/wine-session.sh" start "$prefix"
DISPLAY=$("$here/scripts/wine-session.sh" display "$prefix")
export DISPLAY WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
run() { wine "$@" </dev/null; }
run "$build/tools/simdriver/install_simulator.exe" \
  "$(winepath -w "$build/tools/simdriver/zevrasim.inf" 2>/dev/null)"
run "$tool" configure 27:0 27:1
run "$tool" controller 0 "Flight Stick"
for _ in $(seq 100); do
  run "$tool" guid "Flight Stick" >/dev/null 2>&1 && break
  sleep 0.2
done
run "$tool" guid "Flight Stick" >/dev/null || fail "the simulated stick was not listed"
settings=$(winepath -w "$work/set-up.ini" 2>/dev/null)
run "$tool" setup "$settings" 25 "axis1=Flight Stick:0"

echo "The packaged program"
wine "$folder/ZevraMix.exe" /vj 2 "$settings" </dev/null &
program=$!
shown=
for _ in $(seq 150); do
  if [ "$(run "$tool" window "$title" 2>/dev/null | tr -d '\r')" = visible ]; then
    shown=yes
    break
  fi
  sleep 0.2
done
[ -n "$shown" ] || fail "the window \"$title\" did not open"

for value in 1000 30000; do
  run "$tool" move 0 "$value" 16384 16384 16384 16384 16384 16384 16384
  got=
  for _ in $(seq 50); do
    got=$(run "$tool" axis 1 0 2>/dev/null | tr -d '\r') || true
    [ "$got" = "$value" ] && break
    sleep 0.1
  done
  [ "$got" = "$value" ] || fail "the virtual X axis shows ${got:-nothing}, not the stick's $value"
done
echo "The packaged program feeds virtual joystick 2's X axis from the stick"

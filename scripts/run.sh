#!/usr/bin/env bash
# Sets up, builds and starts ZevraMix.exe under Wine, in a prefix of the build tree where the
# simulated virtual joystick driver is installed with two simulated joysticks whose sticks sweep
# slowly (on the desktop in DISPLAY; without one, on a headless display). Arguments are passed
# to the program: a settings file, for example.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/simulator.sh demo "$@"

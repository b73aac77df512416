#!/usr/bin/env bash
# Sets up, builds and runs every test: the native suite (plain, with AddressSanitizer and
# UndefinedBehaviorSanitizer, with ThreadSanitizer), a short run of the tick benchmark, a bounded
# run of every fuzz target, and the Windows build's tests under Wine (the package among them) in
# a private prefix with a headless display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
status=0
run() {
  echo "== $*"
  "$@" || status=1
}

# Every C and C++ file as clang-format writes it (.clang-format); an unformatted one fails.
echo "== clang-format"
mapfile -t sources < <(git ls-files -co --exclude-standard '*.cpp' '*.h' '*.c' 2>/dev/null ||
  find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' -o -name '*.c')
clang-format --dry-run --Werror "${sources[@]}" || status=1

for preset in native native-asan native-tsan fuzz windows; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

run ctest --preset native
run ctest --preset native-asan
run ctest --preset native-tsan
run build/native/bench/update_tick_benchmark --benchmark_min_time=0.05
run ctest --preset fuzz

prefix=$PWD/build/windows/wineprefix
simulator_prefix=$PWD/build/windows/wineprefix-sim
trap 'scripts/wine-session.sh stop "$prefix"; scripts/wine-session.sh stop "$simulator_prefix"' EXIT
scripts/wine-session.sh start "$prefix"
scripts/wine-session.sh start "$simulator_prefix"
run ctest --preset windows

if [ "$status" -ne 0 ]; then
  echo "Some tests failed." >&2
fi
exit "$status"

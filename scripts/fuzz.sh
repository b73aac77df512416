#!/usr/bin/env bash
# Runs every fuzz target for a longer campaign than the test command's bounded runs:
#   scripts/fuzz.sh [MINUTES]   (10) the whole campaign's wall time, shared out among the targets,
#                               as many at once as the machine has cores
# New inputs are kept in build/fuzz/fuzz-work/TARGET (the next campaign goes on from them);
# a finding is written to build/fuzz/fuzz-work/findings-TARGET-* and fails the script. At the
# end, per target: the runs, the seconds, the coverage reached (libFuzzer's edges "cov" and
# features "ft") and the findings.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

work=$PWD/build/fuzz/fuzz-work
bin=$PWD/build/fuzz/fuzz
targets=(ini_text setup game_rules response_text guid_text bus_reply command_line device_name hidhide_reply)
jobs=$(nproc)
rounds=$(((${#targets[@]} + jobs - 1) / jobs))
seconds=$((minutes * 60 / rounds))
tmp=/dev/shm
[ -d "$tmp" ] || tmp=$work
mkdir -p "$work/logs"

run_target() {
  local target=$1 options=()
  mkdir -p "$work/$target"
  [ -f "fuzz/dict/$target.dict" ] && options+=("-dict=fuzz/dict/$target.dict")
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 TMPDIR=$tmp \
    "$bin/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/findings-$target-" "${options[@]}" "$work/$target" \
    "fuzz/corpus/$target" >"$work/logs/$target.log" 2>&1
}

echo "fuzz: ${#targets[@]} targets, $jobs at a time, $seconds s each"
status=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

printf '%-14s %10s %8s %6s %6s %s\n' target runs seconds cov ft findings
for target in "${targets[@]}"; do
  log=$work/logs/$target.log
  runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
  time=$(awk '/^Done [0-9]+ runs in/ { print $5 }' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{ print $2 }')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | awk '{ print $2 }')
  findings=$(find "$work" -maxdepth 1 -name "findings-$target-*" | wc -l)
  printf '%-14s %10s %8s %6s %6s %s\n' "$target" "${runs:-?}" "${time:-?}" "${cov:-?}" \
    "${ft:-?}" "$findings"
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: a target found a fault; its input is in $work (see $work/logs)" >&2
fi
exit "$status"

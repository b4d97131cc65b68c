#!/usr/bin/env bash
# Runs a build's tests round after round while busy loops hold the
# processors, as other jobs do on a shared CI machine: a test that depends on
# how much work gets done within some wall-clock time fails here.
#
#   stress_tests.sh <build folder> [rounds] [busy loops] [ctest arguments...]
#
# Defaults: 5 rounds, twice as many busy loops as processors; ctest runs with
# -j$(nproc) plus the arguments given, e.g. for the ThreadSanitizer build:
#
#   TSAN_OPTIONS=halt_on_error=1:exitcode=66 tools/stress_tests.sh build-tsan 5 16 -L threads
#
# Each failed round's output is kept in <build folder>/stress-round-<n>.log.
set -uo pipefail

build=$(cd "$1" && pwd)
rounds=${2:-5}
loops=${3:-$((2 * $(nproc)))}
shift $(($# < 3 ? $# : 3))

busy=()
stop_busy() {
  ((${#busy[@]} == 0)) || kill "${busy[@]}" 2>/dev/null
}
trap stop_busy EXIT
trap "exit 1" INT TERM
for ((i = 0; i < loops; ++i)); do
  (while :; do :; done) &
  busy+=($!)
done

passed=0
for ((round = 1; round <= rounds; ++round)); do
  log=$build/stress-round-$round.log
  if (cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@") >"$log" 2>&1; then
    ((++passed))
    rm -f "$log"
    echo "round $round: passed"
  else
    echo "round $round: FAILED ($log)"
    sed -n '/tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - '
  fi
done
echo "$passed of $rounds rounds passed with $loops busy loops"
((passed == rounds))

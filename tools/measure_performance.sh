#!/usr/bin/env bash
# Performance figures, each beside the baseline it is judged against,
# measured in the same run (this machine is shared, so only the ratios are
# comparable between runs).
#
#   tools/measure_performance.sh frame     in-process: frame cost, key query,
#                                          instructions under callgrind
#
# Builds what it needs in build/ (or BUILD_DIR) first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

build_targets() {
  [[ -f $build/CMakeCache.txt ]] ||
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "$@" >/dev/null
}

# --- in-process ------------------------------------------------------------------

# The least CPU time in ns of one benchmark over its repetitions, from Google
# Benchmark's JSON: on a shared machine the other loads only ever add time,
# so the least is the closest to the code's own cost.
least_ns() { # json, benchmark name
  jq -r --arg name "$2" \
    '[.benchmarks[] | select(.run_name == $name and .run_type == "iteration") | .cpu_time] | min' "$1"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Instructions per frame of frame_instructions' "busy" or "floor" frame.
instructions_per_frame() { # kind
  local frames=200 out
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*measured_frame*' \
    "$build/benchmarks/frame_instructions" "$1" "$frames" >/dev/null 2>&1
  awk -v frames="$frames" '/^summary:/ { printf "%d", $2 / frames }' "$out"
  rm -f "$out"
}

measure_frame() {
  build_targets frame_benchmark frame_instructions
  local json
  json=$(mktemp)
  "$build/benchmarks/frame_benchmark" --benchmark_repetitions=20 --benchmark_min_time=0.05 \
    --benchmark_enable_random_interleaving=true --benchmark_format=json >"$json"

  local atomic queries poll floor busy
  atomic=$(least_ns "$json" BM_AtomicLoad)
  queries=$(least_ns "$json" BM_EmptyKeyQueries)
  poll=$(least_ns "$json" BM_KeyboardPoll)
  floor=$(least_ns "$json" BM_FrameFloor)
  busy=$(least_ns "$json" BM_BusyOutdoorFrame)
  rm -f "$json"

  local per_query
  per_query=$(awk -v q="$queries" 'BEGIN { printf "%.2f", q / 8000 }')
  printf 'least CPU time of 20 runs each (frame_benchmark)\n'
  printf '  empty key query        %8s ns  = %5s x a bare atomic load (%.2f ns)\n' \
    "$per_query" "$(ratio "$per_query" "$atomic")" "$atomic"
  printf '  8000 empty key queries %8.1f us\n' "$(awk -v q="$queries" 'BEGIN { print q / 1000 }')"
  printf '  keyboard poll, no key  %8.1f us  = %5s x its 8000 bare queries\n' \
    "$(awk -v p="$poll" 'BEGIN { print p / 1000 }')" "$(ratio "$poll" "$queries")"
  printf '  busy outdoor frame     %8.1f us  = %5s x the frame floor (%.1f us)\n' \
    "$(awk -v b="$busy" 'BEGIN { print b / 1000 }')" "$(ratio "$busy" "$floor")" \
    "$(awk -v f="$floor" 'BEGIN { print f / 1000 }')"

  local busy_ir floor_ir
  busy_ir=$(instructions_per_frame busy)
  floor_ir=$(instructions_per_frame floor)
  printf 'instructions per frame (callgrind, frame_instructions)\n'
  printf '  busy outdoor frame     %9d  = %5s x the frame floor (%d)\n' \
    "$busy_ir" "$(ratio "$busy_ir" "$floor_ir")" "$floor_ir"
}

case "${1:-}" in
  frame) measure_frame ;;
  *)
    echo "usage: $0 frame" >&2
    exit 2
    ;;
esac

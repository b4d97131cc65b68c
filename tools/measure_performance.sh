#!/usr/bin/env bash
# Performance figures, each beside the baseline it is judged against,
# measured in the same run (this machine is shared, so only the ratios are
# comparable between runs).
#
#   tools/measure_performance.sh frame     in-process: frame cost, key query,
#                                          instructions under callgrind
#   tools/measure_performance.sh window    whole process under Xvfb: start-up,
#                                          pacing, latency, CPU, memory
#   tools/measure_performance.sh start-up  only the start-up, beside its floor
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
  poll=$(least_ns "$json" BM_InputPoll)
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

# --- whole process ------------------------------------------------------------------

play_seconds=10
cpu_seconds=5

# Process CPU (user + system) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Percent of one core that process $1 uses over $2 seconds.
cpu_percent() { # pid, seconds
  local before after
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$2" \
    'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

resident_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

window_of() { # pid: waits for its window "Untitled"
  local wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --pid "$1" --name '^Untitled$' 2>/dev/null | head -1 ||
      xdotool search --name '^Untitled$' 2>/dev/null | head -1 || true)
    [[ -n $wid ]] && break
    sleep 0.05
  done
  echo "$wid"
}

send() { xdotool key --window "$wid" --delay 100 "$@" 2>/dev/null || true; }

# From the title: a new game, out of the town hall's top wall, ten steps down
# from the door into the open.
go_outdoors() {
  send 1
  sleep 0.5
  send w
  sleep 0.3
  send $(printf 'x %.0s' $(seq 10))
  sleep 0.5
}

# Walks right and left, ten keys a second, for $1 seconds (in the background).
walk_for() { send $(yes 'd a' | head -n "$((${1} * 5))") & }

# CPU of one build of the game: title, play outdoors full screen (1280 x 800,
# as the game starts), then in the 640 x 400 window (Alt+Enter), and its
# resident memory while playing.
measure_game_cpu() { # executable
  "$build/$1" 2>/dev/null &
  local pid=$!
  wid=$(window_of "$pid")
  sleep 2
  local title full window rss
  title=$(cpu_percent "$pid" "$cpu_seconds")
  go_outdoors
  walk_for $((2 * cpu_seconds + 4))
  sleep 1
  full=$(cpu_percent "$pid" "$cpu_seconds")
  rss=$(resident_mb "$pid")
  send alt+Return
  sleep 1
  window=$(cpu_percent "$pid" "$cpu_seconds")
  wait_for_walk
  send alt+F4
  wait "$pid" || true
  echo "$title $full $window $rss"
}

wait_for_walk() { wait "$(jobs -p | tail -1)" 2>/dev/null || true; }

measure_floor_cpu() {
  "$build/present_floor" 2>/dev/null &
  local pid=$!
  wid=$(window_of "$pid")
  sleep 2
  local full window rss
  full=$(cpu_percent "$pid" "$cpu_seconds")
  rss=$(resident_mb "$pid")
  send alt+Return
  sleep 1
  window=$(cpu_percent "$pid" "$cpu_seconds")
  send alt+F4
  wait "$pid" || true
  echo "$full $window $rss"
}

# Start-up, pacing and latency from the measurement build's own timestamps.
measure_timeline() {
  python3 -c 'import os, sys, time
os.execv(sys.argv[1], [sys.argv[1], str(time.clock_gettime_ns(time.CLOCK_MONOTONIC)), sys.argv[2]])' \
    "$build/window_benchmark" "$play_seconds" >"$1" 2>/dev/null &
  local pid=$!
  wid=$(window_of "$pid")
  sleep 2
  go_outdoors
  walk_for $((play_seconds + 2))
  wait_for_walk
  send alt+F4
  wait "$pid" || true
}

# Start-up: the game from launch to its title on screen, full screen, with
# both sounds it keeps decoded, against the floor of a bare freeglut program
# from launch to its first textured quad on screen, in the 640 x 400 window
# and again once full screen. They take turns, $startup_runs each, and the
# least of each is printed: the machine's other loads only ever add time.
startup_runs=5

launch_timed() { # executable, arguments after the launch time
  python3 -c 'import os, sys, time
os.execv(sys.argv[1], [sys.argv[1], str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))] + sys.argv[2:])' "$@"
}

game_start_up_ms() { # executable (a window_benchmark build)
  local out pid
  out=$(mktemp)
  launch_timed "$1" 0 >"$out" 2>/dev/null &
  pid=$!
  # The window is looked for only once it is up: xdotool's searches would
  # compete with the start-up they measure.
  sleep 1.5
  wid=$(window_of "$pid")
  send space # the first key marks the title as the page then on screen
  send alt+F4
  wait "$pid" || true
  awk '/^start-up to title shown/ { print $5 }' "$out"
  rm -f "$out"
}

floor_start_up_ms() { # prints the window's and the full screen's figure
  launch_timed "$build/startup_floor" 2>/dev/null | awk '{ printf "%s ", $(NF - 1) }'
}

least() { printf '%s\n' "$@" | sort -g | head -1; }

measure_start_up() { # game executable
  local game=() floor=() floor_full=() f
  for _ in $(seq "$startup_runs"); do
    game+=("$(game_start_up_ms "$1")")
    f=($(floor_start_up_ms))
    floor+=("${f[0]}")
    floor_full+=("${f[1]}")
  done
  local g w fs
  g=$(least "${game[@]}")
  w=$(least "${floor[@]}")
  fs=$(least "${floor_full[@]}")
  printf 'start-up, least of %d runs each (window_benchmark, startup_floor)\n' "$startup_runs"
  printf '  game, launch to title shown full screen %7.1f ms  = %s x floor, %s x floor full screen\n' \
    "$g" "$(ratio "$g" "$w")" "$(ratio "$g" "$fs")"
  printf '  floor, launch to quad shown             %7.1f ms\n' "$w"
  printf '  floor, launch to quad shown full screen %7.1f ms\n' "$fs"
  printf '  all runs: game %s; floor %s; floor full screen %s\n' \
    "${game[*]}" "${floor[*]}" "${floor_full[*]}"
}

on_display() { # the mode to run again under Xvfb
  if [[ -z ${MEASURE_ON_DISPLAY:-} ]]; then
    MEASURE_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" "$1"
  fi
}

measure_window() {
  build_targets morlavend morlavend_unpaced present_floor window_benchmark startup_floor
  on_display window
  local start_up timeline
  start_up=$(measure_start_up "$build/window_benchmark")
  timeline=$(mktemp)
  measure_timeline "$timeline"
  local paced unpaced floor
  paced=($(measure_game_cpu morlavend))
  unpaced=($(measure_game_cpu morlavend_unpaced))
  floor=($(measure_floor_cpu))

  printf '%s\n' "$start_up"
  printf "from the runtime's timestamps (window_benchmark, %d s of play outdoors)\n" "$play_seconds"
  grep -v '^start-up' "$timeline" | sed 's/^/  /'
  rm -f "$timeline"
  printf 'process CPU, %% of one core over %d s (/proc/PID/stat)\n' "$cpu_seconds"
  printf '  %-28s %8s %10s %10s\n' "" "game" "unpaced" "floor"
  printf '  %-28s %8s %10s %10s\n' "title waits" "${paced[0]}" "${unpaced[0]}" "-"
  printf '  %-28s %8s %10s %10s  = %s x floor\n' "play outdoors, 640 x 400" "${paced[2]}" \
    "${unpaced[2]}" "${floor[1]}" "$(ratio "${paced[2]}" "${floor[1]}")"
  printf '  %-28s %8s %10s %10s  = %s x floor\n' "play outdoors, 1280 x 800" "${paced[1]}" \
    "${unpaced[1]}" "${floor[0]}" "$(ratio "${paced[1]}" "${floor[0]}")"
  printf 'resident memory while playing   %s MB (unpaced %s MB, floor %s MB = %s x floor)\n' \
    "${paced[3]}" "${unpaced[3]}" "${floor[2]}" "$(ratio "${paced[3]}" "${floor[2]}")"
}

case "${1:-}" in
  frame) measure_frame ;;
  window) measure_window ;;
  start-up)
    build_targets window_benchmark startup_floor
    on_display start-up
    measure_start_up "$build/window_benchmark"
    ;;
  *)
    echo "usage: $0 frame|window|start-up" >&2
    exit 2
    ;;
esac

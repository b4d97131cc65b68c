#!/usr/bin/env bash
# The window program end to end, on a virtual display (Xvfb) with software
# OpenGL: the picture on the screen, keys, full screen and every way to end.
#
#   window_end_to_end.sh <case> <build folder>
#
# The probe (tests/window/window_probe.cpp) is a small program on the same
# runtime that logs the keys it reads and writes each page it presents.
# Every wait is for a condition, bounded by the same generous patience;
# nothing depends on a fixed delay.
set -euo pipefail

case_name=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d)
xvfb_pid=
program_pid=
window=
# The program's error stream: the log, unless a case gives another file
# descriptor here.
program_errors_fd=1

cleanup() {
  if [[ -n $program_pid ]]; then
    # An error dialog is a process of its own, started by the program.
    kill $(ps -o pid= --ppid "$program_pid") 2>/dev/null || true
    kill "$program_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then
    kill -CONT "$xvfb_pid" 2>/dev/null || true # a case may have stopped it
    kill "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/program.log ]] && sed 's/^/program: /' "$work/program.log" >&2
  exit 1
}

# How long any one step may take before the case fails, in seconds. On a
# busy machine, and more so under ThreadSanitizer, starting Xvfb, the program
# or the screen's check can each take a minute.
readonly patience=300

# Repeats a command every 0.1 s until it succeeds, for up to $patience seconds.
wait_until() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Without -noreset, the server resets whenever its last client leaves, and
# drops a connection still being made then: a program starting while a
# short-lived xdotool or xwininfo ends could find no display.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts the program and waits for its window.
start() {
  "$@" >"$work/program.log" 2>&"$program_errors_fd" &
  program_pid=$!
  window=$(timeout "$patience" xdotool search --sync --name '^Untitled$' | head -n1) ||
    fail "no window appeared"
}

# The probe's game starts while its window is made, so its first page can be
# written before the window listens for keys: the page on screen says the
# window's event loop runs.
start_probe() {
  mkdir -p "$work/probe"
  start "$build/window_probe" "$work/probe"
  wait_until test -s "$work/probe/pages" || fail "the probe presented no page"
  expect_screen_shows "$work/probe/page.ppm"
}

# Waits for the program to end and checks its exit code.
expect_exit_code() {
  local expected=$1
  wait_until eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [[ $status -eq $expected ]] || fail "exit code $status, expected $expected"
}

# A sanitizer's report fails the case even when the program, still running
# or ended on purpose, showed nothing wrong otherwise.
expect_no_sanitizer_report() {
  ! grep -Eq '(ERROR|WARNING): [A-Za-z]+Sanitizer|runtime error:' "$work/program.log" ||
    fail "a sanitizer reported on the program"
}

window_gone() { ! xwininfo -id "$window" >/dev/null 2>&1; }

window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# The status of screen_matches_page for the page in $1: 0 the screen shows
# it, 1 it shows something else, 2 no picture to compare.
compare_screen() {
  "$build/screen_matches_page" "$1" "$window" >"$work/compare.log"
}
screen_matches() { compare_screen "$1"; }
screen_differs() {
  local status=0
  compare_screen "$1" || status=$?
  ((status == 1))
}

# The window shows the page in $1 (checked until it does).
expect_screen_shows() {
  wait_until screen_matches "$1" || fail "the screen does not show the page: $(cat "$work/compare.log")"
}

expect_window_size() {
  local want_width=$1 want_height=$2
  size_is() {
    window_geometry
    [[ $WIDTH -eq $want_width && $HEIGHT -eq $want_height ]]
  }
  wait_until size_is || fail "window is ${WIDTH}x${HEIGHT}, expected ${want_width}x${want_height}"
}

# Sends keys to the probe and waits until it has written the page they led to.
probe_keys() {
  local wanted=$(($(cat "$work/probe/pages") + $#))
  xdotool key --window "$window" "$@"
  all_written() { (($(cat "$work/probe/pages") >= wanted)); }
  wait_until all_written || fail "the probe did not draw after the keys $*"
}

expect_keys_logged() {
  local want
  want=$(printf '%s\n' "$@")
  logged_all() { [[ $(cat "$work/probe/keys.log" 2>/dev/null) == "$want" ]]; }
  wait_until logged_all ||
    fail "keys read: $(tr '\n' ' ' <"$work/probe/keys.log" 2>/dev/null), expected: $*"
}

# Checks that the program ends with exit code 0 after the moment in $1 (an
# $EPOCHREALTIME, taken once the request was delivered), and says how long it
# took. How soon is not checked: a busy machine can stretch any exit, and the
# generous deadline only tells an exit from a hang.
expect_prompt_clean_exit() {
  local since=${1/./} ended status=0 tick
  local give_up=$((since + patience * 1000000))
  # A read from a FIFO nobody writes to waits without starting a process.
  [[ -p $work/tick ]] || mkfifo "$work/tick"
  exec {tick}<>"$work/tick"
  while kill -0 "$program_pid" 2>/dev/null; do
    ((${EPOCHREALTIME/./} < give_up)) || fail "the program did not end"
    read -rt 0.002 -u "$tick" || true
  done
  ended=${EPOCHREALTIME/./}
  wait "$program_pid" || status=$?
  program_pid=
  local took_ms=$(((ended - since) / 1000))
  echo "ended $took_ms ms after the request"
  [[ $status -eq 0 ]] || fail "exit code $status, expected 0"
}

# Starts tests/window/game_on_screen on a screen and waits until the game is
# about to enter it.
start_on_screen() {
  rm -rf "$work/screen"
  mkdir -p "$work/screen"
  start "$build/game_on_screen" "$1" "$work/screen"
  wait_until test -e "$work/screen/reached" || fail "the game did not reach the screen $1"
}

# Ends the program and waits until its window is gone.
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  wait_until window_gone || fail "the window outlived its program"
}

# A screen that gives way by itself (the teller's pause) can be ended only
# while it is up. When a busy machine shows it too late for that, the
# attempt tells nothing and the game starts afresh, up to this many times.
readonly lasting_screen_attempts=5

# Whether the screen shows its page within the first half of the $2 µs that
# it stays up after the keys typed at $1: the other half is for the request
# to reach the game.
shown_with_time_to_spare() {
  local spare_until=$(($1 + $2 / 2))
  until screen_matches "$work/screen/expected.ppm"; do
    ((${EPOCHREALTIME/./} < spare_until)) || return 1
    sleep 0.1
  done
  ((${EPOCHREALTIME/./} < spare_until))
}

# Asks the program to end from outside, as $1 says: close (the window's close
# button), alt_f4, ctrl_break, destroy (another program destroys the window)
# or disconnect (another program cuts the window's connection to the
# display). Each returns once the X server has carried the request out.
ask_to_end() {
  case $1 in
    close) "$build/send_close" "$window" ;;
    alt_f4) xdotool key --window "$window" alt+F4 || true ;; # the key-up may find the window gone
    ctrl_break) xdotool key --window "$window" ctrl+Break || true ;;
    destroy) xdotool windowclose "$window" ;;   # XDestroyWindow
    disconnect) xdotool windowkill "$window" ;; # XKillClient
  esac
}

# The game on a screen, with the screen's keys typed there, is ended from
# outside by $1: close, destroy or disconnect (as ask_to_end takes them).
end_on_screen() {
  local how=$1 keys typed_at lasts_us= left_at attempt
  start_display
  for ((attempt = 1; ; ++attempt)); do
    start_on_screen "$2"
    read -ra keys <"$work/screen/keys"
    typed_at=${EPOCHREALTIME/./}
    ((${#keys[@]} == 0)) || xdotool key --window "$window" "${keys[@]}"
    [[ -f $work/screen/lasts ]] || break
    lasts_us=$(($(cat "$work/screen/lasts") * 1000000))
    shown_with_time_to_spare "$typed_at" "$lasts_us" && break
    ((attempt < lasting_screen_attempts)) ||
      fail "in $attempt attempts the screen was not seen up in time: $(cat "$work/compare.log")"
    echo "attempt $attempt: the screen was not seen up in time; starting again"
    stop_program
  done
  if [[ -z $lasts_us && -f $work/screen/expected.ppm ]]; then
    expect_screen_shows "$work/screen/expected.ppm"
  fi
  ask_to_end "$how"
  expect_prompt_clean_exit "$EPOCHREALTIME"
  # The request cut a lasting screen short: the game left it before it could
  # have given way by itself.
  if [[ -n $lasts_us ]]; then
    left_at=$(cat "$work/screen/left") || fail "the game did not leave its screen"
    ((left_at - typed_at < lasts_us)) ||
      fail "the game left the screen $(((left_at - typed_at) / 1000)) ms after the keys"
  fi
}

# The probe's game thread held in a call that never returns, then the program
# asked to end by $1 (as ask_to_end takes it): the program ends all the same,
# with exit code 0.
end_while_stuck() {
  start_display
  # The program ends with its threads left as they are, on purpose: no leak
  # for ThreadSanitizer to report.
  TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}report_thread_leaks=0" start_probe
  probe_keys s
  ask_to_end "$1"
  expect_prompt_clean_exit "$EPOCHREALTIME"
}

# Runs $@ with the calls of tests/window/held_files.cpp preloaded, set as the
# variables given before it say. The library comes ahead of
# AddressSanitizer's runtime, which otherwise insists on being first; and as
# the held threads are left as they are on purpose, ThreadSanitizer has no
# leak to report.
with_held_files() {
  LD_PRELOAD="$build/libheld_files.so" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}report_thread_leaks=0" "$@"
}

# Fills the pipe named $1 (a FIFO that this script holds open) until not a
# byte more fits: a write to it then waits until somebody reads, and nobody
# does.
fill_pipe() {
  python3 - "$1" <<'EOF'
import os, sys
pipe = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
for size in (4096, 1):
    try:
        while True:
            os.write(pipe, b"x" * size)
    except BlockingIOError:
        pass
EOF
}

# A sound played by name whose open never returns (a folder that stopped
# answering), then the program asked to end by $1 (as ask_to_end takes it,
# or program_end: the game's own end): the program ends all the same, with
# exit code 0. SDL's dummy driver gives the probe a sound device, and with it
# the streaming thread that opens such sounds. With $2 "stderr_full", the
# program's error stream is a pipe filled before the request, so that the
# end watch's line can never be written.
end_while_a_sound_is_held() {
  start_display
  if [[ ${2:-} == stderr_full ]]; then
    mkfifo "$work/errors"
    exec {program_errors_fd}<>"$work/errors"
  fi
  SDL_AUDIODRIVER=dummy HELD_OPEN=srdout.ogg HELD_OPEN_SEEN="$work/held" with_held_files start_probe
  probe_keys p
  wait_until test -e "$work/held" || fail "the sound's open was not held"
  [[ ${2:-} != stderr_full ]] || fill_pipe "$work/errors"
  if [[ $1 == program_end ]]; then
    xdotool key --window "$window" q || true # the key-up may find the window gone
  else
    ask_to_end "$1"
  fi
  expect_prompt_clean_exit "$EPOCHREALTIME"
}

# Whether the program's window thread (its main thread) waits on its
# connection to the display alone: Xlib's wait for the server to read or to
# answer is a poll (system call 7 on x86-64) of one descriptor, the event
# loop's wait one of three.
window_thread_waits_for_the_display() {
  local call
  read -ra call <"/proc/$program_pid/task/$program_pid/syscall" || return 1
  [[ ${call[0]} == 7 && ${call[2]} == 0x1 ]]
}

# The game's own end while the window system does not answer (the display's
# server stopped, as a remote display whose network went away) and holds the
# window thread, which was showing the game's frames: the program ends all
# the same, with exit code 0.
end_while_the_display_is_stopped() {
  start_display
  # The program ends with its threads left as they are, on purpose: no leak
  # for ThreadSanitizer to report.
  TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}report_thread_leaks=0" start_probe
  xdotool key --window "$window" e
  expect_keys_logged 65
  kill -STOP "$xvfb_pid"
  wait_until window_thread_waits_for_the_display || fail "the window thread was not held"
  touch "$work/probe/end"
  expect_prompt_clean_exit "$EPOCHREALTIME"
  kill -CONT "$xvfb_pid"
}

# The window closed while a save is in progress, every flush taking $1
# seconds; the save file then holds $2 (hexadecimal bytes) at byte 4. Before
# the save it held $3 bytes, all 0, or (none) was not there.
close_while_saving() {
  local flush_seconds=$1 expected=$2 bytes_before=$3 record
  start_display
  mkdir -p "$work/probe"
  [[ $bytes_before == none ]] || head -c "$bytes_before" /dev/zero >"$work/probe/save.dat"
  SLOW_FLUSH_SECONDS=$flush_seconds with_held_files start_probe
  xdotool key --window "$window" w
  wait_until test -e "$work/probe/saving" || fail "the probe did not begin its save"
  ask_to_end close
  expect_prompt_clean_exit "$EPOCHREALTIME"
  record=$(od -An -tx1 -j3 -N4 "$work/probe/save.dat" | tr -d ' \n')
  [[ $record == "$expected" ]] || fail "the save file holds $record at byte 4, expected $expected"
}

# Runs $@ from a new folder under $work, with the game and its sounds copied
# there, whose path is longer than PATH_MAX (4096 bytes): the folder is made
# and entered one name at a time, as no whole path to it can be used.
from_a_long_path() {
  local name
  name=$(printf '%0250d' 0)
  cd "$work"
  for _ in {1..20}; do
    mkdir "$name"
    cd "$name"
  done
  cp "$build/morlavend" "$build"/*.ogg .
  exec env "$@" # bash would run it by its whole path
}

# The user that a case plays the game as, and what that user's game may
# read. The source tree and the build may lie in a folder that only their
# owner may enter: the game and its sounds are copied into $work/game, and
# ThreadSanitizer's suppressions (named in TSAN_OPTIONS) into $work, where
# the game is told to find them.
readonly another_user=65534
give_the_game_to_another_user() {
  local option options=()
  chmod 0755 "$work"
  mkdir -m 0755 "$work/game"
  cp "$build/morlavend" "$build"/*.ogg "$work/game/"
  chmod -R a+rX "$work/game" # whatever the umask
  [[ -n ${TSAN_OPTIONS:-} ]] || return 0
  IFS=: read -ra options <<<"$TSAN_OPTIONS"
  for option in "${!options[@]}"; do
    [[ ${options[option]} == suppressions=* ]] || continue
    cp "${options[option]#suppressions=}" "$work/tsan_suppressions.txt"
    chmod a+r "$work/tsan_suppressions.txt"
    options[option]=suppressions=$work/tsan_suppressions.txt
  done
  TSAN_OPTIONS=$(IFS=:; echo "${options[*]}")
}

# The game played as $another_user held to $1 processes (threads count, and
# so do the user's other processes on the system). It either cannot start,
# and ends at once with its line and exit code 1, or plays and shows its
# title, then ends with exit code 0 when its window is closed; nothing else.
# SDL's dummy driver gives it a sound device, and with it the streaming
# thread, whose failure leaves the game silent. The GL driver is asked for
# no threads of its own: llvmpipe (Mesa 22) that cannot make all the
# rasterizer threads it planned waits for them at its first picture for
# ever, which is the driver's, not the game's.
play_held_to_processes() {
  local limit=$1
  SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 \
    setpriv --reuid=$another_user --regid=$another_user --clear-groups \
    prlimit --nproc="$limit" "$work/game/morlavend" >"$work/program.log" 2>&1 &
  program_pid=$!
  window_or_end() {
    window=$(xdotool search --name '^Untitled$' | head -n1)
    [[ -n $window ]] || ! kill -0 "$program_pid" 2>/dev/null
  }
  wait_until window_or_end || fail "held to $limit processes, the game neither opened its window nor ended"
  if [[ -z $window ]]; then
    expect_exit_code 1
    grep -q '^The game cannot start: .*\.$' "$work/program.log" ||
      fail "held to $limit processes, the game ended with no line that says why"
    echo "held to $limit processes: $(grep '^The game cannot start: ' "$work/program.log")"
  else
    expect_screen_shows "$work/expected.ppm"
    "$build/send_close" "$window"
    expect_exit_code 0
    wait_until window_gone || fail "the window outlived its program"
    echo "held to $limit processes: the title shown"
  fi
  expect_no_sanitizer_report
}

# Sets box to the error dialog's window. SDL names it in UTF-8 only, which
# xdotool's name search does not read; xwininfo does.
find_error_box() {
  box=$(xwininfo -root -children | awk '$2 == "\"Error\":" { print $1; exit }')
  [[ -n $box ]]
}

# A process that has ended: gone, or a zombie whose new parent has not
# reaped it yet.
process_ended() {
  local state
  state=$(ps -o stat= -p "$1") || return 0
  [[ $state == Z* ]]
}

# The dialog's window is gone and so are the processes in $dialog_processes.
dialog_gone() {
  local process
  ! find_error_box || return 1
  for process in $dialog_processes; do
    process_ended "$process" || return 1
  done
}

# A run-time error's dialog, answered with "Continue" (Return) or "End"
# (Escape), or taken down with its game: the game's window closed, or the
# game killed.
error_dialog() {
  local box dialog_processes
  start_display
  start_on_screen file_error
  wait_until find_error_box || fail "no error dialog appeared"
  # The dialog runs in a process of its own, forked by the game.
  dialog_processes=$(ps -o pid= --ppid "$program_pid")
  [[ -n $dialog_processes ]] || fail "the dialog has no process"
  case $1 in
    continue)
      xdotool key --window "$box" Return || true # the key-up may find the box gone
      box_gone() { ! find_error_box; }
      wait_until box_gone || fail "the dialog stayed after Return"
      expect_screen_shows "$work/screen/expected.ppm" # the game went on to the map
      "$build/send_close" "$window"
      ;;
    end)
      xdotool key --window "$box" Escape || true # the box acts on the key-up
      ;;
    window_closed)
      "$build/send_close" "$window"
      ;;
    game_killed)
      kill -KILL "$program_pid"
      expect_exit_code 137
      wait_until dialog_gone || fail "the dialog outlived its killed game"
      return
      ;;
  esac
  expect_prompt_clean_exit "$EPOCHREALTIME"
  wait_until dialog_gone || fail "the dialog outlived its game"
}

case $case_name in
  close_on_* | destroy_on_* | disconnect_on_*)
    end_on_screen "${case_name%%_on_*}" "${case_name#*_on_}"
    ;;
  error_dialog_*)
    error_dialog "${case_name#error_dialog_}"
    ;;
  stuck_*)
    end_while_stuck "${case_name#stuck_}"
    ;;
  held_sound_close_stderr_full)
    end_while_a_sound_is_held close stderr_full
    ;;
  held_sound_*)
    end_while_a_sound_is_held "${case_name#held_sound_}"
    ;;
  stopped_display_program_end)
    end_while_the_display_is_stopped
    ;;
  slow_save_close)
    # A slow disk's flushes: the save ends, and the new record is kept.
    close_while_saving 6 00509a44 16
    ;;
  slow_first_save_close | slow_save_into_an_empty_file_close)
    # The same for a save that creates its file, or writes into an empty one
    # (as a load with no save leaves it): no more flushes than any save.
    close_while_saving 6 00509a44 "$([[ $case_name == slow_first_* ]] && echo none || echo 0)"
    ;;
  held_save_close)
    # A disk that stopped answering: the end does not wait for ever, and the
    # old record stays.
    close_while_saving 1000000 00000000 16
    ;;
  game_shows_its_page_reads_keys_and_closes)
    # The page the game shows when it first waits for a key (the title).
    "$build/expected_page" "$work/expected.ppm" >/dev/null
    start_display
    start "$build/morlavend"
    expect_screen_shows "$work/expected.ppm"
    xdotool key --window "$window" 1 # a new game: the title gives way to play
    wait_until screen_differs "$work/expected.ppm" || fail "the game did not act on the key 1"
    "$build/send_close" "$window"
    expect_exit_code 0
    ;;
  game_with_a_fifo_sound_shows_its_title_and_closes)
    # The game's files are those beside its executable; its fuse sound is a
    # FIFO that nobody writes to, which is a missing sound and keeps nothing
    # waiting.
    "$build/expected_page" "$work/expected.ppm" >/dev/null
    mkdir "$work/game"
    cp "$build/morlavend" "$build"/*.ogg "$work/game/"
    rm "$work/game/fuse.ogg"
    mkfifo "$work/game/fuse.ogg"
    start_display
    start "$work/game/morlavend"
    expect_screen_shows "$work/expected.ppm"
    "$build/send_close" "$window"
    expect_exit_code 0
    ;;
  game_starts_from_a_long_path)
    "$build/expected_page" "$work/expected.ppm" >/dev/null
    start_display
    start from_a_long_path ./morlavend
    expect_screen_shows "$work/expected.ppm"
    "$build/send_close" "$window"
    expect_exit_code 0
    ;;
  game_that_cannot_make_its_threads_says_so)
    # From a limit that lets the game make no thread at all to one that
    # leaves room to spare beside every thread of its own.
    if [[ $(id -u) -ne 0 ]]; then
      echo "skipped: only root can play another user"
      exit 0
    fi
    give_the_game_to_another_user
    "$build/expected_page" "$work/expected.ppm" >/dev/null
    start_display
    for limit in {1..16}; do
      play_held_to_processes "$limit"
    done
    ;;
  game_plays_its_music)
    # SDL's disk driver writes what the device would play into a file.
    start_display
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" start "$build/morlavend"
    xdotool key --window "$window" 1 # play starts with the house music
    sound_heard() { [[ -n $(tr -d '\0' <"$work/sound.raw" | head -c1) ]]; }
    wait_until sound_heard || fail "no sound reached the audio device"
    "$build/send_close" "$window"
    expect_exit_code 0
    ;;
  probe_shows_its_page)
    start_display
    start_probe
    expect_window_size 640 400
    expect_screen_shows "$work/probe/page.ppm"
    ;;
  probe_keys_reach_the_game)
    start_display
    start_probe
    # letters keep their case; Enter, Backspace, Escape and Delete are their
    # characters; keys without one are 0xff and freeglut's code.
    probe_keys d A 5 space Return BackSpace Escape Delete F1 Left Home
    expect_keys_logged 64 41 35 20 0d 08 1b 7f ff01 ff64 ff6a
    expect_screen_shows "$work/probe/page.ppm"
    ;;
  probe_pause_drops_the_resuming_key)
    start_display
    start_probe
    # Two runs of xdotool: the X server has handed the Pause to the program
    # before the second run connects, and the program looks for a Pause
    # before it takes a key, so the x ends the pause.
    xdotool key --window "$window" Pause
    xdotool key --window "$window" x
    probe_keys y
    expect_keys_logged 79
    ;;
  probe_automatic_presentation)
    start_display
    start_probe
    probe_keys a  # switches automatic presentation on and echoes without presenting
    expect_screen_shows "$work/probe/page.ppm"
    ;;
  probe_full_screen)
    start_display
    start_probe
    probe_keys f
    expect_window_size 1280 800
    expect_screen_shows "$work/probe/page.ppm"
    xdotool key --window "$window" alt+Return
    expect_window_size 640 400
    expect_screen_shows "$work/probe/page.ppm"
    ;;
  probe_program_end)
    start_display
    start_probe
    xdotool key --window "$window" q || true # the key-up may find the window gone
    expect_exit_code 0
    ;;
  probe_close | probe_alt_f4 | probe_ctrl_break)
    start_display
    start_probe
    ask_to_end "${case_name#probe_}"
    expect_exit_code 0
    ;;
  *)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac
expect_no_sanitizer_report
echo "ok: $case_name"

#!/usr/bin/env bash
# Measures the game in its window: CPU use while the title waits, presents
# per second and CPU use in play. Uses the display in DISPLAY, or a virtual
# one (Xvfb, software OpenGL) when there is none.
#
#   tools/measure_window.sh [seconds per phase]     (after building in build/)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target measure_window >/dev/null

if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$build/measure_window" "$@"
fi
exec "$build/measure_window" "$@"

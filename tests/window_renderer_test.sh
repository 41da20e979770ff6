#!/usr/bin/env bash
# Both ways of showing the picture in a real window: painted into the window surface, and as a
# texture that a renderer scales (here the virtual X server's software OpenGL stands in for a card).
# The same screens show on both, --stats names the way that ran, and auto keeps the surface here.
# The surface goes through shared memory, and once more to a server without it.
# Usage: window_renderer_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

# The renderer --stats reported at the end of the last run.
ran() { grep '^stats:' "$work/stderr" | tail -1 | sed -n 's/.* renderer=\([^ ]*\).*/\1/p'; }

asan_options=${ASAN_OPTIONS:-}
# check RENDERER LABEL: the screens on that renderer.
check() {
  local renderer=$1 label=$2
  : >"$work/stderr"
  # Under the sanitizers: the OpenGL driver is unloaded before the leak check, so what it keeps
  # shows from no module and no suppression can name it.
  if [ "$renderer" = gpu ]; then export ASAN_OPTIONS="detect_leaks=0${asan_options:+:$asan_options}"
  else export ASAN_OPTIONS="$asan_options"; fi
  start --renderer "$renderer" --stats --scale 2 || return
  expect_pixels "$label: title boxes" 640 480 \
    300 195 ff5555  300 194 aa0000  300 193 aa00aa  300 192 ff55ff  300 196 000000  320 100 000000
  xdotool type "1"
  expect_pixels "$label: windowed face" 640 480 5 5 0000aa  57 200 55ff55  59 200 000000
  xdotool windowsize "$win" 1440 1000  # 2.08x: bars left and right, filtered pixels
  expect_geometry "$label: resized" 1440 1000 "$win_x" "$win_y"
  expect_pixels "$label: the face resized" 640 480 5 5 0000aa  12 12 0000aa
  expect_colours "$label: the bar on the left" screen_pixel 0 0 $((win_x + 5)) $((win_y + 5)) 000000
  xdotool key Escape
  expect_end "$label: Escape on the face"
  got=$(ran)
  case $renderer in
    gpu) [[ $got == gpu/* ]] || fail "--renderer gpu ran on '$got'" ;;
    *) [ "$got" = surface ] || fail "--renderer $renderer on a virtual X server ran on '$got', not the surface" ;;
  esac
}

x_server 1600x1200
for renderer in surface gpu auto; do check "$renderer" "$renderer"; done
x_server 1600x1200 -extension MIT-SHM
check surface "surface without shared memory"
finish

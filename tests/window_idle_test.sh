#!/usr/bin/env bash
# The clock left alone, as on a desk: under a virtual X server of 1600x1200 without a window
# manager, it never ends by itself (on the title, the windowed face or the full-screen face, each
# watched for a while with no key, signal or close sent), and the child that looks at the graphics
# card is reaped once it ends, while the title still waits for a key.
# Usage: window_idle_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

# Long enough to span the faces' readout and lights redrawn many times over.
watch_seconds=30
blue=0000aa black=000000

# Whether the program has no child now, not even an ended one.
no_children() { [ -z "$(ps --ppid "$app" -o pid= 2>/dev/null)" ]; }

# Watch for SECONDS that the program goes on running with its window shown; fail at once if not.
# A window made anew (for the graphics card) is away for a moment: it fails only when away for long.
expect_stays() {
  local what=$1 end=$((SECONDS + $2)) away
  while [ $SECONDS -lt "$end" ]; do
    away=""
    find_window || { away=" after its window went away"; wait_until 10 window_or_end; }
    if ended "$app"; then
      wait "$app"
      fail "$what: the program ended by itself$away (status $?): $(tail -3 "$work/stderr")"
      return 1
    fi
    [ -n "$win" ] || { fail "$what: the window went away, the program runs on"; return 1; }
    sleep 0.5
  done
}

x_server 1600x1200
if start; then
  expect_pixels "the title" 640 480 300 195 ff5555
  wait_until 30 no_children ||
    fail "a child of the program lingers while the title waits: $(ps --ppid "$app" -o pid=,stat=,args=)"
  expect_stays "the title" 5 &&
    xdotool key 1 &&
    expect_pixels "the windowed face" 640 480 1 1 $blue 638 478 $blue &&
    expect_stays "the windowed face" $watch_seconds &&
    xdotool key F4 2 &&
    expect_pixels "the full-screen face" 640 480 1 1 $black 638 478 $black &&
    expect_stays "the full-screen face" $((watch_seconds / 2)) &&
    xdotool key Escape &&
    expect_end "Escape"
fi

finish

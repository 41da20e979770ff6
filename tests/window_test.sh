#!/usr/bin/env bash
# The clock in a real window, under a virtual X server: the title's boxes on screen, keys typed
# into the window, a screenshot, the windowed face, and the ways the program ends, at any pace.
# Usage: window_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

# --- no display --------------------------------------------------------------------------------
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$lumenwatch" 2>&1 </dev/null); rc=$?
[ $rc -eq 1 ] && grep -q "cannot open a window" <<<"$out" || fail "no display: status $rc: $out"
# A display no server answers on: the message names it.
nowhere=90
while [ -e "/tmp/.X11-unix/X$nowhere" ] || [ -e "/tmp/.X$nowhere-lock" ]; do nowhere=$((nowhere + 1)); done
out=$(env -u WAYLAND_DISPLAY DISPLAY=":$nowhere" timeout 20 "$lumenwatch" 2>&1 </dev/null); rc=$?
[ $rc -eq 1 ] && [ "$(head -1 <<<"$out")" = "lumenwatch: cannot open a window: x11 not available at DISPLAY=:$nowhere" ] ||
  fail "no server on :$nowhere: status $rc: $out"

x_server 1600x1200

# --- the title screen, a screenshot, the windowed face, Escape --------------------------------
if start; then
  expect_size "default window on a 1600x1200 screen" 1280 960
  # The four nested boxes around the menu: light red, red, magenta, light magenta; black inside.
  expect_pixels "title boxes" 640 480 \
    300 195 ff5555  300 194 aa0000  300 193 aa00aa  300 192 ff55ff  300 196 000000 \
    440 250 ff5555  207 250 ff55ff  320 100 000000
  xdotool key F12
  # The message comes once the file is complete.
  wait_until 20 grep -q "screenshot saved as" "$work/stderr"
  shot=$(ls "$work"/lumenwatch-*.png 2>/dev/null | head -1)
  if [ -z "$shot" ]; then
    fail "F12 saved no screenshot: $(cat "$work/stderr")"
  else
    [[ "$(basename "$shot")" =~ ^lumenwatch-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot name $shot"
    grep -q "screenshot saved as $(basename "$shot")" "$work/stderr" || fail "no screenshot message"
    # PNG signature, then the IHDR's width and height: the machine's 640x480.
    ihdr=$(od -An -tx1 -N 24 "$shot" | tr -d ' \n')
    [ "${ihdr:0:16}" = 89504e470d0a1a0a ] && [ "${ihdr:32:16}" = 00000280000001e0 ] ||
      fail "screenshot is no 640x480 PNG: $ihdr"
  fi
  xdotool type --delay 50 "3x"  # ignored by the menu
  xdotool key Up F1
  expect_pixels "title stays" 640 480 300 195 ff5555
  xdotool type "1"
  # The windowed face: blue surround, light green double frame, black star window.
  expect_pixels "windowed face" 640 480 5 5 0000aa  57 200 55ff55  58 200 55ff55  59 200 000000
  xdotool key Escape
  expect_end "Escape on the face"
fi

# --- closing the window ------------------------------------------------------------------------
if start; then
  expect_pixels "title before closing" 640 480 300 195 ff5555
  "$work/window_close" "$win"
  expect_end "closing the window"
fi

# --- Escape at the face menu, with a window size given -------------------------------------------
if start --scale 1; then
  expect_size "--scale 1" 640 480
  expect_pixels "title at scale 1" 640 480 300 195 ff5555
  xdotool key Escape
  expect_end "Escape on the title"
fi

# --- SIGINT, SIGTERM and SIGHUP end it as closing the window does; --stats counts the first frame --
# (The end comes as soon as the picture shows: the machine has only waited at the title since.)
for sig in INT TERM HUP; do
  : >"$work/stderr"
  if start --stats; then
    expect_pixels "title before SIG$sig" 640 480 300 195 ff5555
    kill -s "$sig" "$app"
    expect_end "SIG$sig"
    grep -q "^stats: first-frame-ms=[0-9.]* .* frames=[1-9]" "$work/stderr" ||
      fail "SIG$sig: --stats did not count the frame shown: $(grep '^stats' "$work/stderr")"
  fi
done
# --- the same, and closing the window, while a slow machine sleeps through a long drawing ---------
# At 2000 steps a second clearing the screen takes the machine 9.6 s: the host sleeps that off in one
# go once the cleared screen is shown. The end must not wait for the sleep to run out.
for how in INT TERM HUP close; do
  if start --rate 2000; then
    expect_pixels "title at --rate 2000 ($how)" 640 480 300 195 ff5555
    xdotool type 1
    expect_pixels "the screen cleared for the face ($how)" 640 480 300 195 000000  207 250 000000
    if [ $how = close ]; then "$work/window_close" "$win"; else kill -s "$how" "$app"; fi
    wait_until 4 ended "$app" || fail "$how at --rate 2000: the program waited for the machine's sleep"
    expect_end "$how at --rate 2000"
  fi
done
# --- a machine faster than this computer: one line says how slow its clock runs ----------------
# The graphic show draws lines as fast as the machine allows; at a thousand million steps a second
# (sixteen thousand million pixels) no computer keeps up.
: >"$work/stderr"
if start --face 1 --rate 1000000000; then
  expect_pixels "windowed face at the fastest rate" 640 480 5 5 0000aa
  # F3, speed 4, the window layout, one minute: typed ahead, each read in turn.
  xdotool key F3 4 2 1 Return
  slow_line() { grep -Ec "^lumenwatch: the machine keeps only [0-9]+ of 1000000000 steps a second: its clock runs [0-9]+ % slow$" "$work/stderr"; }
  slow_told() { [ "$(slow_line)" -ge 1 ]; }
  wait_until 60 slow_told || fail "the fastest rate: no word that the clock runs slow: $(head -3 "$work/stderr")"
  kill -TERM "$app"
  expect_end "SIGTERM in the show"
  [ "$(slow_line)" -eq 1 ] || fail "the fastest rate: said $(slow_line) times"
fi

leftovers=$(ls "$work" | grep '\.lwtmp$')
[ -z "$leftovers" ] || fail "temporaries left: $leftovers"

finish

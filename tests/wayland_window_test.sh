#!/usr/bin/env bash
# The clock in a real Wayland window, under a headless compositor: the picture as the program's own
# screenshot has it, keys typed into the window, full screen in and out, the ways it ends (a
# compositor that goes away under it among them), and a first picture that does not wait for a
# window frame the compositor never tells.
# Usage: wayland_window_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/wayland_session.sh
. "$src/tests/support/wayland_session.sh"

wayland_server 1600x1200
# On X11 without a frame told the window waits up to 3 s for one; Wayland tells none.
frame_wait_ms=3000

# Whether the screen shows the PNG at scale 2 in the window.
shows_screenshot() {
  take_screen && python3 "$src/tests/support/shows_picture.py" "$work/screen.ppm" "$1" "$win_x" "$win_y" 2 \
    >"$work/compare.log"
}

# Whether the windowed face's surround and frame show in N screens in a row: the buffers that take
# turns each hold the whole picture, not only what was painted into them.
face_steady() {
  for ((n = 0; n < $1; n++)); do
    colours_are machine_pixel 640 480 5 5 0000aa  57 200 55ff55  600 470 0000aa || return 1
  done
}

# --- the title as the screenshot has it, the first frame, the face, Escape ----------------------
if start --stats; then
  expect_size "default window on a 1600x1200 screen" 1280 960
  # Our own window, not SDL's: that would load EGL, and without a graphics card LLVM.
  gl=$(grep -oE '[^/ ]*(libEGL|libLLVM|_dri)[^/ ]*$' "/proc/$app/maps" | sort -u | tr '\n' ' ')
  [ -z "$gl" ] || fail "the window loaded OpenGL: $gl"
  expect_pixels "title boxes" 640 480 300 195 ff5555  300 194 aa0000  300 193 aa00aa  300 192 ff55ff  320 100 000000
  type_keys F12
  wait_until 20 grep -q "screenshot saved as" "$work/stderr" || fail "F12 saved no screenshot: $(cat "$work/stderr")"
  shot=$(ls "$work"/lumenwatch-*.png 2>/dev/null | head -1)
  if [ -n "$shot" ]; then
    wait_until 20 shows_screenshot "$shot" || fail "the window does not show the screenshot: $(cat "$work/compare.log")"
  fi
  type_keys 3 x Up F1  # ignored by the menu
  expect_pixels "title stays" 640 480 300 195 ff5555
  type_keys 1
  expect_pixels "windowed face" 640 480 5 5 0000aa  57 200 55ff55  58 200 55ff55  59 200 000000
  face_steady 10 || fail "the windowed face does not hold: seen$seen"
  type_keys Escape
  expect_end "Escape on the face"
  first=$(sed -n 's/^stats: first-frame-ms=\([0-9]*\).*/\1/p' "$work/stderr" | tail -1)
  [ -n "$first" ] && [ "$first" -lt $frame_wait_ms ] ||
    fail "the first picture waited for a window frame: $(grep '^stats' "$work/stderr")"
fi

# --- full screen in and out by key, and from the start ---------------------------------------------
if start; then
  expect_pixels "title before full screen" 640 480 300 195 ff5555
  type_keys F11
  expect_size "F11" 1600 1200
  expect_pixels "title in full screen" 640 480 300 195 ff5555  300 196 000000  440 250 ff5555
  type_keys F11
  expect_size "F11 again" 1280 960
  expect_pixels "title after full screen" 640 480 300 195 ff5555  207 250 ff55ff
  type_keys Escape
  expect_end "Escape after full screen"
fi
if start --fullscreen; then
  expect_size "--fullscreen" 1600 1200
  expect_pixels "title in full screen from the start" 640 480 300 195 ff5555  320 100 000000
  type_keys Escape
  expect_end "Escape in full screen"
fi

# --- SIGTERM ends it as closing the window does ------------------------------------------------------
if start; then
  expect_pixels "title before SIGTERM" 640 480 300 195 ff5555
  kill -s TERM "$app"
  expect_end "SIGTERM"
fi

# --- the compositor ends under it: one line naming the display, status 1, as for X ---------------
# The sanitizers' list of the leaks they let pass would be lines of their own.
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
for sig in TERM KILL; do
  mkdir "$work/$sig"
  start_sway "$work/$sig" 800x600 2>"$work/sway.err" || { fail "another sway does not start: $(cat "$work/sway.err")"; continue; }
  if start; then
    expect_pixels "title before the compositor's SIG$sig" 640 480 300 195 ff5555
    said_before=$(wc -l <"$work/stderr")
    kill -s "$sig" "$sway_pid"
    wait_until 30 ended "$app" || { fail "SIG$sig to the compositor: the clock did not end"; kill "$app"; }
    wait "$app"; rc=$?
    said=$(tail -n +$((said_before + 1)) "$work/stderr")
    [ $rc -eq 1 ] && [ "$said" = "lumenwatch: the connection to the Wayland display $WAYLAND_DISPLAY was lost" ] ||
      fail "SIG$sig to the compositor: status $rc (wanted 1), said: $said"
  fi
done

finish

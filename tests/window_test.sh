#!/usr/bin/env bash
# The clock in a real window, under a virtual X server: the title's boxes on screen, keys typed
# into the window, a screenshot, the windowed face, and the ways the program ends.
# Usage: window_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
skip=77
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
fails=0

fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
skip() { echo "SKIPPED: $*"; exit $skip; }

[ -x "$lumenwatch" ] || skip "lumenwatch is not built (SDL2 missing)"

# --- the command line, no display needed ------------------------------------------------------
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$lumenwatch" 2>&1 </dev/null); rc=$?
[ $rc -eq 1 ] && grep -q "cannot open a window" <<<"$out" || fail "no display: status $rc: $out"

# --- a virtual X server -----------------------------------------------------------------------
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v cc >/dev/null; then
  "$src/tools/install-deps.sh" test >/dev/null 2>&1
fi
command -v Xvfb >/dev/null || skip "Xvfb is not installed and cannot be installed here"
command -v xdotool >/dev/null || skip "xdotool is not installed and cannot be installed here"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cc -o "$work/window_close" "$src/tests/window_close.c" -lX11 2>"$work/cc.log" ||
  skip "cannot build the window closer: $(cat "$work/cc.log")"

mkdir "$work/fb"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -fbdir "$work/fb" 3>"$work/display" \
  2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || skip "Xvfb cannot run here: $(tail -3 "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Under the sanitizers: what the system's desktop libraries keep to the end is not ours.
export LSAN_OPTIONS="suppressions=$src/tests/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fb="$work/fb/Xvfb_screen0"

# The screen as XWD: a header of big-endian words, a colour map, then 32-bit pixels.
read -r header_size _ _ _ _ _ _ byte_order _ _ _ bpp bytes_per_line _ _ _ _ _ _ ncolours \
  < <(od -An -tu4 --endian=big -N 80 "$fb" | tr -s ' \n' '  ')
[ "$bpp" = 32 ] && [ "$byte_order" = 0 ] || skip "unexpected Xvfb framebuffer ($bpp bits, order $byte_order)"
pixel_base=$((header_size + ncolours * 12))

# The colour at screen point (x, y) as RRGGBB.
screen_pixel() {
  od -An -tx1 -j $((pixel_base + $2 * bytes_per_line + $1 * 4)) -N 3 "$fb" | awk '{print $3 $2 $1}'
}

# Start lumenwatch in the work folder; sets app (its pid) and win (its window).
start() {
  (cd "$work" && exec "$lumenwatch" "$@" </dev/null 2>>"$work/stderr") &
  app=$!
  pids+=("$app")
  win=""
  for _ in $(seq 200); do
    win=$(xdotool search --name '^LumenWatch$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || { fail "no window appeared: $(cat "$work/stderr")"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool mousemove $((win_x + win_w / 2)) $((win_y + win_h / 2))
}

# The colour of machine pixel (x, y) of a mode mw x mh as the window shows it: the 4:3 picture
# centred in the window, the point taken at the pixel's centre.
machine_pixel() {
  local x=$1 y=$2 mw=$3 mh=$4 pw=$win_w ph=$((win_w * 3 / 4))
  if [ $ph -gt "$win_h" ]; then ph=$win_h pw=$((win_h * 4 / 3)); fi
  local sx=$((win_x + (win_w - pw) / 2 + (2 * x + 1) * pw / (2 * mw)))
  local sy=$((win_y + (win_h - ph) / 2 + (2 * y + 1) * ph / (2 * mh)))
  screen_pixel "$sx" "$sy"
}

# Wait until the machine pixels given as "x y colour ..." show; fail with what is seen instead.
expect_pixels() {
  local what=$1 mw=$2 mh=$3; shift 3
  local seen
  for _ in $(seq 100); do
    seen=""
    local ok=1 args=("$@")
    for ((i = 0; i < ${#args[@]}; i += 3)); do
      local c
      c=$(machine_pixel "${args[i]}" "${args[i + 1]}" "$mw" "$mh")
      seen+=" (${args[i]},${args[i + 1]})=$c"
      [ "$c" = "${args[i + 2]}" ] || ok=0
    done
    [ $ok = 1 ] && return 0
    sleep 0.1
  done
  fail "$what: expected $*; seen$seen"
}

# Wait for the program to end; fail unless with status 0.
expect_end() {
  local what=$1
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then
    fail "$what: the program did not end"
    kill "$app"
  fi
  wait "$app"; local rc=$?
  [ $rc -eq 0 ] || fail "$what: exit status $rc: $(tail -5 "$work/stderr")"
}

# --- the title screen, a screenshot, the windowed face, Escape --------------------------------
if start; then
  [ "$win_w" = 1280 ] && [ "$win_h" = 960 ] ||
    fail "default window on a 1600x1200 screen should be 1280x960, is ${win_w}x${win_h}"
  # The four nested boxes around the menu: light red, red, magenta, light magenta; black inside.
  expect_pixels "title boxes" 640 480 \
    300 195 ff5555  300 194 aa0000  300 193 aa00aa  300 192 ff55ff  300 196 000000 \
    440 250 ff5555  207 250 ff55ff  320 100 000000
  xdotool key F12
  # The message comes once the file is complete.
  for _ in $(seq 50); do grep -q "screenshot saved as" "$work/stderr" && break; sleep 0.1; done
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
  [ "$win_w" = 640 ] && [ "$win_h" = 480 ] || fail "--scale 1 should give 640x480, is ${win_w}x${win_h}"
  expect_pixels "title at scale 1" 640 480 300 195 ff5555
  xdotool key Escape
  expect_end "Escape on the title"
fi

[ $fails -eq 0 ] && echo "window test passed"
exit $((fails > 0))

#!/usr/bin/env bash
# Windows made by someone else (a screensaver's) that change, and displays that go away, under a
# virtual X server: a resize lays the picture out anew, an exposure is painted again, the window's
# end ends the clock quietly, and a killed server ends it with one line of ours.
# Usage: host_window_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

red=ff5555 black=000000

# The screen rectangle "x0 y0 x1 y1" around the full-screen face's "ALARM" (text row 27, columns
# 60 to 64 of 640x480) in a W x H window at 0,0: the 4:3 picture is centred, bars beside it.
alarm_box() {
  local w=$1 h=$2 pw=$1 ph=$(($1 * 3 / 4))
  if [ $ph -gt "$h" ]; then ph=$h pw=$((h * 4 / 3)); fi
  local x=$(((w - pw) / 2)) y=$(((h - ph) / 2))
  echo $((x + 472 * pw / 640 - 2)) $((y + 416 * ph / 480 - 2)) $((x + 512 * pw / 640 + 2)) $((y + 432 * ph / 480 + 2))
}

# What the program said, without the sanitizers' report of suppressions.
said() {
  grep -v -e "^Suppressions used:" -e "^ *count *bytes *template" -e "^ *[0-9][0-9]* *[0-9][0-9]* *leak:" -e "^-*$" \
    "$work/stderr"
}

# Make a plain W x H window at 0,0 (another client's); sets made to its id, made_pid to its keeper.
make_window() {
  local out="$work/made$RANDOM"
  "$work/x_probe" window "$1" "$2" >"$out" &
  made_pid=$!
  wait_until 20 test -s "$out" || { fail "x_probe made no window"; return 1; }
  made=$(cat "$out")
}

x_server 1280x1024

# --- a screensaver's window that is resized, covered and uncovered, and destroyed -----------------
if make_window 800 600; then
  saver=$made saver_pid=$made_pid
  : >"$work/stderr"
  (cd "$work" && exec "$lumenwatch" --window-id "$saver" </dev/null 2>>"$work/stderr") &
  app=$!
  # shellcheck disable=SC2046
  region_has "800x600: the face" $red $(alarm_box 800 600)
  # The text stays as it was in the machine: only a whole new painting can show it at a new place.
  for size in "1024 768" "640 480" "1000 600" "700 700"; do
    read -r w h <<<"$size"
    xdotool windowsize "$saver" "$w" "$h"
    # shellcheck disable=SC2046
    region_has "resized to ${w}x$h: the face laid out anew" $red $(alarm_box "$w" "$h")
  done
  expect_colours "700x700: black bars above and below" screen_pixel 0 0 350 40 $black 350 660 $black
  # Another window passes over it: what it uncovers is painted again (the text stays as it was).
  if make_window 700 700; then
    # shellcheck disable=SC2046
    wait_until 20 eval '! region_shows $red $(alarm_box 700 700)' || fail "the cover does not cover the face"
    kill "$made_pid"
    # shellcheck disable=SC2046
    region_has "uncovered: the face painted again" $red $(alarm_box 700 700)
  fi
  # The screensaver destroys its window: the clock ends, with status 0 and no word on it.
  kill "$saver_pid"
  expect_end "the host window destroyed"
  [ -z "$(said)" ] || fail "the host window destroyed: the clock said: $(head -3 "$work/stderr")"
fi

# --- the X server killed under the clock ------------------------------------------------------------
x_server 1024x768
: >"$work/stderr"
if start --face 1; then
  expect_pixels "the face before the server goes" 640 480 5 5 0000aa
  kill -KILL "$server_pid"
  { wait "$server_pid"; } 2>/dev/null  # not the shell's word on it
  # What a server cleans up at its end, this one could not: its socket and lock.
  rm -f "/tmp/.X11-unix/X${DISPLAY#:}" "/tmp/.X${DISPLAY#:}-lock"
  wait_until 30 ended "$app" || fail "killed server: the program did not end"
  wait "$app"; rc=$?
  lost="lumenwatch: the connection to the X display $DISPLAY was lost"
  [ $rc -eq 1 ] && grep -qx "$lost" "$work/stderr" && [ "$(said)" = "$lost" ] ||
    fail "killed server: status $rc: $(head -5 "$work/stderr")"
fi

finish

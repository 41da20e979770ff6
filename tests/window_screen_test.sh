#!/usr/bin/env bash
# The window on the screen its display names, by the name of its desktop entry, under a virtual X
# server of two screens: DISPLAY=:N.1 opens it on the second screen and DISPLAY=:N on the first,
# each time sized and centred for that screen, and its class is the desktop entry's StartupWMClass,
# the name the entry is installed under.
# Usage: window_screen_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
build=$(cd "$(dirname "$1")" && pwd)
lumenwatch="$build/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

entry=$(ls "$build"/data/*.desktop 2>/dev/null | head -1)
[ -n "$entry" ] || skip "the desktop entry is not made in $build/data"
id=$(basename "$entry" .desktop)
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$class" = "$id" ] || fail "the entry $id.desktop names the window class '$class'"

x_server 800x600 -screen 1 1280x1024x24
display=$DISPLAY
# Screen, then the window's place there: the largest whole scale that fits, centred.
for case in "1 1280x960+0+32" "0 640x480+80+60"; do
  read -r screen place <<<"$case"
  export DISPLAY=$display.$screen
  start || continue
  DISPLAY=$display.$screen xwininfo -root -children | grep -q "^ *$(printf '0x%x' "$win") " ||
    fail "DISPLAY=$DISPLAY: the window is not on screen $screen"
  expect_geometry "DISPLAY=$DISPLAY" ${place//[x+]/ }
  said=$(xprop -id "$win" WM_CLASS)
  [ "$said" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "DISPLAY=$DISPLAY: the window's class: $said"
  xdotool key Escape
  expect_end "DISPLAY=$DISPLAY: Escape"
done
finish

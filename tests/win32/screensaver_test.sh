#!/usr/bin/env bash
# lumenwatch.scr, the same program as lumenwatch.exe, as Windows runs a screensaver, under wine:
# /s covers the screen with the full-screen face and ends on a key, a click, or a move of the
# pointer beyond a few pixels, not on a smaller one; /c says in a message box that there are no
# settings.
# Usage: screensaver_test.sh WINDOWS-BUILD-DIR SOURCE-DIR PAINTED-WINDOW-CHECK
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
# shellcheck source=wine_session.sh
. "$src/tests/win32/wine_session.sh"
program="$build/lumenwatch.scr"
cmp -s "$program" "$lumenwatch" || fail "lumenwatch.scr is not lumenwatch.exe"

red=ff5555
x_server 1280x960
xdotool mousemove 600 400
for end in key click move; do
  start_clock /s || continue
  expect_geometry "/s: the screen covered" 1280 960 0 0
  expect_pixels "/s: the full-screen face" 640 480 112 418 $red
  case $end in
    key) press space ;;
    click) xdotool click 1 ;;
    move)
      xdotool mousemove 602 402
      sleep 1  # what must not happen: given its time
      ended "$app" && fail "/s: ended on a move of two pixels"
      xdotool mousemove 640 440 ;;
  esac
  expect_end "/s: a $end"
done

run_wine "$program" /c
wait_until 60 titled_or_end '^LumenWatch$' && [ -n "$win" ] || fail "/c: no message box"
xdotool key --window "$win" Return 2>/dev/null
expect_end "/c: its box answered"
finish

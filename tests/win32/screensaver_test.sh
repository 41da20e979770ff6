#!/usr/bin/env bash
# lumenwatch.scr, the same program as lumenwatch.exe, as Windows runs a screensaver, under wine:
# /s covers the screen with the full-screen face and ends on a key, a click, or a move of the
# pointer beyond a few pixels, not on a smaller one; /p draws into the preview window given (whose
# pixels wine does not show) and ends with it; /c says in a message box that there are no settings.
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

if x86_64-w64-mingw32-gcc "$src/tests/win32/preview_parent.c" -o "$work/preview_parent.exe" -mwindows 2>"$work/cc.log"; then
  (exec "$wine" "$work/preview_parent.exe" >"$work/parent" 2>/dev/null) &
  parent=$!
  wait_until 60 test -s "$work/parent" || fail "/p: the preview window did not start"
  run_wine "$program" /p "$(tr -d '\r\n' <"$work/parent")"
  sleep 2  # what must not happen: given its time
  ended "$app" && fail "/p: ended before its preview window: $(tail -2 "$work/stderr")"
  kill "$parent"
  expect_end "/p: its preview window gone"
else
  fail "/p: cannot build the preview window: $(cat "$work/cc.log")"
fi

run_wine "$program" /c
wait_until 60 titled_or_end '^LumenWatch$' && [ -n "$win" ] || fail "/c: no message box"
xdotool key --window "$win" Return 2>/dev/null
expect_end "/c: its box answered"
finish

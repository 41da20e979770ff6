#!/usr/bin/env bash
# lumenwatch.exe under wine on a virtual X server: the window at the largest whole scale that fits;
# its picture pixel for pixel what the painter paints of F12's screenshot, on the title, both faces
# and the show's first dialog, windowed and in full screen (a filtered scale); the keys on the way
# (digits, F1-F7, Enter, Escape); full screen in and out; Escape's end with status 0.
# Usage: window_test.sh WINDOWS-BUILD-DIR SOURCE-DIR PAINTED-WINDOW-CHECK
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
painted_check=$3
# shellcheck source=wine_session.sh
. "$src/tests/win32/wine_session.sh"

blue=0000aa red=ff5555
x_server 1400x1050
start_clock || finish
# The pointer out of the way, in the corner that full screen hides it in.
xdotool mousemove 0 0
# Two times 640x480 and the frame Windows would draw fit 1400x1050; three do not.
expect_size "the window at the largest scale that fits" 1280 960
expect_picture "the title"

press F11
expect_geometry "full screen" 1400 1050 0 0
expect_picture "the title in full screen"
press Return   # no key of the title's: nothing happens
press alt+Return
expect_size "the window again, after full screen" 1280 960

press 1
expect_pixels "the windowed face" 640 480 5 5 $blue
press F5 F6 F1
press F2
expect_picture "the windowed face at the alarm's first question"
press 7 Return 3 0 Return a m Return
press F7 F4
expect_picture "the title again, after F4"

press 2
expect_pixels "the full-screen face" 640 480 112 418 $red
press F2
expect_picture "the full-screen face at the alarm's first question"
press 8 Return 0 0 Return p m Return
press F3
expect_picture "the show's speed question"
press Escape
expect_end "Escape in the show's speed question"
finish

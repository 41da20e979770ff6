#!/usr/bin/env bash
# The alarm of lumenwatch.exe without sound, under wine (whose sound drivers the tests leave out):
# the silence said once on standard error; while it rings the title reads "LumenWatch — alarm",
# and after F7 "LumenWatch" again. Closed as a window manager closes it (WM_CLOSE), it ends at
# once with status 0 and --stats' line.
# Usage: alarm_test.sh WINDOWS-BUILD-DIR SOURCE-DIR PAINTED-WINDOW-CHECK
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
# shellcheck source=wine_session.sh
. "$src/tests/win32/wine_session.sh"

# The window's title now.
title() { xprop -id "$win" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
title_is() { [ "$(title)" = "$1" ]; }
expect_title() {
  wait_until 30 title_is "$2" || fail "$1: the title should be '$2', is '$(title)'"
}

# The alarm on the current minute, with a quarter of a minute to spare.
second=$(date +%-S)
[ "$second" -lt 45 ] || sleep $((61 - second))
alarm=$(date +%-I:%M%P)

x_server 1024x768
start_clock --face 1 --alarm "$alarm" --stats || finish
expect_title "ringing at $alarm" "LumenWatch — alarm"
silence='lumenwatch: no sound device (no waveOut device): the alarm will be silent'
[ "$(grep -cxF "$silence" "$work/stderr")" = 1 ] || fail "the silence should be said once: $(cat "$work/stderr")"
press F7
expect_title "the alarm off" "LumenWatch"
"$work/window_close" "$win"
expect_end "closed"
grep -q '^stats: first-frame-ms=.* renderer=gdi$' "$work/stderr" || fail "no --stats line: $(tail -3 "$work/stderr")"
finish

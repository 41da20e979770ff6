#!/usr/bin/env bash
# The window's picture pixel for pixel under a virtual X server: shared_image_check sends frames,
# whole and in part, through the shared image at whole and filtered scales and compares the window
# with the painter's picture of the same machine screen.
# Usage: window_picture_test.sh REPLAY-BINARY SOURCE-DIR (the check is built in tests/ beside it).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
check="$(cd "$(dirname "$1")" && pwd)/tests/shared_image_check"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"
[ -x "$check" ] || skip "shared_image_check is not built (no Xlib)"

x_server 3840x2160
"$check" >"$work/check.log" 2>&1
case $? in
  0) ;;
  77) skip "$(cat "$work/check.log")" ;;
  *) fail "$(cat "$work/check.log")" ;;
esac
finish

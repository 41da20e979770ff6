#!/usr/bin/env bash
# The command lines of both programs as a user meets them: --help, bad options, stray operands and
# bad values, worded the same way by both, GNU style.
# Usage: messages_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
bin=$(cd "$(dirname "$1")" && pwd)
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'until 1\n' >"$work/ok.script"

programs=(lumenwatch-replay)
if [ -x "$bin/lumenwatch" ]; then programs+=(lumenwatch); else echo "lumenwatch is not built (-DLW_WINDOW=OFF): replay only"; fi

# check PROGRAM "ARGS" STATUS EXPECTED-STDERR (\n between lines): no display, no input.
check() {
  local program=$1 args=$2 want_status=$3 want=$4 out status
  # shellcheck disable=SC2086
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$bin/$program" $args 2>&1 >/dev/null </dev/null)
  status=$?
  [ "$status" -eq "$want_status" ] && [ "$out" = "$(printf '%b' "$want")" ] ||
    fail "$program $args: status $status (wanted $want_status), stderr:
$out
wanted:
$(printf '%b' "$want")"
}

for p in "${programs[@]}"; do
  try="Try '$p --help' for more information."
  op=""; [ "$p" = lumenwatch-replay ] && op=ok.script  # the operand each program wants
  out=$("$bin/$p" --help 2>/dev/null); status=$?
  [ $status -eq 0 ] && grep -q "^Usage: $p " <<<"$out" || fail "$p --help: status $status, stdout: $out"
  [ -z "$("$bin/$p" --help 2>&1 >/dev/null)" ] || fail "$p --help wrote on standard error"
  check "$p" "--bogus $op" 2 "$p: unrecognized option '--bogus'\n$try"
  check "$p" "--help=me" 2 "$p: option '--help' doesn't allow an argument\n$try"
  check "$p" "$op --face" 2 "$p: option '--face' requires an argument\n$try"
  check "$p" "--face 3 $op" 2 "$p: invalid value '3' for --face: 1 (the windowed face) or 2 (the full-screen face) is wanted"
  check "$p" "--face=1 --alarm 7:75pm $op" 2 \
    "$p: invalid value '7:75pm' for --alarm: a time such as 7:30am, 7:30 pm or 12:05AM is wanted"
  check "$p" "--alarm 7:30am $op" 2 "$p: option '--alarm' needs '--face': the alarm is set on a face"
  check "$p" "--face 1 $op --face=2" 2 "$p: options '--face 1' and '--face 2' conflict: the clock starts on one face"
done
check lumenwatch-replay "ok.script foo" 2 "lumenwatch-replay: unexpected argument 'foo'\nTry 'lumenwatch-replay --help' for more information."
if [ -x "$bin/lumenwatch" ]; then
  check lumenwatch "foo" 2 "lumenwatch: unexpected argument 'foo'\nTry 'lumenwatch --help' for more information."
  check lumenwatch "--scale 0" 2 "lumenwatch: invalid value '0' for --scale: a whole number from 1 to 16 is wanted"
  check lumenwatch "--rate=fast" 2 \
    "lumenwatch: invalid value 'fast' for --rate: a whole number from 1 to 1000000000 is wanted"
  check lumenwatch "--root --window-id 0x5" 2 \
    "lumenwatch: options '--root' and '--window-id' conflict: both name the window to draw into"
  check lumenwatch "--window-id 0x5 --fullscreen" 2 \
    "lumenwatch: options '--fullscreen' and '--window-id' conflict: a window made by someone else keeps the size it is given"
  # No display at all: our own message comes first, and alone.
  check lumenwatch "" 1 "lumenwatch: cannot open a window: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
fi

[ $fails -eq 0 ] && echo "messages test passed"
exit $((fails > 0))

# Shared by the window tests (sourced, by the session of their display server): failing, skipping,
# waiting, the picture's pixels on the screen, and the program's end. The sourcing session sets src
# and lumenwatch first, and defines screen_pixel X Y (RRGGBB) and take_screen (the screen as it is
# now, for screen_pixel to read).
skip=77
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
skip() { echo "SKIPPED: $*"; exit $skip; }
# The script's status: 1 when anything failed.
finish() {
  [ $fails -eq 0 ] && echo "$(basename "$0") passed"
  exit $((fails > 0))
}

[ -x "$lumenwatch" ] || skip "lumenwatch is not built (SDL2 missing)"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Run COMMAND... every tenth of a second until it succeeds, for up to SECONDS; its last status.
# The limits are generous: a loaded machine is slow, and only a failing test waits them out.
wait_until() {
  local end=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt "$end" ] || return 1
    sleep 0.1
  done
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

# Wait until the points given as "x y colour ..." show; fail with what is seen instead. PIXEL is
# machine_pixel (with the mode's mw mh) or screen_pixel.
expect_colours() {
  local what=$1 pixel=$2 mw=$3 mh=$4 seen=""; shift 4
  wait_until 20 colours_are "$pixel" "$mw" "$mh" "$@" && return 0
  fail "$what: expected $*; seen$seen"
}

# Whether the points given as "x y colour ..." show now; sets seen to what shows.
colours_are() {
  local pixel=$1 mw=$2 mh=$3 ok=0 c; shift 3
  local args=("$@")
  seen=""
  take_screen || return 1
  for ((i = 0; i < ${#args[@]}; i += 3)); do
    c=$($pixel "${args[i]}" "${args[i + 1]}" "$mw" "$mh")
    seen+=" (${args[i]},${args[i + 1]})=$c"
    [ "$c" = "${args[i + 2]}" ] || ok=1
  done
  return $ok
}

# Wait until the machine pixels given as "x y colour ..." show in the window.
expect_pixels() {
  local what=$1 mw=$2 mh=$3; shift 3
  expect_colours "$what" machine_pixel "$mw" "$mh" "$@"
}

# Whether process PID has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Wait for the program to end; fail unless with status 0.
expect_end() {
  local what=$1
  wait_until 30 ended "$app" || {
    fail "$what: the program did not end"
    kill "$app"
  }
  wait "$app"; local rc=$?
  [ $rc -eq 0 ] || fail "$what: exit status $rc: $(tail -5 "$work/stderr")"
}

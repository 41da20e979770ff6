# Shared by the window tests (sourced): virtual X servers, pixels on their screens, lumenwatch in them.
# The sourcing script sets src (the source folder) and lumenwatch (the program) first.
# shellcheck source=window_session.sh
. "$src/tests/support/window_session.sh"
# Installing them is make test's job (tools/install-deps.sh), never a test's.
command -v Xvfb >/dev/null || skip "Xvfb is not installed (apt-get install xvfb)"
command -v xdotool >/dev/null || skip "xdotool is not installed (apt-get install xdotool)"
command -v cc >/dev/null || skip "no C compiler to build the X helpers (apt-get install build-essential)"

cc -o "$work/window_close" "$src/tests/window_close.c" -lX11 2>"$work/cc.log" &&
  cc -o "$work/x_probe" "$src/tests/x_probe.c" -lX11 -lXfixes 2>>"$work/cc.log" ||
  skip "cannot build the X helpers: $(cat "$work/cc.log")"

unset WAYLAND_DISPLAY
# Sound goes to a device that plays into nothing (SDL's dummy driver counts as no sound at all).
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
# The desktop's notification area is left alone: a test that wants notifications brings its own bus.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
# Under the sanitizers: what the system's desktop libraries keep to the end is not ours.
export LSAN_OPTIONS="suppressions=$src/tests/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
servers=0

# Start a virtual X server of WxH (and further options) and make it the DISPLAY; sets server_pid,
# fb and the layout of its pixels.
x_server() {
  servers=$((servers + 1))
  local dir="$work/fb$servers"
  mkdir "$dir"
  # -noreset: else the server starts afresh each time its last client leaves, and a program that
  # connects meanwhile finds no server.
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset -fbdir "$dir" "${@:2}" 3>"$dir/display" 2>"$dir/xvfb.log" &
  server_pid=$!
  wait_until 30 test -s "$dir/display" || skip "Xvfb cannot run here: $(tail -3 "$dir/xvfb.log")"
  export DISPLAY=":$(cat "$dir/display")"
  fb="$dir/Xvfb_screen0"
  # The screen as XWD: a header of big-endian words, a colour map, then 32-bit pixels.
  read -r header_size _ _ _ _ _ _ byte_order _ _ _ bpp bytes_per_line _ _ _ _ _ _ ncolours \
    < <(od -An -tu4 --endian=big -N 80 "$fb" | tr -s ' \n' '  ')
  [ "$bpp" = 32 ] && [ "$byte_order" = 0 ] || skip "unexpected Xvfb framebuffer ($bpp bits, order $byte_order)"
  pixel_base=$((header_size + ncolours * 12))
}

# Xvfb keeps its screen in the file read: always as it is now.
take_screen() { :; }

# The colour at screen point (x, y) as RRGGBB.
screen_pixel() {
  od -An -tx1 -j $((pixel_base + $2 * bytes_per_line + $1 * 4)) -N 3 "$fb" | awk '{print $3 $2 $1}'
}

# Start lumenwatch in the work folder; sets app (its pid) and win (its window).
start() {
  # Signals as a terminal would deliver them: the shell would have a background job ignore SIGINT.
  (cd "$work" && exec env --default-signal "$lumenwatch" "$@" </dev/null 2>>"$work/stderr") &
  app=$!
  win=""
  # A loaded machine (and the sanitizers) can take long to start it; an end comes out at once.
  wait_until 60 window_or_end
  if [ -z "$win" ]; then
    if ended "$app"; then
      wait "$app"
      fail "lumenwatch $*: ended (status $?) before its window showed: $(tail -3 "$work/stderr")"
    else
      # Made but never mapped (a window manager that takes the window and never shows it) or none.
      local made state=""
      made=$(for p in $(process_tree "$app"); do xdotool search --all --pid "$p" --name '^LumenWatch$' 2>/dev/null; done | head -1)
      [ -n "$made" ] && state=" (its window $made is made, map state $(xwininfo -id "$made" 2>/dev/null | awk '/Map State/ {print $3}'))"
      fail "lumenwatch $*: no window of its own showed in 60 s$state: $(tail -3 "$work/stderr")"
    fi
    return 1
  fi
  geometry
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool mousemove $((win_x + win_w / 2)) $((win_y + win_h / 2))
}

# Process PID and those under it: a program run through another (a terminal's recorder) is its child.
process_tree() {
  local child
  echo "$1"
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do process_tree "$child"; done
}

# The window of this run's program, once it shows (not one a run before left): sets win.
find_window() {
  local p
  for p in $(process_tree "$app"); do
    win=$(xdotool search --all --onlyvisible --pid "$p" --name '^LumenWatch$' 2>/dev/null | head -1)
    [ -n "$win" ] && return 0
  done
  return 1
}
window_or_end() { find_window || ended "$app"; }

# The window's place and size now: win_x, win_y, win_w, win_h. (xdotool's own geometry adds the
# window's offset in a manager's frame twice.)
geometry() {
  read -r win_x win_y win_w win_h < <(xwininfo -id "$win" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
         END {print x, y, w, h}')
}

# Whether the window is now as given, WxH+X+Y (a pattern).
geometry_is() {
  geometry
  # shellcheck disable=SC2053
  [[ "${win_w}x${win_h}+${win_x}+${win_y}" == $1 ]]
}

# Wait until the window is W x H at (X, Y); fail with what it is instead.
expect_geometry() {
  local what=$1 want="$2x$3+$4+$5"
  wait_until 20 geometry_is "$want" && return 0
  fail "$what: the window should be $want, is ${win_w}x${win_h}+${win_x}+${win_y}"
}

# Wait until the window is W x H, wherever it is; fail with what it is instead.
expect_size() {
  local what=$1 want="$2x$3"
  wait_until 20 geometry_is "$want+*+*" && return 0
  fail "$what: the window should be $want, is ${win_w}x${win_h}"
}

# Whether some pixel of the colour shows in the screen rectangle x0..x1, y0..y1 now.
region_shows() {
  local colour=$1 x0=$2 y0=$3 x1=$4 y1=$5
  for ((y = y0; y <= y1; y++)); do
    od -An -v -tx1 -w4 -j $((pixel_base + y * bytes_per_line + x0 * 4)) -N $(((x1 - x0 + 1) * 4)) "$fb" |
      awk '{print $3 $2 $1}' | grep -qx "$colour" && return 0
  done
  return 1
}

# Wait until some pixel of the colour shows in the screen rectangle x0..x1, y0..y1.
region_has() {
  local what=$1; shift
  wait_until 20 region_shows "$@" || fail "$what: no $1 in ($2,$3)-($4,$5)"
}

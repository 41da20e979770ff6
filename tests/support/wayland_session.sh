# Shared by the Wayland window tests (sourced): a headless compositor (sway), its screen, a keyboard
# plugged into it, lumenwatch in it. The sourcing script sets src and lumenwatch first.
# shellcheck source=window_session.sh
. "$src/tests/support/window_session.sh"
# shellcheck source=sway_server.sh
. "$src/tests/support/sway_server.sh"
# Installing them is make test's job (tools/install-deps.sh), never a test's.
command -v sway >/dev/null || skip "sway is not installed (apt-get install sway)"
command -v grim >/dev/null || skip "grim is not installed (apt-get install grim)"
command -v python3 >/dev/null || skip "python3 is not installed (apt-get install python3)"
command -v cc >/dev/null || skip "no C compiler to build the keyboard (apt-get install build-essential)"
# The compositor, its clients and EGL share their buffers as files there; without it no window opens.
shm_probe=$(mktemp -p /dev/shm lumenwatch-probe.XXXXXX 2>/dev/null) && rm -f "$shm_probe" ||
  skip "no writable /dev/shm, where Wayland clients share their buffers"

cc -o "$work/wayland_keys" "$src/tests/wayland_keys.c" $(pkg-config --cflags --libs wayland-client xkbcommon) \
  2>"$work/cc.log" || skip "cannot build the keyboard (apt-get install libwayland-dev libxkbcommon-dev): $(cat "$work/cc.log")"

unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy
# Under the sanitizers: what the system's desktop libraries keep to the end is not ours. The
# libraries SDL loads for Wayland keep no frame pointers (and some are unloaded by the end): only
# stacks unwound in full show that SDL holds what they keep.
export LSAN_OPTIONS="suppressions=$src/tests/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# Start the compositor with its one output WxH and plug a keyboard in.
wayland_server() {
  start_sway "$work" "$1" 2>"$work/sway.err" || skip "sway cannot run here: $(cat "$work/sway.err")"
  plug_keyboard "$work" "$work/wayland_keys" 2>"$work/keys.err" ||
    skip "no keyboard can be plugged in: $(cat "$work/keys.err")"
}

# Type KEY... (xkb names: 1, Escape, F11) into the focused window, once the compositor has each.
type_keys() {
  local before
  before=$(grep -c '^typed' "$work/typed")
  printf '%s\n' "$@" >&7
  wait_until 20 keys_typed $((before + $#)) || fail "keys $* were not typed: $(cat "$work/keys.log")"
}
keys_typed() { [ "$(grep -c '^typed' "$work/typed")" -ge "$1" ]; }

# The screen as it is now, for screen_pixel.
take_screen() {
  grim -t ppm "$work/screen.ppm" 2>"$work/grim.log" || return 1
  # P6, width and height, 255, each ending in a newline: then the pixels, RGB.
  ppm_w=$(head -2 "$work/screen.ppm" | tail -1 | cut -d' ' -f1)
  ppm_base=$(head -3 "$work/screen.ppm" | wc -c)
}

# The colour at screen point (x, y) as RRGGBB.
screen_pixel() {
  od -An -tx1 -j $((ppm_base + ($2 * ppm_w + $1) * 3)) -N 3 "$work/screen.ppm" | tr -d ' \n'
  echo
}

# Start lumenwatch in the work folder; sets app (its pid) and the window's place.
start() {
  (cd "$work" && exec env --default-signal "$lumenwatch" "$@" </dev/null 2>>"$work/stderr" 7>&-) &
  app=$!
  wait_until 30 geometry || { fail "lumenwatch $*: no window appeared: $(tail -3 "$work/stderr")"; return 1; }
}

# The program's window, once it shows: win_x, win_y, win_w, win_h; false while there is none.
geometry() {
  local found
  found=$(sway_window) || return 1
  read -r win_x win_y win_w win_h <<<"$found"
}

# Whether the window is now W x H.
size_is() { geometry && [ "${win_w}x${win_h}" = "$1x$2" ]; }

# Wait until the window is W x H; fail with what it is instead.
expect_size() {
  wait_until 20 size_is "$2" "$3" && return 0
  fail "$1: the window should be $2x$3, is ${win_w}x${win_h}"
}

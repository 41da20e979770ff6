# Shared by the Wayland window tests (sourced): a headless compositor (sway), its screen, a keyboard
# plugged into it, lumenwatch in it. The sourcing script sets src and lumenwatch first.
# shellcheck source=window_session.sh
. "$src/tests/support/window_session.sh"
# Installing them is make test's job (tools/install-deps.sh), never a test's.
command -v sway >/dev/null || skip "sway is not installed (apt-get install sway)"
command -v grim >/dev/null || skip "grim is not installed (apt-get install grim)"
command -v python3 >/dev/null || skip "python3 is not installed (apt-get install python3)"
command -v cc >/dev/null || skip "no C compiler to build the keyboard (apt-get install build-essential)"

cc -o "$work/wayland_keys" "$src/tests/wayland_keys.c" $(pkg-config --cflags --libs wayland-client xkbcommon) \
  2>"$work/cc.log" || skip "cannot build the keyboard (apt-get install libwayland-dev libxkbcommon-dev): $(cat "$work/cc.log")"

unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy
# Under the sanitizers: what the system's desktop libraries keep to the end is not ours.
export LSAN_OPTIONS="suppressions=$src/tests/window_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Start sway without a screen, its one output WxH, and plug a keyboard in; sets WAYLAND_DISPLAY
# and SWAYSOCK. Our windows float at the size they ask for, as on a desktop.
wayland_server() {
  local run="$work/run"
  mkdir -m 700 "$run"
  cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution $1
xwayland disable
default_border none
for_window [app_id="lumenwatch"] floating enable
EOF
  # sway will not run as root: then as nobody, whose socket root may still use.
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || skip "sway will not run as root, and there is no setpriv to leave it"
    chmod 711 "$work"
    chown nobody "$run"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  env XDG_RUNTIME_DIR="$run" HOME="$run" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  pids+=($!)
  export XDG_RUNTIME_DIR="$run"
  wait_until 30 compositor_up || skip "sway cannot run here: $(tail -3 "$work/sway.log")"
  export WAYLAND_DISPLAY SWAYSOCK
  mkfifo "$work/keys"
  "$work/wayland_keys" <"$work/keys" >"$work/typed" 2>"$work/keys.log" &
  pids+=($!)
  exec 7>"$work/keys"
  wait_until 30 grep -q ready "$work/typed" || skip "no keyboard can be plugged in: $(cat "$work/keys.log")"
}

# Whether the compositor has opened its sockets; sets WAYLAND_DISPLAY and SWAYSOCK.
compositor_up() {
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-? 2>/dev/null | head -1)
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1)
  [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]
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
  (cd "$work" && exec env --default-signal "$lumenwatch" "$@" </dev/null 2>>"$work/stderr") &
  app=$!
  pids+=("$app")
  wait_until 30 geometry || { fail "lumenwatch $*: no window appeared: $(tail -3 "$work/stderr")"; return 1; }
}

# The program's window, once it shows: win_x, win_y, win_w, win_h; false while there is none.
geometry() {
  local found
  found=$(swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "lumenwatch" and node.get("visible"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))
sys.exit(1)') || return 1
  read -r win_x win_y win_w win_h <<<"$found"
}

# Whether the window is now W x H.
size_is() { geometry && [ "${win_w}x${win_h}" = "$1x$2" ]; }

# Wait until the window is W x H; fail with what it is instead.
expect_size() {
  wait_until 20 size_is "$2" "$3" && return 0
  fail "$1: the window should be $2x$3, is ${win_w}x${win_h}"
}

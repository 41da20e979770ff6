# A headless Wayland compositor (sway) for the Wayland window tests and the bench (sourced).

# Start sway without a screen, its one output WxH, keeping its files in folder DIR; sets sway_pid,
# XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK. Our windows float at the size they ask for, as on
# a desktop. False, with sway's last words on stderr, when it does not come up within 30 s.
start_sway() {
  local dir=$1 run="$1/wayland-runtime"
  mkdir -m 700 "$run"
  cat >"$dir/sway.conf" <<EOF
output HEADLESS-1 resolution $2
xwayland disable
default_border none
for_window [app_id="io.github.lumenwatch.LumenWatch"] floating enable
for_window [app_id="wayland-floor"] floating enable
EOF
  # sway will not run as root: then as nobody, whose socket root may still use.
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "sway will not run as root, and there is no setpriv" >&2; return 1; }
    chmod 711 "$dir"
    chown nobody "$run"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK XDG_RUNTIME_DIR="$run" HOME="$run" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${as[@]}" sway -c "$dir/sway.conf" >"$dir/sway.log" 2>&1 &
  sway_pid=$!
  export XDG_RUNTIME_DIR="$run"
  for _ in $(seq 300); do
    WAYLAND_DISPLAY=$(cd "$run" && ls wayland-? 2>/dev/null | head -1)
    SWAYSOCK=$(ls "$run"/sway-ipc.*.sock 2>/dev/null | head -1)
    if [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ]; then
      export WAYLAND_DISPLAY SWAYSOCK
      return 0
    fi
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  tail -3 "$dir/sway.log" >&2
  return 1
}

# Plug in the keyboard of tests/wayland_keys.c, built as KEYS: it types the key names written to
# file descriptor 7, and writes "typed NAME" to DIR/typed for each. Sets keyboard_pid; false,
# saying why on stderr, when the compositor takes no keyboard within 30 s.
plug_keyboard() {
  local dir=$1
  mkfifo "$dir/keys"
  "$2" <"$dir/keys" >"$dir/typed" 2>"$dir/keys.log" &
  keyboard_pid=$!
  exec 7>"$dir/keys"
  for _ in $(seq 300); do
    grep -q ready "$dir/typed" && return 0
    kill -0 "$keyboard_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$dir/keys.log" >&2
  return 1
}

# The place and size of our visible window (or that of app id $1), "X Y W H"; false while there is none.
sway_window() {
  swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1] and node.get("visible"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))
sys.exit(1)' "${1:-io.github.lumenwatch.LumenWatch}"
}

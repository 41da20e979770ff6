#!/usr/bin/env bash
# A brand-new X session with no session bus (a kiosk, xinit): the clock starts no bus of its own,
# neither it nor the child that looks at the graphics card runs dbus-launch, and nothing it
# started stays behind once it ends.
# Usage: window_no_bus_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

# Without it libdbus has nothing to start, and the fault cannot show.
[ -x /usr/bin/dbus-launch ] || skip "dbus-launch is not installed (apt-get install dbus-x11)"

# When process PID started, in clock ticks since boot (after its name, which may hold spaces).
start_time() { local stat; stat=$(cat "/proc/$1/stat" 2>/dev/null) && awk '{print $20}' <<<"${stat##*) }"; }
# The processes of this X display, started since its server and not by this script, as "pid name"
# lines: one left by an earlier server of the same number is not this run's.
display_processes() {
  local p own since
  own=" $(process_tree $$ | tr '\n' ' ') "
  since=$(start_time "$server_pid")
  for p in $(pgrep -d ' ' .); do
    [[ "$own" == *" $p "* ]] && continue
    [ "$(start_time "$p")" -ge "$since" ] 2>/dev/null || continue
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" &&
      echo "$p $(cat "/proc/$p/comm" 2>/dev/null)"
  done
}
no_children() { [ -z "$(ps --ppid "$app" -o pid= 2>/dev/null)" ]; }

x_server 1280x1024
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The windowed face and the full-screen one: sound looked for, the graphics card looked at.
for face in 1 2; do
  if start --face $face; then
    wait_until 30 no_children || fail "face $face: the graphics card's child never ended"
    xdotool key Escape
    expect_end "Escape on face $face"
    left=$(display_processes)
    [ -z "$left" ] || fail "face $face: left running on $DISPLAY: $(echo $left)"
  fi
done
finish

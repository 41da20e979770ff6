#!/usr/bin/env bash
# The ringing alarm beyond the window, under a virtual X server and a private session bus with a
# notification server of the test's own: a notification stands while it rings and is withdrawn
# when it stops (a snooze, F7, the end), and a ringing again takes the last one's place however
# soon it comes; a silent clock says so in the notification area once, unless it has a terminal;
# and in full screen without sound the bars beside the picture light with the tones, the picture
# left as it is.
# Usage: window_notice_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
notice_check="$(cd "$(dirname "$1")" && pwd)/tests/desktop_notice_check"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed (apt-get install dbus-daemon)"
command -v dbus-send >/dev/null || skip "dbus-send is not installed (apt-get install dbus-bin)"
grep -qa sd_bus_open_user "$lumenwatch" || skip "lumenwatch is built without sd-bus: it sends no notifications"
cc -o "$work/notification_server" "$src/tests/notification_server.c" $(pkg-config --cflags --libs libsystemd 2>&1) \
  2>"$work/cc.log" || skip "cannot build the notification server (libsystemd-dev): $(cat "$work/cc.log")"

# A session bus of the test's own, which starts no services of the system's.
cat >"$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=3 3>"$work/bus.address" 2>"$work/bus.log" &
wait_until 20 test -s "$work/bus.address" || skip "dbus-daemon cannot run here: $(cat "$work/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS
"$work/notification_server" >>"$work/notices" 2>"$work/server.log" &
wait_until 20 grep -qx ready "$work/notices" || skip "the notification server does not start: $(cat "$work/server.log")"

x_server 1920x1080
red=ff5555 black=000000

# What the notification server has seen: the lines matching the pattern; their count.
notices() { grep -E "$1" "$work/notices"; }
notice_count() { grep -cE "$1" "$work/notices"; }
# Wait until the server has seen a line matching the pattern.
expect_notice() {
  local what=$1 pattern=$2
  wait_until 30 notices "$pattern" >/dev/null || fail "$what: no notification like '$pattern' in: $(cat "$work/notices")"
}
# Every call the program makes before the server answers a marker of ours has been seen: the bus
# passes calls on in order.
marker="CloseNotification 999999"
markers() { grep -cx "$marker" "$work/notices"; }
sync_notices() {
  local before
  before=$(markers)
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.CloseNotification uint32:999999 >/dev/null &&
    wait_until 20 test "$(markers)" -gt "$before"
}

# --- the notification alone: one in the notification area, whatever the order of the answers ---
# Lines of calls for desktop_notice_check, made one right after another, and what the server then
# has seen; each case starts from the one before.
notice_cases=(
  "show 3:02 PM ; withdraw|^Notify 1 replaces=0 urgency=2 timeout=0 app=LumenWatch icon=lumenwatch summary=Alarm body=3:02 PM CloseNotification 1$"
  "show 3:09 PM|^Notify 1 replaces=1 urgency=2 .* body=3:09 PM$"
  "withdraw|^CloseNotification 1$"
  "show 3:16 PM|^Notify 1 replaces=1 .* body=3:16 PM$"
  "withdraw ; show 3:23 PM|^CloseNotification 1 Notify 1 replaces=1 .* body=3:23 PM$"
  "withdraw ; show 3:30 PM ; withdraw ; show 3:37 PM|^CloseNotification 1 Notify 1 replaces=1 .* body=3:30 PM Notify 1 replaces=1 .* body=3:37 PM$"
  "withdraw ; show 3:44 PM ; withdraw|^CloseNotification 1 Notify 1 replaces=1 .* body=3:44 PM CloseNotification 1$"
  "show 3:51 PM|^Notify 1 replaces=1 .* body=3:51 PM$"
)
# The server's lines since the first marker, on one line, the markers left out; whether they match.
notices_since() { sed -n "/^$marker$/,\$p" "$work/notices" | grep -vx "$marker" | tr '\n' ' ' | sed 's/ $//'; }
seen_since() { notices_since | grep -qE "$1"; }
mkfifo "$work/notice-calls"
"$notice_check" <"$work/notice-calls" >"$work/check.log" 2>&1 &
check_pid=$!
exec 8>"$work/notice-calls"
for case in "${notice_cases[@]}"; do
  calls=${case%%|*} want=${case#*|}
  : >"$work/notices"
  sync_notices
  echo "$calls" >&8
  # Then nothing more: all the server sees before a marker after it.
  wait_until 20 seen_since "$want" && sync_notices && seen_since "$want" ||
    fail "$calls: the server saw: $(notices_since)"
done
# Ended while it stands: it goes with the program.
: >"$work/notices"
exec 8>&-
wait_until 20 ended "$check_pid" || fail "desktop_notice_check does not end with its input"
expect_notice "ended while standing" "^CloseNotification 1$"

# The alarm on the current minute, with a quarter of a minute to spare; sets alarm, and ring_times
# to the texts a notification may give (the alarm's minute, or the next on a loaded machine).
alarm_now() {
  local second
  second=$(date +%-S)
  [ "$second" -lt 45 ] || sleep $((61 - second))
  local now at next
  now=$(date +%s)
  alarm=$(date -d "@$now" +%-I:%M%P)
  at=$(LC_ALL=C date -d "@$now" +%-I:%M\ %p) next=$(LC_ALL=C date -d "@$((now + 60))" +%-I:%M\ %p)
  ring_times="($at|$next)"
}

silence='summary=LumenWatch body=no sound device \(.*\): the alarm will be silent$'
no_sound() { export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/no-alsa.conf"; }
: >"$work/no-alsa.conf"

# --- a windowed face with sound: the notification stands while it rings, until a key snoozes or
# F7 puts the alarm off ----------------------------------------------------------------------------
for key in space F7; do
  : >"$work/notices"
  alarm_now
  start --face 1 --alarm "$alarm" || continue
  ringing="^Notify ([0-9]+) replaces=0 urgency=2 timeout=0 app=LumenWatch icon=lumenwatch summary=Alarm body=$ring_times$"
  expect_notice "the alarm at $alarm" "$ringing"
  id=$(notices "$ringing" | head -1 | cut -d' ' -f2)
  xdotool key $key
  expect_notice "$key while it rings" "^CloseNotification $id$"
  xdotool key Escape
  expect_end "Escape after $key"
  sync_notices
  [ "$(notice_count "$silence")" -eq 0 ] || fail "with sound the clock should not say it is silent"
  [ "$(notice_count '^Notify')" -eq 1 ] || fail "one alarm, one notification: $(cat "$work/notices")"
done

# --- full screen without sound: one word of it, and the bars light with the tones ---------------
: >"$work/notices"
no_sound
alarm_now
# The picture of 1440 x 1080 lies between bars 240 pixels wide: whether four points of the bars
# are of the colour.
bars_are() { colours_are screen_pixel 0 0 0 0 "$1" 239 540 "$1" 1680 540 "$1" 1919 1079 "$1"; }
# The screen now, kept in a file, with its bars in the colour (else false).
snapshot_with_bars() {
  cp "$fb" "$work/$2"
  local live=$fb
  fb="$work/$2"
  bars_are "$1"; local rc=$?
  fb=$live
  return $rc
}
# The picture's pixels (columns 240 to 1679 of each row) in a snapshot, as text.
picture_of() {
  od -An -v -tx1 -w"$bytes_per_line" -j "$pixel_base" -N $((1080 * bytes_per_line)) "$1" |
    cut -c $((240 * 4 * 3 + 1))-$((1680 * 4 * 3))
}
# How many pixels of the picture's first and last columns are of the bars' light, in a snapshot.
edges_lit() {
  picture_of "$1" | awk '$1 $2 $3 == "5555ff" {n++} $(NF - 3) $(NF - 2) $(NF - 1) == "5555ff" {n++} END {print n + 0}'
}
# A snapshot with the bars lit, then one with them black, of the same machine picture (the
# readout is redrawn once a sweep, so a pair can straddle it: then another pair is taken). The
# face is black at the picture's edges but for a star or a letter here and there.
bars_light_outside_only() {
  wait_until 30 snapshot_with_bars $red lit || { why="the bars never lit:$seen"; return 1; }
  wait_until 30 snapshot_with_bars $black dark || { why="the bars never went black again:$seen"; return 1; }
  [ "$(picture_of "$work/lit" | md5sum)" = "$(picture_of "$work/dark" | md5sum)" ] ||
    { why="the picture differs with the bars lit"; return 1; }
  local lit
  lit=$(edges_lit "$work/lit")
  [ "$lit" -lt 1080 ] || { why="$lit of the picture's 2160 edge pixels are lit"; return 1; }
}
if start --face 2 --fullscreen --alarm "$alarm"; then
  expect_geometry "--fullscreen" 1920 1080 0 0
  expect_notice "no sound" "^Notify [0-9]+ replaces=0 urgency=1 timeout=-1 app=LumenWatch icon=lumenwatch $silence"
  ringing="^Notify ([0-9]+) replaces=0 urgency=2 timeout=0 app=LumenWatch icon=lumenwatch summary=Alarm body=$ring_times$"
  expect_notice "the silent alarm at $alarm" "$ringing"
  id=$(notices "$ringing" | head -1 | cut -d' ' -f2)
  tries=0
  until bars_light_outside_only; do
    tries=$((tries + 1))
    [ $tries -lt 5 ] || { fail "silent alarm in full screen: $why"; break; }
  done
  # Ended while it rings: the notification goes with the clock.
  kill -TERM "$app"
  expect_end "SIGTERM while it rings"
  expect_notice "ended while ringing" "^CloseNotification $id$"
  [ "$(notice_count "$silence")" -eq 1 ] || fail "the silence should be said once: $(cat "$work/notices")"
fi

# --- the same with a terminal: the word goes there alone ----------------------------------------
: >"$work/notices"
if command -v script >/dev/null; then
  (cd "$work" && exec script -qfec "$lumenwatch --face 1" "$work/terminal" </dev/null >/dev/null 2>&1) &
  app=$!
  if wait_until 30 find_window; then
    wait_until 30 grep -q "the alarm will be silent" "$work/terminal" || fail "no word of the silence on the terminal"
    xdotool windowfocus --sync "$win" key Escape
    expect_end "Escape on a terminal"
    sync_notices
    [ "$(notice_count "$silence")" -eq 0 ] || fail "with a terminal the silence should be said there alone: $(cat "$work/notices")"
  else
    fail "lumenwatch on a terminal: no window appeared: $(cat "$work/terminal")"
  fi
else
  echo "script is not installed: the terminal part is left out"
fi

finish

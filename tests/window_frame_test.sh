#!/usr/bin/env bash
# The window as a desktop user meets it, under virtual X servers with and without a window manager:
# full screen and back, the pointer in full screen, the window's size, place and icon, the alarm's
# title and request for attention, and drawing into a window made by someone else, as a screensaver.
# Usage: window_frame_test.sh REPLAY-BINARY SOURCE-DIR (lumenwatch is built beside the replay tool).
set -uo pipefail
src=$(cd "$2" && pwd)
lumenwatch="$(cd "$(dirname "$1")" && pwd)/lumenwatch"
# shellcheck source=support/x_session.sh
. "$src/tests/support/x_session.sh"

blue=0000aa black=000000
# The windowed face's surround at the picture's four edges: the whole picture is shown.
face_edges=(1 1 $blue 638 1 $blue 1 478 $blue 638 478 $blue 5 240 $blue 635 240 $blue)

# Full screen on a 1920x1080 screen: the 1440x1080 picture in the middle, black bars beside it.
expect_full_screen() {
  expect_geometry "$1: full screen" 1920 1080 0 0
  expect_pixels "$1: the whole picture" 640 480 "${face_edges[@]}"
  expect_colours "$1: black bars" screen_pixel 0 0 10 540 $black 235 540 $black 1685 540 $black 1910 10 $black
}

# Whether the pointer shows as wanted ("shown" or "hidden") now; sets seen.
pointer_is() {
  seen=$("$work/x_probe" pointer)
  [ "$seen" = "$1" ]
}

# Wait until the pointer shows as wanted.
expect_pointer() {
  local what=$1 want=$2 seen=""
  wait_until 20 pointer_is "$want" && return 0
  fail "$what: the pointer should be $want, is $seen"
}

# A window manager has said it runs on the display.
manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Move the pointer to (x, y) and wait until it shows. Each try moves it again: it hides 2 s after
# the last motion, and a loaded machine may look later than that.
expect_shown_after_motion() {
  local what=$1 x=$2 y=$3 seen=""
  wait_until 20 moved_pointer_shows "$x" "$y" && return 0
  fail "$what: the pointer should be shown, is $seen"
}
moved_pointer_shows() { xdotool mousemove "$1" "$2" mousemove_relative 1 0 && pointer_is shown; }

# Whether the window's icon (_NET_WM_ICON) is the picture of the PNG file, pixel for pixel; sets seen.
icon_is() {
  seen=$("$work/x_probe" icon "$win" | python3 -c '
import sys
sys.path.insert(0, sys.argv[2])
import png_rgba
width, rows, _ = png_rgba.read(sys.argv[1])
want = [f"{width} {len(rows)}"] + [
    f"{row[x + 3]:02x}{row[x]:02x}{row[x + 1]:02x}{row[x + 2]:02x}" for row in rows for x in range(0, len(row), 4)]
got = sys.stdin.read().split("\n")[:-1]
print("the same" if got == want else f"{got[0]}, {sum(a != b for a, b in zip(got[1:], want[1:]))} pixels differ")
' "$1" "$src/tools")
  [ "$seen" = "the same" ]
}

# === no window manager =========================================================================
x_server 1920x1080

# --- full screen from the start, then F11 and Alt+Enter back and forth; the pointer -------------
if start --face 1 --fullscreen; then
  expect_full_screen "--fullscreen"
  expect_shown_after_motion "moved in full screen" 960 540
  expect_pointer "still in full screen" hidden
  expect_shown_after_motion "moved again" 900 500
  xdotool key F11
  # Back to the window it would have opened as: the default size, centred.
  expect_geometry "F11 back" 1280 960 320 60
  expect_pixels "F11 back: the face in the window" 640 480 "${face_edges[@]}"
  xdotool mousemove 1000 500
  sleep 2.5
  expect_pointer "in a window" shown
  xdotool key alt+Return
  expect_full_screen "Alt+Enter"
  xdotool key alt+Return
  expect_geometry "Alt+Enter back" 1280 960 320 60
  xdotool key Escape
  expect_end "Escape"
fi

# --- the window's icon: the source's for the program where it was built, else the installed one --
if start --scale 1; then
  wait_until 20 icon_is "$src/docs/desktop/lumenwatch-256.png" || fail "the built program's icon: $seen"
  xdotool key Escape
  expect_end "Escape with the icon"
fi
# Installed elsewhere, with another picture in the installed icon's place: that one is taken.
build=$(dirname "$lumenwatch")
if cmake --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1; then
  cp "$src/docs/desktop/lumenwatch-48.png" "$work/installed/share/icons/hicolor/256x256/apps/lumenwatch.png"
  lumenwatch_built=$lumenwatch lumenwatch=$work/installed/bin/lumenwatch
  if start --scale 1; then
    wait_until 20 icon_is "$src/docs/desktop/lumenwatch-48.png" || fail "the installed program's icon: $seen"
    xdotool key Escape
    expect_end "Escape with the installed icon"
  fi
  lumenwatch=$lumenwatch_built
else
  fail "cannot install the build: $(tail -3 "$work/install.log")"
fi

# --- a scale too large for the screen ------------------------------------------------------------
: >"$work/stderr"
if start --scale 3; then
  expect_geometry "--scale 3 on 1920x1080" 1280 960 320 60
  [ "$(cat "$work/stderr")" = "lumenwatch: --scale 3 does not fit the screen's 1920x1080; using --scale 2" ] ||
    fail "--scale 3: wanted one line saying so, got: $(cat "$work/stderr")"
  xdotool key Escape
  expect_end "Escape at --scale 3"
fi

# --- no sound device, or the dummy driver: one line at start-up, none of the sound library's own --
# Once the first picture is up.
: >"$work/no-alsa.conf"
silent_said() { grep -qx "lumenwatch: no sound device (.*): the alarm will be silent" "$work/stderr"; }
for driver in alsa dummy; do
  : >"$work/stderr"
  export SDL_AUDIODRIVER=$driver ALSA_CONFIG_PATH="$work/no-alsa.conf"
  if start --scale 1; then
    expect_pixels "title without sound ($driver)" 640 480 300 195 ff5555
    wait_until 20 silent_said && [ "$(wc -l <"$work/stderr")" -eq 1 ] ||
      fail "no sound device ($driver): wanted one line of ours, got: $(cat "$work/stderr")"
    xdotool key Escape
    expect_end "Escape without sound ($driver)"
  fi
done
export SDL_AUDIODRIVER=disk
unset ALSA_CONFIG_PATH

# --- the alarm, rung on the current minute, noticed while another window has the focus -----------
# Started with a quarter of a minute to spare, as a loaded machine starts it slowly.
second=$(date +%-S)
[ "$second" -lt 45 ] || sleep $((61 - second))
alarm=$(date +%-I:%M%P)
if start --face 1 --alarm "$alarm"; then
  "$work/x_probe" watch "$win" >"$work/notice" &
  pids+=($!)
  xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -1)" 2>/dev/null ||
    xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
  # wait_notice LINE: until the watch has seen it last.
  notice_is() { [ "$(tail -1 "$work/notice")" = "$1" ]; }
  wait_notice() { wait_until 30 notice_is "$1"; }
  wait_notice "LumenWatch — alarm, urgent yes" || fail "alarm $alarm: no title and request for attention"
  xdotool windowfocus --sync "$win"
  wait_notice "LumenWatch — alarm, urgent no" || fail "focused, the window should stop asking for attention"
  xdotool key space
  wait_notice "LumenWatch, urgent no" || fail "the title should come back once the tones stop"
  # In order: plain, ringing, asking, focused, plain again.
  # (The watch may see the title and the request for attention as one change.)
  got=$(grep -vx "LumenWatch — alarm, urgent no" "$work/notice" | tr '\n' '|')
  [ "$got" = "LumenWatch, urgent no|LumenWatch — alarm, urgent yes|LumenWatch, urgent no|" ] &&
    [ "$(grep -c "alarm, urgent no" "$work/notice")" -ge 1 ] ||
    fail "alarm notice trace: $got"
  xdotool key Escape
  expect_end "Escape after the alarm"
fi

# --- a screensaver's window: the full-screen face by itself, SIGTERM ends it ---------------------
"$work/x_probe" window 800 600 >"$work/saver" &
pids+=($!)
wait_until 20 test -s "$work/saver"
saver=$(cat "$work/saver")
out=$("$lumenwatch" --window-id 0x1ffffff0 2>&1 </dev/null); rc=$?
# (The first line: under the sanitizers their report of suppressions follows.)
[ $rc -eq 1 ] && [ "$(head -1 <<<"$out")" = "lumenwatch: cannot open a window: there is no X window 0x1ffffff0" ] ||
  fail "--window-id of no window: status $rc: $out"
# As xscreensaver runs it: the hack description's command line, the window in the environment.
hack_args=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$src/docs/xscreensaver/lumenwatch.xml")
[ "$hack_args" = --root ] || fail "the hack description should run 'lumenwatch --root', runs '$hack_args'"
for how in "--window-id $saver" "XSCREENSAVER_WINDOW=$saver $hack_args"; do
  # shellcheck disable=SC2086
  case $how in
    --*) (cd "$work" && exec "$lumenwatch" $how </dev/null 2>>"$work/stderr") & ;;
    *) (cd "$work" && exec env ${how%% *} "$lumenwatch" ${how#* } </dev/null 2>>"$work/stderr") & ;;
  esac
  app=$!
  pids+=("$app")
  # "ALARM" of the full-screen face, in light red near the bottom right; the title's boxes absent.
  region_has "$how: the full-screen face" ff5555 585 515 645 545
  [ "$(screen_pixel 375 244)" != ff5555 ] || fail "$how: the title screen is shown"
  kill -TERM "$app"
  expect_end "$how: SIGTERM"
done

# --- the desktop entry's actions ------------------------------------------------------------------
entry="$src/docs/desktop/lumenwatch.desktop"
for action in windowed-face full-screen-face; do
  exec_line=$(awk -v a="[Desktop Action $action]" '$0 == a {f = 1; next} /^\[/ {f = 0} f && /^Exec=/ {sub(/^Exec=lumenwatch */, ""); print}' "$entry")
  # shellcheck disable=SC2086
  start $exec_line || continue
  if [ $action = windowed-face ]; then
    expect_pixels "action $action" 640 480 "${face_edges[@]}"
  else
    expect_geometry "action $action" 1920 1080 0 0
    region_has "action $action: the full-screen face" ff5555 1295 930 1395 975
  fi
  xdotool key Escape
  expect_end "action $action: Escape"
done

# === a window manager ==========================================================================
if command -v openbox >/dev/null; then
  for size in 1920x1080 1600x970; do
    x_server $size
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    wait_until 30 manager_runs
    : >"$work/stderr"
    if [ $size = 1600x970 ]; then
      # 1280x960 fits the screen but not with the frame: 640x480, said so when asked for.
      if start --scale 2; then
        expect_size "openbox $size: --scale 2" 640 480
        grep -q "^lumenwatch: --scale 2 does not fit" "$work/stderr" || fail "openbox $size: no word on --scale 2"
        xdotool key Escape
        expect_end "openbox $size: Escape"
      fi
      continue
    fi
    if start --face 1; then
      read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
      expect_geometry "openbox: the default window, centred with its frame" 1280 960 \
        $(((1920 - 1280 - left - right) / 2 + left)) $(((1080 - 960 - top - bottom) / 2 + top))
      before="${win_w}x${win_h}+${win_x}+${win_y}"
      xdotool key F11
      expect_full_screen "openbox F11"
      xdotool key F11
      expect_geometry "openbox F11 back" ${before//[x+]/ }
      expect_pixels "openbox F11 back: the face" 640 480 "${face_edges[@]}"
      xdotool key Escape
      expect_end "openbox: Escape"
    fi
  done
else
  echo "openbox is not installed: the window manager part is left out"
fi

finish

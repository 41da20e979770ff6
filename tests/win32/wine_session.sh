# Shared by the Windows tests (sourced): the programs of the Windows build under wine, each test on
# a virtual X server of its own. The sourcing script sets src and build (the Windows build folder).
lumenwatch="$build/lumenwatch.exe"
# shellcheck source=../support/x_session.sh
. "$src/tests/support/x_session.sh"
# shellcheck source=wine.sh
. "$src/tests/win32/wine.sh"
[ -x "$wine" ] || skip "wine64 is not installed (apt-get install wine64)"
[ -d "$WINEPREFIX" ] || skip "there is no wine prefix (the win32_prefix test makes it)"
# The tests take turns on the prefix: whatever wine runs of this one ends with it.
trap 'cleanup; "$wineserver" -k 2>/dev/null' EXIT

# Run a Windows program in the work folder under wine, in the background; sets app.
run_wine() {
  (cd "$work" && exec "$wine" "$@" </dev/null >>"$work/stdout" 2>>"$work/stderr") &
  app=$!
}

# The window titled TITLE (a pattern) that shows now; sets win.
titled_window() {
  win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$win" ]
}
titled_or_end() { titled_window "$1" || ended "$app"; }

# Start lumenwatch.exe (or the program given by `program`) with the arguments, and wait for its
# window; sets app, win and its geometry.
start_clock() {
  run_wine "${program:-$lumenwatch}" "$@"
  win=""
  wait_until 60 titled_or_end '^LumenWatch$'
  if [ -z "$win" ]; then
    fail "${program:-lumenwatch.exe} $*: no window in 60 s: $(tail -3 "$work/stderr")"
    return 1
  fi
  geometry
}

# Keys (xdotool's names) typed into the window, as the keyboard types them: to the window focused.
press() {
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key --delay 20 "$@" 2>/dev/null
}

# The screenshots saved so far, as the program told them.
shots() { grep -c 'screenshot saved as' "$work/stderr"; }

# Whether a screenshot taken now (F12) shows, through the painter, what the window shows now.
shot_shows() {
  local before name
  before=$(shots)
  press F12
  wait_until 20 test "$(shots)" -gt "$before" || return 1
  name=$(grep 'screenshot saved as' "$work/stderr" | tail -1 | sed 's/.*saved as //')
  geometry
  check_log=$("$painted_check" "$fb" "$win_x" "$win_y" "$win_w" "$win_h" "$work/$name")
}

# Wait until the window shows what F12's screenshot of the machine shows, painted at its size.
expect_picture() {
  local what=$1 check_log=""
  wait_until 30 shot_shows || fail "$what: ${check_log:-no screenshot: $(tail -2 "$work/stderr")}"
}

#!/usr/bin/env bash
# The installer and its uninstaller, silent (/S), under wine: the programs in Program Files, the
# screensaver in System32, the Start menu's entries and the uninstaller's registry key; the program
# installed runs; and uninstalled, the prefix's drive holds what it held before, and the key is gone.
# Usage: install_test.sh WINDOWS-BUILD-DIR SOURCE-DIR PAINTED-WINDOW-CHECK
set -uo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
# shellcheck source=wine_session.sh
. "$src/tests/win32/wine_session.sh"
installer=$(ls "$build"/lumenwatch-*-setup.exe 2>/dev/null | head -1)
[ -n "$installer" ] || skip "no installer was built (makensis missing)"

drive=$WINEPREFIX/drive_c
home="$drive/Program Files/LumenWatch"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/LumenWatch"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LumenWatch'
# Every file and folder of the drive but the temporary ones.
listing() {
  (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | LC_ALL=C sort)
}
# Run a Windows program to its end, and every process it started.
run_through() { "$wine" "$@" >>"$work/stdout" 2>>"$work/stderr"; local rc=$?; "$wineserver" -w; return $rc; }

x_server 1024x768
"$wineserver" -w
listing >"$work/before"
run_through "$installer" /S || fail "the installer /S: status $?: $(tail -3 "$work/stderr")"
for f in "$home/lumenwatch.exe" "$home/lumenwatch-replay.exe" "$home/uninstall.exe" "$home/LICENSE.txt" \
         "$home/README.txt" "$home/licences/gcc-runtime.txt" "$drive/windows/system32/lumenwatch.scr" \
         "$menu/LumenWatch.lnk" "$menu/LumenWatch - windowed face.lnk" "$menu/LumenWatch - full-screen face.lnk" \
         "$menu/Uninstall LumenWatch.lnk"; do
  [ -f "$f" ] || fail "installed: no ${f#"$drive/"}"
done
cmp -s "$home/lumenwatch.exe" "$build/lumenwatch.exe" || fail "installed: lumenwatch.exe is not the one built"
cmp -s "$drive/windows/system32/lumenwatch.scr" "$build/lumenwatch.exe" || fail "installed: the screensaver is not lumenwatch.exe"
run_through reg query "$key" >/dev/null 2>&1 || fail "installed: no key $key"
version=$("$wine" "$home/lumenwatch.exe" --version 2>>"$work/stderr")
[ "$version" = "lumenwatch $(basename "$installer" | cut -d- -f2)" ] || fail "installed: lumenwatch.exe --version says '$version'"

run_through "$home/uninstall.exe" /S || fail "the uninstaller /S: status $?: $(tail -3 "$work/stderr")"
listing >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "uninstalled: left behind or taken: $(head -5 "$work/left")"
run_through reg query "$key" >/dev/null 2>&1 && fail "uninstalled: the key $key is still there"
finish

#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing.
# Usage: tools/install-deps.sh [run|web|windows|test|deb|docs|fuzz|bench]
set -euo pipefail
need=(build-essential cmake pkg-config libpng-dev libsdl2-dev libsystemd-dev libwayland-dev)
# The Wayland window: its protocols' descriptions and the keyboard's keymaps.
need+=(wayland-protocols libxkbcommon-dev)
# The X11 window scales by the server's render extension.
need+=(libxrender-dev)
# Windows: the mingw-w64 cross compiler (its -posix threads), the icon's script, the installer's NSIS
# and the zip; the tests run its programs under wine.
case ${1:-test} in
  windows) need+=(g++-mingw-w64-x86-64-posix python3 nsis zip) ;;
  test) need+=(g++-mingw-w64-x86-64-posix wine64 python3 nsis zip) ;;
esac
if [ "${1:-test}" = test ]; then
  need+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool xauth x11-utils libxfixes-dev openbox acl locales
         dbus-daemon dbus-bin dbus-x11)
  # The Wayland window's compositor, its screenshots, and the keyboard the test plugs in.
  need+=(sway grim util-linux)
fi
# Packaging: the .deb and its checks (make deb, and the package tests of make test).
case ${1:-test} in
  deb) need+=(dpkg-dev file) ;;
  # bench/cpu-usage: the virtual screen and its window manager, the compositor beside it, and the
  # peers it measures beside us.
  bench) need+=(xvfb xdotool x11-utils openbox sway libxkbcommon-dev python3 wmctrl xdaliclock
                xscreensaver-data-extra) ;;
  docs) need+=(python3 librsvg2-bin) ;;
  # The libFuzzer programs: clang with its fuzzing and sanitizer runtimes; they build in the tests' tree.
  fuzz) need+=(googletest libgtest-dev clang libclang-rt-dev) ;;
  # clang: CI's Release build with each compiler (tools/build-matrix.sh).
  test) need+=(dpkg-dev file lintian appstream desktop-file-utils python3 clang) ;;
esac
# The page: Emscripten (with node); its test drives chromium from Debian's python.
if [ "${1:-test}" = web ] || [ "${1:-test}" = test ]; then
  need+=(emscripten)
fi
if [ "${1:-test}" = test ]; then
  need+=(chromium python3-websocket)
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  # Without recommends: the same programs from fewer packages.
  as_root="apt-get install --no-install-recommends ${missing[*]}"
  command -v sudo >/dev/null && as_root="sudo $as_root"
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root:  $as_root" >&2
  echo "then run again:  ${LW_MAKE_COMMAND:-$0 ${1:-test}}" >&2
  exit 1
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# apt's own lines show its progress: a download can take minutes.
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

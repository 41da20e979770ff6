#!/usr/bin/env bash
# Configuring where SDL2's development files are missing, as on a fresh machine: the build stops
# with one line naming the package, unless the window is left out on purpose (-DLW_WINDOW=OFF);
# then the install holds lumenwatch-replay and none of the window's desktop files or its page.
# Usage: window_option_test.sh REPLAY-BINARY SOURCE-DIR
set -uo pipefail
src=$(cd "$2" && pwd)
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# pkg-config's own folders, less SDL2.
mkdir "$work/pc"
IFS=: read -ra pc_dirs <<<"$(pkg-config --variable pc_path pkg-config)"
for dir in "${pc_dirs[@]}"; do
  for pc in "$dir"/*.pc; do
    [ -e "$pc" ] && [ "$(basename "$pc")" != sdl2.pc ] && ln -sf "$pc" "$work/pc/"
  done
done
export PKG_CONFIG_LIBDIR=$work/pc PKG_CONFIG_PATH=
pkg-config --exists libpng || { echo "SKIPPED: libpng's development files are missing"; exit 77; }

out=$(cmake -S "$src" -B "$work/no-sdl" -DBUILD_TESTING=OFF 2>&1 >/dev/null)
status=$?
said=$(grep -v '^CMake Error at \|^$\|^-- ' <<<"$out" | sed 's/^ *//')
[ $status -ne 0 ] || fail "configuring without SDL2 succeeded"
[ "$said" = "SDL2 is missing: apt-get install libsdl2-dev, or -DLW_WINDOW=OFF" ] ||
  fail "configuring without SDL2 should say so in one line, said: $out"

build=$work/replay-only
cmake -S "$src" -B "$build" -DLW_WINDOW=OFF -DBUILD_TESTING=OFF >/dev/null 2>"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$work/build.log" 2>&1 ||
  { tail -20 "$work/build.log"; exit 1; }
DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
(cd "$work/root/usr" && find . -type f | LC_ALL=C sort) >"$work/files"
cat >"$work/expected" <<EOF
./bin/lumenwatch-replay
./share/doc/lumenwatch/CHANGELOG.md
./share/doc/lumenwatch/LICENSE
./share/doc/lumenwatch/LICENSE-spleen.txt
./share/doc/lumenwatch/changelog.gz
./share/doc/lumenwatch/copyright
./share/man/man1/lumenwatch-replay.1.gz
EOF
diff -u "$work/expected" "$work/files" || fail "-DLW_WINDOW=OFF installs other files than these (- expected, + found)"

[ $fails -eq 0 ] && echo "window option test passed"
exit $((fails > 0))

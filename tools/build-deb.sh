#!/usr/bin/env bash
# Builds the Debian package as a distribution would: Debian's compiler and linker flags, no tests,
# installed under /usr, packed by CPack. Prints the path of the .deb.
# Usage: tools/build-deb.sh [BUILD-DIR [OUT-DIR]]   (defaults: build-deb/, build/)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$src/build-deb}")
out=$(realpath -m "${2:-$src/build}")
for tool in dpkg-buildflags dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "build-deb: $tool is missing (apt-get install dpkg-dev)" >&2; exit 1; }
done
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
cd "$src"  # dpkg-buildflags maps this folder out of the debugging paths
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
[ -x "$build/lumenwatch" ] || { echo "build-deb: lumenwatch was not built (SDL2 missing?)" >&2; exit 1; }
rm -f "$build"/lumenwatch_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
mkdir -p "$out"
deb=$(ls "$build"/lumenwatch_*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"

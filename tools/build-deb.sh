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
# The package's file times: the last commit's (or, outside git, the release date's), so that two
# builds of one commit give the same bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(date -u -d "$(sed -n 's/^set(LW_RELEASE_DATE \(.*\))$/\1/p' "$src/cmake/Packaging.cmake")" +%s)
fi
export SOURCE_DATE_EPOCH
# dpkg-buildflags maps the source folder (the current one) out of the debugging paths; the build
# folder goes too, as the build ID sums them: two folders would give two packages.
cd "$src"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$build=."
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
[ -x "$build/lumenwatch" ] || { echo "build-deb: lumenwatch was not built (-DLW_WINDOW=OFF?)" >&2; exit 1; }
rm -f "$build"/lumenwatch_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
mkdir -p "$out"
deb=$(ls "$build"/lumenwatch_*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"

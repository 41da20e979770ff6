#!/usr/bin/env bash
# Builds the Windows programs (lumenwatch.exe, its screensaver lumenwatch.scr, lumenwatch-replay.exe)
# into BUILD-DIR (default build-windows/), cross-built with mingw-w64 (cmake/mingw-w64.cmake), and
# what a Windows user installs (packaging/windows/): the installer and the portable zip.
# Configured once, then incremental. WERROR=ON turns warnings into errors.
# Usage: tools/build-windows.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "mingw-w64 is missing (tools/install-deps.sh windows installs it)" >&2
  exit 77
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DLW_WINDOW=ON -DLW_BENCH=OFF -DBUILD_TESTING=OFF -DLW_WERROR="${WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target programs
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
tools/package-windows.sh "$build" "$version"

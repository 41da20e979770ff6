#!/usr/bin/env bash
# Cross-builds the Windows programs (TARGET, default all: the tests too) into BUILD-DIR (default
# build-windows/) with Debian's mingw-w64 (cmake/mingw-w64.cmake): the clock lumenwatch.exe, its
# screensaver lumenwatch.scr and lumenwatch-replay.exe; then what a Windows user installs
# (tools/package-windows.sh): the installer and the portable zip. Incremental after the first build.
# Usage: tools/build-windows.sh [BUILD-DIR [TARGET]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
target=${2:-all}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "the mingw-w64 compiler is missing (tools/install-deps.sh windows installs it)" >&2
  exit 77
fi
# Every setting named at every configure, so that one cached by an earlier configure never lingers.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DLW_WINDOW=ON -DLW_BENCH=OFF -DLW_WERROR="${LW_WERROR:-ON}" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$target"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
tools/package-windows.sh "$build" "$version"

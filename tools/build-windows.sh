#!/usr/bin/env bash
# Cross-builds the Windows programs (TARGET, default all: the tests too) into BUILD-DIR (default
# build-windows/) with Debian's mingw-w64 (cmake/mingw-w64.cmake). Configured once, then incremental.
# Usage: tools/build-windows.sh [BUILD-DIR [TARGET]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
target=${2:-all}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "the mingw-w64 compiler is missing (tools/install-deps.sh windows installs it)" >&2
  exit 77
fi
# No window program on Windows yet: the replay tool alone.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DLW_WINDOW=OFF -DLW_BENCH=OFF -DLW_WERROR="${LW_WERROR:-ON}" >/dev/null
fi
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$target"

#!/usr/bin/env bash
# Builds the page into PAGE-DIR (default build-web/) and, beside its test build, the replay tool
# for node, with Debian's Emscripten in BUILD-DIR (default build-wasm/). Configured once, then
# incremental.
# Usage: tools/build-web.sh [BUILD-DIR [PAGE-DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-wasm}
page=$(realpath -m "${2:-build-web}")
if ! command -v emcmake >/dev/null; then
  echo "Emscripten is missing (tools/install-deps.sh web installs it)" >&2
  exit 77
fi
# Debian's Emscripten runs its tools on node, which finds their modules only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLW_BENCH=OFF -DLW_WEB_DIR="$page" >/dev/null
fi
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

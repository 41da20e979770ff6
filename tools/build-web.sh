#!/usr/bin/env bash
# Builds the page into build-web/ and, beside its test build, the replay tool for node, with
# Debian's Emscripten in BUILD-DIR (default build-wasm/). Configured once, then incremental.
# Usage: tools/build-web.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-wasm}
if ! command -v emcmake >/dev/null; then
  echo "Emscripten is missing (tools/install-deps.sh web installs it)" >&2
  exit 77
fi
# Debian's Emscripten runs its tools on node, which finds their modules only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLW_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

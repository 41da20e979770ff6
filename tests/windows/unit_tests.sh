#!/usr/bin/env bash
# The Windows build's test programs (tests/windows/CMakeLists.txt), each under wine.
# Usage: unit_tests.sh WINDOWS-BUILD-DIR
set -uo pipefail
. "$(dirname "$0")/wine.sh" "$1"
ctest --test-dir "$1" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-4}"

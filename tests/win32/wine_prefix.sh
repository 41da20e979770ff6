#!/usr/bin/env bash
# Makes the wine prefix that the Windows tests of this run share, anew.
# Usage: wine_prefix.sh WINDOWS-BUILD-DIR
set -uo pipefail
build=$1
# shellcheck source=wine.sh
. "$(dirname "$0")/wine.sh"
[ -x "$wine" ] || { echo "SKIPPED: wine64 is not installed (apt-get install wine64)"; exit 77; }
rm -rf "$WINEPREFIX"
mkdir -p "$build"
if ! "$wine" wineboot --init >"$build/wineboot.log" 2>&1 || ! "$wineserver" -w; then
  echo "SKIPPED: wine cannot start here: $(tail -2 "$build/wineboot.log")"
  exit 77
fi

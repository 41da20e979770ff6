#!/usr/bin/env bash
# The replay tool built with Emscripten, under node, gives the native tool's trace and pictures
# byte for byte: for the windowed face with an alarm and for the graphic show. The PNG files are
# compared by their pixels, as each build has its own encoder (libpng, or ours in the browser's).
# Usage: node_replay_test.sh REPLAY_BINARY SOURCE_DIR WASM_BUILD_DIR
set -uo pipefail
native=$1
source_dir=$(cd "$2" && pwd)
node_replay=$3/lumenwatch-replay.js
command -v node >/dev/null || { echo "skipped: node is missing (it comes with emscripten: tools/install-deps.sh test)"; exit 77; }
[ -f "$node_replay" ] || { echo "skipped: no $node_replay (Emscripten is missing: tools/install-deps.sh test)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# same_pngs DIR1 DIR2: the same PNG files in both, pixel for pixel.
same_pngs() {
  PYTHONPATH="$source_dir/tools" python3 - "$1" "$2" <<'EOF'
import pathlib, sys
import png_rgba
a, b = (pathlib.Path(d) for d in sys.argv[1:])
names = sorted(p.name for p in a.glob("*.png"))
if names != sorted(p.name for p in b.glob("*.png")):
    sys.exit(f"PNG files differ: {names}")
for name in names:
    if png_rgba.read(a / name) != png_rgba.read(b / name):
        sys.exit(f"{name}: pixels differ")
EOF
}

# run NAME SCRIPT-LINES OP: the same script through both tools, each in its own directory.
run() {
  local name=$1 lines=$2 op=$3
  for tool in native node; do
    mkdir -p "$work/$tool/$name"
    printf '%s\n' "$lines" | sed "s#@#$work/$tool/$name/#g" >"$work/$tool/$name.script"
  done
  "$native" --dir "$work/native/$name" --trace "$work/native/$name/trace.json" "$work/native/$name.script" ||
    { echo "FAIL: $name: the native replay failed"; failures=$((failures + 1)); return; }
  node "$node_replay" --dir "$work/node/$name" --trace "$work/node/$name/trace.json" "$work/node/$name.script" ||
    { echo "FAIL: $name: the replay under node failed"; failures=$((failures + 1)); return; }
  if ! diff -r -x '*.png' "$work/native/$name" "$work/node/$name" >"$work/$name.diff" ||
    ! same_pngs "$work/native/$name" "$work/node/$name" >>"$work/$name.diff" 2>&1; then
    echo "FAIL: $name: node and native differ:"; head -20 "$work/$name.diff"
    failures=$((failures + 1))
  fi
  [ "$(ls "$work/node/$name" | wc -l)" -gt 3 ] || { echo "FAIL: $name: no pictures"; failures=$((failures + 1)); }
  grep -q "\"op\":\"$op\"" "$work/node/$name/trace.json" || { echo "FAIL: $name: no $op in the trace"; failures=$((failures + 1)); }
}

run face "start 2024-12-31 10:00:45
at 0.5 shot @title.png
at 1 key 1
at 3 shot @face.png
at 3 shot @face.pgm
at 4 key F2
at 4.5 type 10
at 4.6 key Enter
at 4.7 type 01
at 4.8 key Enter
at 4.9 type AM
at 5 key Enter
at 16 shot @ringing.png
at 17 key x
at 18 shot @snooze.png
until 20" tone

shots=""
for t in $(seq 8 6 98); do shots+="at $t shot @show-$t.png"$'\n'; done
run show "start 2025-07-15 21:33:07
at 1 key 1
at 2 key F3
at 3 key 7
at 4 key 1
at 5 type 2
at 5.5 key Enter
${shots}at 100 shot @end.pgm
until 130" file

exit $((failures > 0))

#!/usr/bin/env bash
# The Windows replay tool under wine against this build's, byte for byte: traces, printed text,
# DIDAD.SPD and exit statuses, and the pixels of the pictures (each build has its own PNG
# encoder), on the pictures of docs/, the scripts beside this one, the command line's errors, and
# every input of the replay corpus as its harness runs them (replay_outputs).
# Usage: windows_replay_test.sh REPLAY REPLAY_OUTPUTS WINDOWS-BUILD-DIR SOURCE-DIR
set -uo pipefail
native=$(realpath "$1")
native_outputs=$(realpath "$2")
build=$(realpath "$3")
source_dir=$(realpath "$4")
. "$source_dir/tests/windows/wine.sh" "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# same_pngs DIR1 DIR2: the same PNG files below both, pixel for pixel.
same_pngs() {
  PYTHONPATH="$source_dir/tools" python3 - "$1" "$2" <<'PY'
import pathlib, sys
import png_rgba
a, b = (pathlib.Path(d) for d in sys.argv[1:])
names = sorted(str(p.relative_to(a)) for p in a.rglob("*.png"))
if names != sorted(str(p.relative_to(b)) for p in b.rglob("*.png")):
    sys.exit(f"PNG files differ: {names}")
for name in names:
    if png_rgba.read(a / name) != png_rgba.read(b / name):
        sys.exit(f"{name}: pixels differ")
PY
}

# compare NAME: what both tools left in their folders of that name.
compare() {
  if ! diff -r -x '*.png' "$work/linux/$1" "$work/windows/$1" >"$work/$1.diff" ||
    ! same_pngs "$work/linux/$1" "$work/windows/$1" >>"$work/$1.diff" 2>&1; then
    fail "$1: Windows and Linux differ:"
    head -20 "$work/$1.diff"
  fi
}

# run NAME [SCRIPT] -- ARGS...: both tools in a folder of their own each, the script copied in as
# script.replay, what they print and their statuses kept beside what they write.
run() {
  local name=$1 script=$2
  shift 3
  for system in linux windows; do
    mkdir -p "$work/$system/$name"
    [ -z "$script" ] || cp "$script" "$work/$system/$name/script.replay"
  done
  (cd "$work/linux/$name" && "$native" "$@" >stdout.txt 2>stderr.txt; echo $? >status.txt)
  (cd "$work/windows/$name" && "$wine" "$build/lumenwatch-replay.exe" "$@" >stdout.txt 2>stderr.txt; echo $? >status.txt)
  compare "$name"
}

for script in "$source_dir"/docs/pictures/*.replay "$source_dir"/tests/windows/replays/*.replay; do
  name=$(basename "$script" .replay)
  run "$name" "$script" -- --trace trace.json script.replay
done
# Once more where the last run left its files: DIDAD.SPD is read, then replaced.
cp -r "$work/linux/show" "$work/linux/show-again"
cp -r "$work/windows/show" "$work/windows/show-again"
run show-again "" -- --trace trace.json script.replay
run face-option "$source_dir/docs/pictures/title.replay" -- --face 2 --alarm "7:30 pm" --trace trace.json script.replay
# Names beyond ASCII, in UTF-8 on both.
for system in linux windows; do
  mkdir -p "$work/$system/utf8-names/dä"
  cp "$source_dir/docs/pictures/title.replay" "$work/$system/utf8-names/tïtle.replay"
done
run utf8-names "" -- --dir dä --trace dä/träce.json tïtle.replay
run help "" -- --help
run version "" -- --version
run unknown-option "" -- --bogus script.replay
run no-script "" -- missing.replay
run no-directory "" -- --dir missing script.replay

# Both could fail alike: the runs do what they should.
expect() { [ "$(cat "$work/windows/$1/status.txt")" = "$2" ] || fail "$1: exit status $(cat "$work/windows/$1/status.txt"), not $2"; }
for name in title show show-again before-1970 face-option utf8-names help version; do expect "$name" 0; done
[ -s "$work/windows/utf8-names/dä/träce.json" ] || fail "utf8-names: no dä/träce.json"
expect shot-nowhere 1
for name in bad-line unknown-option no-script no-directory; do expect "$name" 2; done
[ -s "$work/windows/show-again/DIDAD.SPD" ] || fail "show-again: no DIDAD.SPD"
grep -q '"op":"tone"' "$work/windows/alarm/trace.json" || fail "alarm: no tone in the trace"

mkdir -p "$work/linux/corpus" "$work/windows/corpus"
corpus=$source_dir/tests/fuzz/corpus/replay_run
(cd "$work/linux/corpus" && "$native_outputs" out "$corpus" >/dev/null) || fail "corpus: the Linux run failed"
(cd "$work/windows/corpus" && "$wine" "$build/tests/windows/replay_outputs.exe" out "$corpus" >/dev/null) ||
  fail "corpus: the Windows run failed"
compare corpus
inputs=$(ls "$corpus" | wc -l)
echo "$(ls "$work/linux" | wc -l) runs compared (the corpus's $inputs inputs as one), $failures differ"
exit $((failures > 0))

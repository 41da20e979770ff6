#!/usr/bin/env bash
# The pictures in docs/ are the ones their replay scripts make today, and the small icons the ones
# tools/draw-icons.py draws: after a change that shows, `make docs` brings them up to date.
# Usage: docs_pictures_test.sh REPLAY-BINARY SOURCE-DIR
set -uo pipefail
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$(cd "$2" && pwd)
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

command -v python3 >/dev/null || { echo "SKIPPED: python3 is not installed (make test installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$src/tools/docs-pictures.sh" "$replay" "$work" >/dev/null || fail "tools/docs-pictures.sh failed"
for picture in "$src"/docs/*.png; do
  name=$(basename "$picture")
  [ -f "$src/docs/pictures/${name%.png}.replay" ] || fail "docs/$name has no script docs/pictures/${name%.png}.replay"
  grep -q "(docs/$name)" "$src/README.md" || fail "README shows no docs/$name"
done
# The same pixels; the encoding may change with the tools.
same_pixels() {
  PYTHONPATH=$src/tools python3 -c \
    'import sys, png_rgba; sys.exit(png_rgba.read(sys.argv[1]) != png_rgba.read(sys.argv[2]))' "$1" "$2"
}
for made in "$work"/*.png; do
  same_pixels "$made" "$src/docs/$(basename "$made")" ||
    fail "docs/$(basename "$made") is not what its script makes (make docs)"
done

# Drawn on the pixel grid, the small icons come out the same on any machine (256 comes from librsvg).
mkdir "$work/icons"
python3 "$src/tools/draw-icons.py" "$work/icons" 16 32 48 || fail "tools/draw-icons.py failed"
for size in 16 32 48; do
  same_pixels "$work/icons/lumenwatch-$size.png" "$src/docs/desktop/lumenwatch-$size.png" ||
    fail "docs/desktop/lumenwatch-$size.png is not what tools/draw-icons.py draws (make docs)"
done

[ $fails -eq 0 ] && echo "docs pictures test passed"
exit $((fails > 0))

#!/usr/bin/env bash
# Makes every picture in docs/ anew with lumenwatch-replay, each from its script docs/pictures/NAME.replay,
# which takes the shot NAME.png. All are stored at 640x480: the show's 320x200 as its window shows it.
# Usage: tools/docs-pictures.sh [REPLAY-BINARY [OUT-DIR]]   (defaults: build/lumenwatch-replay, docs/)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
replay=$(realpath "${1:-$src/build/lumenwatch-replay}")
out=$(realpath "${2:-$src/docs}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for script in "$src"/docs/pictures/*.replay; do
  name=$(basename "$script" .replay)
  mkdir "$work/$name"
  (cd "$work/$name" && "$replay" --dir . "$script" >/dev/null)
  shot="$work/$name/$name.png"
  [ -s "$shot" ] || { echo "docs-pictures: $script took no shot $name.png" >&2; exit 1; }
  # Written anew whatever the size, so that the stored bytes do not hang on the tool's PNG encoder.
  python3 "$src/tools/stretch-picture.py" "$shot" "$out/$name.png" 640 480
  echo "$out/$name.png"
done

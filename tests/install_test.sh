#!/usr/bin/env bash
# What `cmake --install` lays out, as a packager sees it: the files, the one version everywhere,
# and the desktop entry and AppStream data passing their validators.
# Usage: install_test.sh REPLAY-BINARY SOURCE-DIR (the build folder is the replay tool's).
set -uo pipefail
build=$(cd "$(dirname "$1")" && pwd)
src=$(cd "$2" && pwd)
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
skip() { echo "SKIPPED: $*"; exit 77; }

missing=()
for tool in desktop-file-validate appstreamcli; do command -v $tool >/dev/null || missing+=("$tool"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/usr
cmake --install "$build" --prefix "$root" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

version=$(sed -n 's/^project(LumenWatch VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
id=io.github.lumenwatch.LumenWatch
expected=(
  share/applications/$id.desktop
  share/doc/lumenwatch/LICENSE share/doc/lumenwatch/LICENSE-spleen.txt
  share/icons/hicolor/scalable/apps/lumenwatch.svg
  share/man/man1/lumenwatch.1.gz share/man/man1/lumenwatch-replay.1.gz
  share/metainfo/$id.metainfo.xml
  bin/lumenwatch-replay
)
for size in 16 32 48 256; do expected+=(share/icons/hicolor/${size}x$size/apps/lumenwatch.png); done
[ -x "$build/lumenwatch" ] && expected+=(bin/lumenwatch)
for file in "${expected[@]}"; do [ -s "$root/$file" ] || fail "not installed: $file"; done

# Each icon has the size its folder names: the PNG header's width and height.
for size in 16 32 48 256; do
  dims=$(od -An -tu4 --endian=big -j 16 -N 8 "$root/share/icons/hicolor/${size}x$size/apps/lumenwatch.png" |
    tr -s ' ' | sed 's/^ //')
  [ "$dims" = "$size $size" ] || fail "the ${size}x$size icon is $dims"
done

# One version: both programs, both manual pages, the newest AppStream release.
for program in lumenwatch lumenwatch-replay; do
  [ -x "$root/bin/$program" ] || continue
  out=$("$root/bin/$program" --version 2>&1)
  [ "$out" = "$program $version" ] || fail "$program --version says '$out', not '$program $version'"
done
for page in lumenwatch lumenwatch-replay; do
  th=$(zcat "$root/share/man/man1/$page.1.gz" | head -1)
  [[ $th == ".TH ${page^^} 1 "*"\"LumenWatch $version\""* ]] || fail "$page.1 header: $th"
done
metainfo=$root/share/metainfo/$id.metainfo.xml
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1)
[ "$newest" = "<release version=\"$version\"" ] || fail "newest AppStream release: $newest"

if [ ${#missing[@]} -eq 0 ]; then
  out=$(desktop-file-validate "$root/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
  out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  # The tree as a whole: the launchable names the installed desktop entry, the icon is there.
  out=$(appstreamcli validate-tree --no-net "$work" 2>&1) || fail "appstreamcli validate-tree: $out"
fi

[ $fails -eq 0 ] || exit 1
[ ${#missing[@]} -eq 0 ] || skip "the files are right, but these validators are not installed: ${missing[*]} (make test installs them)"
echo "install test passed"

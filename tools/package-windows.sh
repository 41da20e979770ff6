#!/usr/bin/env bash
# What a Windows user installs, from the programs of a Windows build (tools/build-windows.sh): the
# installer lumenwatch-VERSION-setup.exe (NSIS) and the portable lumenwatch-VERSION-windows.zip,
# with the licences of ours and of the runtime linked in. The same bytes from every build of one
# commit, wherever it is built: the files carry the commit's time, in a fixed order.
# Usage: tools/package-windows.sh BUILD-DIR VERSION
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
version=$2
for tool in makensis zip; do
  command -v $tool >/dev/null || { echo "$tool is missing (tools/install-deps.sh windows installs it)" >&2; exit 77; }
done
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
stage=$build/package/lumenwatch-$version
rm -rf "$build/package"
mkdir -p "$stage/licences"
cp "$build/lumenwatch.exe" "$build/lumenwatch.scr" "$build/lumenwatch-replay.exe" "$build/hosts/win32/lumenwatch.ico" "$stage/"
# Text files as Windows' Notepad reads them.
crlf() { sed 's/$/\r/' "$1" >"$2"; }
crlf LICENSE "$stage/LICENSE.txt"
crlf docs/windows/README.txt "$stage/README.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
crlf /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"
find "$stage" -exec touch -h -d "@$epoch" {} +

zip_file=$build/lumenwatch-$version-windows.zip
rm -f "$zip_file"
# Without the icon, which only the installer wants; without extra fields (owners, Unix times).
(cd "$build/package" && find "lumenwatch-$version" ! -name lumenwatch.ico | LC_ALL=C sort |
  TZ=UTC zip -X -D -q "$zip_file" -@)

SOURCE_DATE_EPOCH=$epoch makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
  -DOUT="$build/lumenwatch-$version-setup.exe" tools/windows-installer.nsi

#!/usr/bin/env bash
# The Debian package as make deb builds it: its name, its control fields, the files it unpacks,
# programs that run from it, the same bytes from a second build, and lintian's verdict (errors
# fail; warnings are shown).
# Usage: deb_test.sh REPLAY-BINARY SOURCE-DIR
set -uo pipefail
src=$(cd "$2" && pwd)
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
skip() { echo "SKIPPED: $*"; exit 77; }

for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags lintian file; do
  command -v $tool >/dev/null || skip "$tool is not installed (make test installs it)"
done
pkg-config --exists sdl2 || skip "SDL2 is missing, so the package would lack lumenwatch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# As make deb builds it, with no SOURCE_DATE_EPOCH of the caller's.
build_deb() { env -u SOURCE_DATE_EPOCH "$src/tools/build-deb.sh" "$1/build" "$1/out"; }
deb=$(build_deb "$work") || { echo "FAIL: tools/build-deb.sh"; exit 1; }
version=$(sed -n 's/^project(LumenWatch VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "lumenwatch_${version}_$arch.deb" ] || fail "package name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumenwatch ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
# Worked out from the binaries, not written by hand.
for lib in libc6 libsdl2-2.0-0 libstdc++6 libsystemd0; do
  [[ ", $(field Depends)" == *", $lib "* ]] || fail "Depends lacks $lib: $(field Depends)"
done

# The window's frame on a compositor that draws none.
[ "$(field Recommends)" = libdecor-0-plugin-1-cairo ] || fail "Recommends: $(field Recommends)"

root=$work/root
dpkg -x "$deb" "$root"
id=io.github.lumenwatch.LumenWatch
cat >"$work/expected" <<EOF
./usr/bin/lumenwatch
./usr/bin/lumenwatch-replay
./usr/share/applications/$id.desktop
./usr/share/doc/lumenwatch/CHANGELOG.md
./usr/share/doc/lumenwatch/LICENSE
./usr/share/doc/lumenwatch/LICENSE-spleen.txt
./usr/share/doc/lumenwatch/changelog.gz
./usr/share/doc/lumenwatch/copyright
./usr/share/icons/hicolor/16x16/apps/lumenwatch.png
./usr/share/icons/hicolor/256x256/apps/lumenwatch.png
./usr/share/icons/hicolor/32x32/apps/lumenwatch.png
./usr/share/icons/hicolor/48x48/apps/lumenwatch.png
./usr/share/icons/hicolor/scalable/apps/lumenwatch.svg
./usr/share/man/man1/lumenwatch-replay.1.gz
./usr/share/man/man1/lumenwatch.1.gz
./usr/share/metainfo/$id.metainfo.xml
./usr/share/xscreensaver/config/lumenwatch.xml
EOF
(cd "$root" && find . -type f -o -type l | LC_ALL=C sort) >"$work/files"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the list above (- expected, + found)"
for program in lumenwatch lumenwatch-replay; do
  out=$("$root/usr/bin/$program" --version 2>&1)
  [ "$out" = "$program $version" ] || fail "the packaged $program --version says '$out'"
done

# Reproducible: a second clean build, in another folder and some seconds later, gives the same bytes.
if again=$(build_deb "$work/again"); then
  cmp "$deb" "$again" || fail "two clean builds of one commit give different packages"
else
  fail "tools/build-deb.sh in a second folder"
fi

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
status=$?
sed 's/^/lintian: /' "$work/lintian"
[ $status -eq 0 ] && ! grep -q '^E: ' "$work/lintian" || fail "lintian reports errors (status $status)"

[ $fails -eq 0 ] && echo "deb test passed"
exit $((fails > 0))

# Sourced by the Windows tests: Debian's 64-bit wine on a prefix of the Windows build's own, quiet,
# with no offer to install .NET or a browser engine and no menu entries made. Ends the test with 77
# where wine cannot start.
# Usage: . wine.sh WINDOWS-BUILD-DIR
wine=$(command -v /usr/lib/wine/wine64 wine64 wine | head -1)
[ -n "$wine" ] || { echo "skipped: wine is missing (tools/install-deps.sh test installs it)"; exit 77; }
export WINEPREFIX=$(realpath -m "$1/wine-prefix") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# A new prefix takes some seconds: made once, by one test at a time.
exec {prefix_lock}>"$1/wine-prefix.lock"
flock "$prefix_lock"
"$wine" "$1/lumenwatch-replay.exe" --version >/dev/null 2>&1 ||
  { echo "skipped: wine cannot start a Windows program here"; exit 77; }
flock -u "$prefix_lock"

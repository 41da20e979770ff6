#!/usr/bin/env bash
# Builds the tree, tests included, with each compiler at each build type and with Debian's packaging
# flags, then runs the tests; prints a table of warnings and results. Warnings are counted, and any
# fails the run as a failed build or test does.
# Usage: tools/build-matrix.sh [--build-only] [OUT-DIR [CONFIG...]]
#   (default build-matrix/ in the tree, one build folder a row, and every config below;
#   --build-only builds without running the tests)
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
run_tests=yes
[ "${1:-}" = --build-only ] && { run_tests=no; shift; }
out=${1:-$src/build-matrix}
jobs=$(nproc)
mkdir -p "$out"

compilers=("gcc:g++" "clang:clang++")
configs=(Debug RelWithDebInfo Release MinSizeRel dpkg dpkg-lto)
[ $# -gt 1 ] && configs=("${@:2}")

# Sets cxxflags, ldflags and type for a config; the dpkg ones take dpkg-buildflags as debhelper does,
# CPPFLAGS joined to CXXFLAGS since CMake reads no CPPFLAGS.
flags_for() {
  local config=$1 compiler=$2 maint="hardening=+all"
  cxxflags="" ldflags="" type=$config
  case $config in dpkg | dpkg-lto) ;; *) return ;; esac
  type=None
  [ "$config" = dpkg-lto ] && maint+=" optimize=+lto"
  export DEB_BUILD_MAINT_OPTIONS=$maint
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  unset DEB_BUILD_MAINT_OPTIONS
  if [ "$compiler" = clang ]; then
    # A GCC-only LTO flag that clang ignores with a warning of its own.
    cxxflags=${cxxflags//-ffat-lto-objects/} ldflags=${ldflags//-ffat-lto-objects/}
  fi
}

command -v dpkg-buildflags >/dev/null || { echo "dpkg-buildflags is missing (apt-get install dpkg-dev)" >&2; exit 1; }
rows=()
failed=0
for entry in "${compilers[@]}"; do
  compiler=${entry%%:*} cxx=${entry#*:}
  if ! command -v "$cxx" >/dev/null; then
    rows+=("$(printf '%-13s %-15s %-9s %-8s %-8s %s' "$compiler" all - - - "$cxx missing")")
    failed=1
    continue
  fi
  version=$("$cxx" -dumpversion)
  for config in "${configs[@]}"; do
    flags_for "$config" "$compiler"
    dir="$out/$compiler-$config"
    log="$dir.log"
    rm -rf "$dir"
    echo "== $compiler $version $config" >&2
    build=failed tests=- started=$SECONDS
    if CXX=$cxx CXXFLAGS=$cxxflags LDFLAGS=$ldflags \
         cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DLW_WERROR=OFF >"$log" 2>&1 &&
       cmake --build "$dir" -j "$jobs" >>"$log" 2>&1; then
      build=ok
      if [ $run_tests = no ]; then
        tests="not run"
      elif (cd "$dir" && ctest -j "$jobs" --output-on-failure >"$dir.tests.log" 2>&1); then
        skipped=$(grep -c '\*\*\*Skipped' "$dir.tests.log")
        tests=$(grep -o 'tests failed out of [0-9]*' "$dir.tests.log" |
          awk -v s="$skipped" '{print $5 - s " passed, " s " skipped"}')
      else
        # ctest's closing list: "  12 - name (Failed)", "  13 - name (Not Run)".
        tests="FAILED: $(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (Failed)$/\1/p' "$dir.tests.log" | paste -sd ' ')"
        failed=1
      fi
    else
      failed=1
    fi
    warnings=$(grep -c 'warning:' "$log")
    [ "$warnings" -eq 0 ] || failed=1
    rows+=("$(printf '%-13s %-15s %-9s %-8s %-8s %s' "$compiler $version" "$config" "$warnings" "$build" \
      $((SECONDS - started)) "$tests")")
  done
done

printf '%-13s %-15s %-9s %-8s %-8s %s\n' compiler config warnings build seconds tests
for row in "${rows[@]}"; do echo "$row"; done
echo "dpkg: CMAKE_BUILD_TYPE=None with dpkg-buildflags' CXXFLAGS, CPPFLAGS and LDFLAGS for hardening=+all"
echo "(as make deb builds); dpkg-lto: the same with optimize=+lto. Seconds: configure, build and tests."
echo "Logs: $out/COMPILER-CONFIG.log (build) and .tests.log (tests)."
exit $failed

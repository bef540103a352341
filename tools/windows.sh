#!/usr/bin/env bash
# Cross-builds pagelens.exe and its tests for 64-bit Windows in build-win/ with
# Debian's mingw-w64, and runs the tests under wine (Debian's wine64):
#   bash tools/windows.sh            build and run every test
#   bash tools/windows.sh package    also pack build-win/pagelens-1.0-win64.zip
# Installs what it needs with apt-get where missing. The wine prefix lives in
# build-win/wine, so the run touches nothing outside the work tree.
# The tests run in the Japanese locale, where wine's ANSI code page is 932 as on
# Japanese Windows, so that the test of Japanese file names runs; the script
# fails if that test is skipped or missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
need_packages --no-install-recommends cmake make g++-mingw-w64-x86-64-posix wine64 googletest groff-base locales

stop() { echo "windows: $*" >&2; exit 1; }
wine=$(command -v /usr/lib/wine/wine64 || command -v wine64 || command -v wine) ||
  stop "no wine64 or wine found (looked in /usr/lib/wine and on the PATH), although the wine64 package is" \
       "installed; the tests run pagelens.exe under wine"
wineserver=$(command -v /usr/lib/wine/wineserver || command -v wineserver) ||
  stop "no wineserver found in /usr/lib/wine or on the PATH; wine needs it to run the tests"

# The Japanese locale, generated where it is missing.
need_utf8_locale ja_JP.UTF-8
export LANG=ja_JP.UTF-8
unset LC_ALL LC_CTYPE

mkdir -p build-win
export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# One wine server for the whole run: every test is a process of its own, and a
# server started and stopped for each would cost seconds apiece. -k stops only
# the server of this prefix.
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
# Start the prefix (made on first use, which takes some seconds) and wine's
# own services now, away from CTest: a service started by a test would hold
# that test's output pipe open, and CTest would wait for it forever.
"$wine" wineboot </dev/null >/dev/null 2>&1 || true

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j2
# Now and then wine fails to start a test program at all (it ends at once with
# no output); such a test is run once more. A test that fails twice fails the run.
ctest --test-dir build-win --output-on-failure -j2 --timeout 600 --repeat until-pass:2 ${CTEST_ARGS:-} |
  tee build-win/ctest.log
# The Japanese names can only be checked with code page 932; a skip means the
# locale did not take, and counts as a failure here.
japanese=Windows.JapaneseNamesInTheAnsiCodePage
if [ -z "${CTEST_ARGS:-}" ] && ! grep -qE "Test +#[0-9]+: $japanese \.+ +Passed" build-win/ctest.log; then
  stop "$japanese did not run and pass (skipped for want of code page 932?); see build-win/ctest.log"
fi
if [ "${1:-}" = package ]; then
  (cd build-win && cpack -G ZIP >/dev/null)
  ls build-win/pagelens-*.zip
fi

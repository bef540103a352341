#!/usr/bin/env bash
# Cross-builds pagelens.exe and its tests for 64-bit Windows in build-win/ with
# Debian's mingw-w64, and runs the tests under wine (Debian's wine64):
#   bash tools/windows.sh            build and run every test
#   bash tools/windows.sh package    also pack build-win/pagelens-1.0-win64.zip
# Installs what it needs with apt-get where missing. The wine prefix lives in
# build-win/wine, so the run touches nothing outside the work tree.
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
for pkg in cmake make g++-mingw-w64-x86-64-posix wine64 googletest; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

wine=$(command -v /usr/lib/wine/wine64 || command -v wine64 || command -v wine)
wineserver=$(command -v /usr/lib/wine/wineserver || command -v wineserver)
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
ctest --test-dir build-win --output-on-failure -j2 --timeout 600 ${CTEST_ARGS:-}
if [ "${1:-}" = package ]; then
  (cd build-win && cpack -G ZIP >/dev/null)
  ls build-win/pagelens-*.zip
fi

#!/usr/bin/env bash
# Builds pagelens and pagelens-check in build/ as a user builds them (preset
# release) and shows them on the bundled samples, in the texts of the terminal's
# locale (UTF-8 in a UTF-8 locale). Installs what building needs where missing
# (tools/setup.sh build: cmake, g++, make, GoogleTest, toml++).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
bash tools/setup.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target pagelens pagelens-check

# A heading before each program's output: its first line, then the rest indented.
heading() {
  printf '\n==== %s\n' "$1"
  shift
  [ $# -eq 0 ] || printf '     %s\n' "$@"
  printf '\n'
}
heading "pagelens /D 'samples/*.tif': every directory entry of every sample, up to 16 values each"
./build/pagelens /D 'samples/*.tif'
heading "pagelens /S 'samples/*.tif': one CSV row per IFD"
./build/pagelens /S 'samples/*.tif'
heading "pagelens-check samples/*.tif: what is wrong with each file, and its verdict." \
  "gray_scan.tif is complete and sound (verdict=ok); the others are built to show the report," \
  "not to be sound (no image data, tags out of order), so the checker finds faults in them and" \
  "exits with status 1"
status=0
./build/pagelens-check samples/*.tif || status=$?
[ "$status" -le 1 ] || { echo "demo: pagelens-check could not read a sample (status $status)" >&2; exit 1; }
heading "demo: done. The programs are build/pagelens and build/pagelens-check;" \
  "their manual pages tell the rest: man -l build/man/pagelens.1, man -l build/man/pagelens-check.1"

#!/usr/bin/env bash
# Builds pagelens and pagelens-check and shows the bundled samples in Detail
# and Short mode, then checked, in the texts of the terminal's locale (UTF-8 in
# a UTF-8 locale). Installs what building needs where missing (tools/setup.sh
# build: cmake, g++, make, GoogleTest, toml++), not what the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
bash tools/setup.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target pagelens pagelens-check
./build/pagelens /D 'samples/*.tif'
./build/pagelens /S 'samples/*.tif'
# Some samples are built with faults: pagelens-check then exits 1.
./build/pagelens-check samples/*.tif || [ $? -eq 1 ]

#!/usr/bin/env bash
# Builds pagelens and shows the bundled samples in Detail and Short mode,
# in the texts of the terminal's locale (UTF-8 in a UTF-8 locale).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pagelens
./build/pagelens /D 'samples/*.tif'
./build/pagelens /S 'samples/*.tif'

#!/usr/bin/env bash
# Builds pagelens and shows the bundled samples in Detail and Short mode,
# in the texts of the terminal's locale (UTF-8 in a UTF-8 locale).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target pagelens
./build/pagelens /D 'samples/*.tif'
./build/pagelens /S 'samples/*.tif'

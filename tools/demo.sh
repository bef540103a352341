#!/usr/bin/env bash
# Builds pagelens and shows the bundled samples in Detail and Short mode,
# converted from code page 932 for a UTF-8 terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target pagelens
./build/pagelens /D 'samples/*.tif' | iconv -f CP932 -t UTF-8
./build/pagelens /S 'samples/*.tif' | iconv -f CP932 -t UTF-8

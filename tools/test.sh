#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   bash tools/test.sh            release build in build/
#   bash tools/test.sh sanitize   AddressSanitizer + UBSan build in build-sanitize/, checked
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
case "${1:-release}" in
  release)  dir=build;          flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) dir=build-sanitize; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGELENS_SANITIZE=ON -DPAGELENS_CHECKED=ON) ;;
  *) echo "usage: tools/test.sh [release|sanitize]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
# A hang fails its one test: the slowest (LargeFile.* under the sanitizers) take
# about a minute on 2 shared cores, so 300 s leaves room and still ends a hang.
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300 ${CTEST_ARGS:-}

#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   bash tools/test.sh            release build in build-ci/ (preset ci)
#   bash tools/test.sh sanitize   AddressSanitizer + UBSan build in build-sanitize/, checked
# Every warning is an error in these builds (CMakePresets.json). Each preset has
# a folder of its own, so the demo's build in build/ (warnings stay warnings)
# and these never make each other compile again.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
bash tools/setup.sh
case "${1:-release}" in
  release)  preset=ci folder=build-ci ;;
  sanitize) preset=sanitize folder=build-sanitize ;;
  *) echo "usage: tools/test.sh [release|sanitize]" >&2; exit 2 ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# A hang fails its one test: the slowest (LargeFile.* under the sanitizers) take
# about a minute on 2 shared cores, so the presets' 300 s leave room and still end a hang.
status=0
ctest --preset "$preset" ${CTEST_ARGS:-} || status=$?
# CTest names a skipped test but not the reason GoogleTest gave for it.
print_skip_reasons "$folder/Testing/Temporary/LastTest.log"
exit "$status"

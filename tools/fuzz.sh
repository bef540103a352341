#!/usr/bin/env bash
# Fuzzes the per-file work with libFuzzer (clang), or replays crash files.
#   bash tools/fuzz.sh [SECONDS]        fuzz for SECONDS (default 180); fails on any finding
#   bash tools/fuzz.sh replay FILE...   runs the harness once on each FILE
# A fuzz input is one mode byte and then the file image. fuzz/regressions/ holds
# plain images (each is seeded once per mode); to keep a crash file from
# fuzz/findings/ there, drop its first byte: tail -c +2 CRASH > fuzz/regressions/NAME
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
for pkg in clang-14 libclang-rt-14-dev; do dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg"); done
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
compiler=$(command -v clang++ || command -v clang++-14)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
      -DPAGELENS_FUZZ=ON -DPAGELENS_CHECKED=ON -DPAGELENS_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target pagelens_fuzz

if [ "${1:-}" = replay ]; then
  shift
  exec ./build-fuzz/pagelens_fuzz "$@"
fi

seconds=${1:-180}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" fuzz/findings
# Seeds: every sample and regression file, once per mode; byte 0 picks the mode.
for file in samples/*.tif fuzz/regressions/*; do
  [ -f "$file" ] || continue
  for mode in 0 1 2 3 4 9; do
    { printf "\\x0$mode"; cat "$file"; } > "$work/corpus/$(basename "$file").$mode"
  done
done
status=0
./build-fuzz/pagelens_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix=fuzz/findings/ "$work/corpus" > "$work/log" 2>&1 || status=$?
# Coverage after the seeds and at the end (cov: edges, ft: features), then the
# final statistics, or the finding with its stack.
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$work/log" || true
tail -n 30 "$work/log"
exit "$status"

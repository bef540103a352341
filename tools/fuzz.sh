#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang), or replays crash files.
#   bash tools/fuzz.sh [SECONDS]                fuzz every target, SECONDS in all (default 180), and
#                                               fail on any finding: a third each for the two targets
#                                               of whole files (image, check), the rest shared
#   bash tools/fuzz.sh replay [TARGET] FILE...  runs TARGET (default image) once on each FILE
# Targets: those of fuzz/targets.h (the build lists them in build-fuzz/fuzz_targets.txt).
# An image input is one mode byte and then the file image. fuzz/regressions/ holds
# plain images (each is seeded once per mode); to keep a crash file from
# fuzz/findings/ there, drop its first byte: tail -c +2 CRASH > fuzz/regressions/NAME
# A check input is a plain file image; it is seeded with the samples, the plain
# images and fuzz/regressions/check/, where its crash files are kept as they are.
# The other targets' seeds are in fuzz/regressions/TARGET/, kept as they are.
# The test suite replays all of fuzz/regressions/ too.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
# The fuzz preset names the compiler: the clang of these packages, with its libFuzzer runtime.
need_packages clang-14 libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mapfile -t targets < build-fuzz/fuzz_targets.txt

if [ "${1:-}" = replay ]; then
  shift
  target=image
  if [ $# -gt 0 ] && [ -x "build-fuzz/pagelens_fuzz_$1" ]; then target=$1; shift; fi
  exec "./build-fuzz/pagelens_fuzz_$target" "$@"
fi

seconds=${1:-180}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz/findings
status=0
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  if [ "$target" = image ]; then
    # Every sample and plain regression file, once per mode; byte 0 picks the mode.
    time=$((seconds / 3)) max_len=65536
    for file in samples/*.tif fuzz/regressions/*; do
      [ -f "$file" ] || continue
      for mode in 0 1 2 3 4 9; do
        { printf "\\x0$mode"; cat "$file"; } > "$corpus/$(basename "$file").$mode"
      done
    done
  elif [ "$target" = check ]; then
    time=$((seconds / 3)) max_len=65536
    for file in samples/*.tif fuzz/regressions/* fuzz/regressions/check/*; do
      [ -f "$file" ] && cp "$file" "$corpus/"
    done
  else
    time=$(((seconds - 2 * (seconds / 3)) / (${#targets[@]} - 2))) max_len=1100
    for file in "fuzz/regressions/$target"/*; do
      [ -f "$file" ] && cp "$file" "$corpus/"
    done
  fi
  echo "== $target: ${time} s"
  ./build-fuzz/pagelens_fuzz_"$target" -max_total_time="$time" -max_len="$max_len" -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="fuzz/findings/$target-" "$corpus" > "$work/log" 2>&1 || status=$?
  # Coverage after the seeds and at the end (cov: edges, ft: features), then the
  # final statistics, or the finding with its stack.
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$work/log" || true
  tail -n 30 "$work/log"
  [ "$status" -eq 0 ] || break
done
exit "$status"

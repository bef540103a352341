#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang), or replays crash files.
#   bash tools/fuzz.sh [SECONDS]                fuzz every target, SECONDS in all (default 180), and
#                                               fail on any finding
#   bash tools/fuzz.sh replay [TARGET] FILE...  runs TARGET (default: the first) once on each FILE
# The targets are those of fuzz/targets.h, each with what one input is; the build
# lists them in build-fuzz/fuzz_targets.txt, and this script runs what it lists.
# The targets of whole files get three shares of the time each, the others one.
# The input decides the seeds:
#   ModeAndImage  one mode byte and then the file image: every sample and plain
#                 image of fuzz/regressions/, once per mode. To keep such a crash
#                 file from fuzz/findings/ there, drop its first byte:
#                 tail -c +2 CRASH > fuzz/regressions/NAME
#   Image         a plain file image: the samples, the plain images and
#                 fuzz/regressions/TARGET/, where its crash files are kept as they are
#   Bytes         a format of the target's own: fuzz/regressions/TARGET/, kept as they are
# The test suite replays all of fuzz/regressions/ too.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
# The fuzz preset takes clang++ from the PATH; Debian's clang gives it, with the
# libFuzzer runtime of its version.
need_packages clang libclang-rt-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
names=() inputs=()
while read -r name input; do
  names+=("$name") inputs+=("$input")
done < build-fuzz/fuzz_targets.txt

if [ "${1:-}" = replay ]; then
  shift
  target=${names[0]}
  if [ $# -gt 0 ] && [ -x "build-fuzz/pagelens_fuzz_$1" ]; then target=$1; shift; fi
  exec "./build-fuzz/pagelens_fuzz_$target" "$@"
fi

shares() { case "$1" in ModeAndImage | Image) echo 3 ;; *) echo 1 ;; esac; }
seconds=${1:-180}
total=0
for input in "${inputs[@]}"; do total=$((total + $(shares "$input"))); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz/findings
status=0
for i in "${!names[@]}"; do
  target=${names[$i]} input=${inputs[$i]}
  corpus="$work/$target"
  mkdir -p "$corpus"
  max_len=65536
  case "$input" in
    ModeAndImage)
      # Byte 0 picks the mode.
      for file in samples/*.tif fuzz/regressions/*; do
        [ -f "$file" ] || continue
        for mode in 0 1 2 3 4 9; do
          { printf "\\x0$mode"; cat "$file"; } > "$corpus/$(basename "$file").$mode"
        done
      done
      ;;
    Image)
      for file in samples/*.tif fuzz/regressions/* "fuzz/regressions/$target"/*; do
        [ -f "$file" ] && cp "$file" "$corpus/"
      done
      ;;
    Bytes)
      max_len=1100
      for file in "fuzz/regressions/$target"/*; do
        [ -f "$file" ] && cp "$file" "$corpus/"
      done
      ;;
    *) echo "fuzz: $target: unknown input $input in build-fuzz/fuzz_targets.txt" >&2; exit 1 ;;
  esac
  # At least a second: libFuzzer takes 0 for no limit.
  time=$((seconds * $(shares "$input") / total))
  [ "$time" -ge 1 ] || time=1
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

#!/usr/bin/env bash
# Times pagelens and pagelens-check on the benchmark workloads against the
# floors and the peers, all in one run; prints medians, ratios and peak memory.
#   bash bench/run.sh [--compact-memory] [RUNS]     (default 10 runs per command)
# --compact-memory has the kernel compact memory before the 2 GiB load (as root);
# that touches the whole machine, so it is done only when asked for.
set -euo pipefail
cd "$(dirname "$0")/.."
compact=no
if [ "${1:-}" = --compact-memory ]; then compact=yes; shift; fi
runs=${1:-10}

source tools/need.sh
# checkit_tiff and exiftool are peers of pagelens-check, installed for the benchmark only.
need_packages hyperfine libtiff-tools time gcc python3 checkit-tiff libimage-exiftool-perl
bash tools/setup.sh build
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
tool=$PWD/build-bench/pagelens
check=$PWD/build-bench/pagelens-check

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/load_floor" bench/load_floor.c
gcc -O2 -o "$work/decode_floor" bench/decode_floor.c -ltiff
python3 bench/make_workloads.py "$work"
python3 bench/make_decode_workload.py "$work/decode"
cd "$work"

w2bytes=$("$tool" /F w2.tif | wc -c)
w2blocks=$(( (w2bytes + 65535) / 65536 ))

# Every command runs without a shell (-N), so no shell start-up is timed. A
# command that fails stops the benchmark with hyperfine's message: its timing
# would be of something else.
time_set() {  # [-i] name, then commands; -i: exit status 1 (errors found) is expected
  local ignore=()
  if [ "$1" = -i ]; then ignore=(-i); shift; fi
  local name=$1; shift
  hyperfine -N "${ignore[@]}" --warmup 1 --runs "$runs" --export-json "$work/$name.json" "$@" >/dev/null 2>"$work/$name.err" || {
    echo "bench: hyperfine failed on the $name set:" >&2
    cat "$work/$name.err" >&2
    exit 1
  }
}

has() { command -v "$1" >/dev/null 2>&1; }

time_set w1_default "$tool w1_ii.tif" "$tool w1_mm.tif" "tiffinfo w1_ii.tif" "tiffdump -m 1 w1_ii.tif"
time_set w1_short "$tool /S w1_ii.tif" "$tool /S w1_mm.tif" "tiffinfo w1_ii.tif"
time_set w5_short "$tool /S w5_ordered.tif" "$tool /S w5_crowded.tif"
time_set w2_full "$tool /F w2.tif" "dd if=/dev/zero of=/dev/null bs=65536 count=$w2blocks"
# Gigabytes of fresh memory: right after the workloads were written the kernel
# is still compacting memory for huge pages, and whichever command ran first
# paid for it. Let it settle (with --compact-memory), and warm each command up a few times.
if [ "$compact" = yes ]; then
  [ -w /proc/sys/vm/compact_memory ] || { echo "bench: cannot write /proc/sys/vm/compact_memory" >&2; exit 1; }
  echo 1 > /proc/sys/vm/compact_memory
fi
for _ in 1 2 3; do "$work/load_floor" w3.tif huge >/dev/null; done
hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/w3.json" \
  "$tool w3.tif" "$tool /S w3.tif" "$work/load_floor w3.tif huge" "$work/load_floor w3.tif" >/dev/null
# W4 needs the shell for the peer's file list; pagelens expands its own pattern.
hyperfine --warmup 1 --runs "$runs" --export-json "$work/w4.json" \
  "$tool /S 'w4/*.tif'" "$tool 'w4/*.tif'" "tiffdump -m 1 w4/*.tif" >/dev/null
if has exiv2; then time_set w1_exiv2 "exiv2 -pS w1_ii.tif"; fi

# pagelens-check against pagelens /S on the same files: W4 through a list, as a
# batch runs it, and W1. The peers take seconds for W4, so they check its
# first 300 files, each as one process over the folder, and are compared in
# files per second. They exit 1 when they judge a file invalid (these pages
# have an empty strip), so their status is not taken, and their reports are
# counted once instead, so that a peer that read nothing cannot pass as fast.
find w4 -name '*.tif' | LC_ALL=C sort > w4.list
mkdir w4_peers
head -n 300 w4.list | xargs cp -t w4_peers
peer_config=/usr/share/checkit_tiff/example_configs/cit_tiff6_baseline_SLUB.cfg
checkit=(checkit_tiff -q -d "$peer_config" w4_peers)
[ "$("${checkit[@]}" 2>&1 | grep -c '^file: ')" = 300 ] || { echo "bench: checkit_tiff did not check 300 files" >&2; exit 1; }
[ "$(exiftool -validate w4_peers | grep -c '^Validate ')" = 300 ] || { echo "bench: exiftool did not validate 300 files" >&2; exit 1; }
time_set w4_check "$tool /S 'w4/*.tif'" "$check --files-from=w4.list" "$check --json --files-from=w4.list" \
  "$check --no-decode --files-from=w4.list"
time_set w1_check "$tool /S w1_ii.tif" "$check w1_ii.tif" "$check --json w1_ii.tif"
# Profiles: the same runs with the cog and geotiff profiles (W4's pages are no
# GeoTIFFs, so each gets two findings more), and a COG of 2 GB checked for its layout.
# These files are no GeoTIFFs: the profiles find errors (status 1); any other
# status stops the benchmark.
for files in --files-from=w4.list w1_ii.tif w7_cog.tif; do
  status=0
  "$check" --no-decode --profile=cog --profile=geotiff "$files" >/dev/null || status=$?
  [ "$status" -le 1 ] || { echo "bench: pagelens-check with profiles gave status $status on $files" >&2; exit 1; }
done
time_set -i profiles_w4 "$check --files-from=w4.list" "$check --profile=cog --profile=geotiff --files-from=w4.list"
time_set -i profiles_w1 "$check w1_ii.tif" "$check --profile=cog --profile=geotiff w1_ii.tif"
time_set -i w7_cog "$check --no-decode --profile=cog --profile=geotiff w7_cog.tif"
# Files in parallel: one thread against two, on the small files here and on
# the decode workload below.
time_set jobs_w4 "$check -j1 --files-from=w4.list" "$check -j2 --files-from=w4.list"
# Fixity: the digests of --hash against sha256sum on the same files, which are
# in the page cache after the warm-up, so that both are timed on their digest
# and their reads, not on the disk.
time_set w6_large "sha256sum w6_large.tif" "$check --hash=sha256 w6_large.tif"
time_set w6_whole "sha256sum w6/scan0.tif w6/scan1.tif w6/scan2.tif w6/scan3.tif w6/scan4.tif w6/scan5.tif w6/scan6.tif w6/scan7.tif" \
  "$check --hash=sha256 -r w6"
hyperfine -N -i --warmup 1 --runs "$(( runs < 3 ? runs : 3 ))" --export-json "$work/w4_peers.json" \
  "checkit_tiff -q -d $peer_config w4_peers" "exiftool -validate w4_peers" >/dev/null 2>&1

# Decoding: pagelens-check over the 42 files of D (one process, as a batch runs
# it) against tiffinfo -D run once per file, and against the floor: libtiff
# alone decoding the same strips and tiles in a tight loop. Each takes seconds:
# fewer runs.
cat > "$work/tiffinfo_each.sh" <<'SH'
for f in "$@"; do tiffinfo -D "$f" >/dev/null || exit 1; done
SH
(
  cd decode
  mapfile -t files < decode.list
  # Every file decodes: the floor fails on a piece that does not, and the checker finds no data fault.
  [ "$("$work/decode_floor" "${files[@]}")" -gt 0 ] || { echo "bench: the decode floor failed" >&2; exit 1; }
  ! "$check" --files-from=decode.list | grep -q ' error ' || { echo "bench: the decode workload has errors" >&2; exit 1; }
  decode_runs=$(( runs < 5 ? runs : 5 ))
  hyperfine -N --warmup 1 --runs "$decode_runs" --export-json "$work/jobs_decode.json" \
    "$check -j1 --files-from=decode.list" "$check -j2 --files-from=decode.list" >/dev/null
  hyperfine -N --warmup 1 --runs "$decode_runs" --export-json "$work/decode.json" \
    "$check --files-from=decode.list" "$check --no-decode --files-from=decode.list" \
    "sh $work/tiffinfo_each.sh ${files[*]}" "$work/decode_floor ${files[*]}" >/dev/null 2>"$work/decode.err" || {
    echo "bench: hyperfine failed on the decode set:" >&2
    cat "$work/decode.err" >&2
    exit 1
  }
)
decode_peak=$(cd decode && /usr/bin/time -f "%M" "$check" --files-from=decode.list 2>&1 >/dev/null | tail -n 1)
decode_bytes=$(cd decode && cat decode.list | xargs du -cb | tail -n 1 | cut -f1)

peak() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -n 1; }
w2peak=$(peak "$tool" /F w2.tif)
w3peak=$(peak "$tool" w3.tif)
w3speak=$(peak "$tool" /S w3.tif)

python3 - "$work" "$w2bytes" "$w2peak" "$w3peak" "$w3speak" "$decode_peak" "$decode_bytes" <<'PY'
import json, os, sys
work, w2bytes, w2peak, w3peak, w3speak = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
decode_peak, decode_bytes = int(sys.argv[6]), int(sys.argv[7])
def medians(name):
    path = os.path.join(work, name + ".json")
    if not os.path.exists(path): return {}
    return {r["command"]: (r["median"], r["min"]) for r in json.load(open(path))["results"]}
def short(cmd):
    cmd = cmd.replace(work + "/", "").split("/build-bench/")[-1]
    return cmd if len(cmd) <= 100 else cmd[:97] + "..."
def table(name, base, targets):
    m = medians(name)
    print(f"\n{name}")
    for cmd, (median, fastest) in m.items():
        print(f"  {median*1000:10.1f} ms median {fastest*1000:10.1f} ms min  {short(cmd)}")
    for label, a, b, limit in targets:
        ta = next((t for c, t in m.items() if a in c), None)
        tb = next((t for c, t in m.items() if b in c), None)
        if ta and tb:
            ratio = ta[0] / tb[0]
            verdict = "met" if ratio <= limit else "NOT met"
            print(f"  ratio {label}: {ratio:.3f} of medians, {ta[1] / tb[1]:.3f} of minimums "
                  f"(target <= {limit} of medians) {verdict}")
table("w1_default", None, [("pagelens II / tiffinfo", "pagelens w1_ii", "tiffinfo", 0.5),
                           ("pagelens II / tiffdump -m 1", "pagelens w1_ii", "tiffdump", 0.25),
                           ("pagelens MM / tiffdump -m 1", "pagelens w1_mm", "tiffdump", 0.25)])
table("w1_short", None, [("pagelens /S II / tiffinfo", "/S w1_ii", "tiffinfo", 0.25),
                         ("pagelens /S MM / tiffinfo", "/S w1_mm", "tiffinfo", 0.25)])
table("w2_full", None, [("pagelens /F / dd floor", "pagelens /F", "dd if", 2.0)])
print(f"  report bytes {w2bytes}; peak RSS {w2peak} KiB (file {os.path.getsize(os.path.join(work,'w2.tif'))//1024} KiB, target file + 65536 KiB)")
table("w3", None, [("pagelens / huge-page floor", "pagelens w3", "w3.tif huge", 1.1),
                   ("pagelens /S / huge-page floor", "/S w3", "w3.tif huge", 1.1)])
print(f"  peak RSS default {w3peak} KiB, /S {w3speak} KiB (file {2<<20} KiB, target file + 32768 KiB)")
table("w4", None, [("pagelens /S / tiffdump -m 1", "/S 'w4", "tiffdump", 0.5),
                   ("pagelens / tiffdump -m 1", "pagelens 'w4", "tiffdump", 0.5)])
table("w5_short", None, [("pagelens /S crowded / in order", "w5_crowded", "w5_ordered", 1.25)])
table("w1_exiv2", None, [])
table("w4_check", None, [("pagelens-check / pagelens /S", "check --files-from", "/S 'w4", 2.0),
                         ("pagelens-check --json / pagelens /S", "check --json", "/S 'w4", 2.0),
                         ("pagelens-check --no-decode / pagelens /S", "check --no-decode", "/S 'w4", 2.0)])
table("w1_check", None, [("pagelens-check / pagelens /S", "check w1_ii", "/S w1_ii", 3.0),
                         ("pagelens-check --json / pagelens /S", "check --json", "/S w1_ii", 4.0)])
table("profiles_w4", None, [("with the cog and geotiff profiles / without", "--profile=cog", "check --files-from", 1.2)])
table("profiles_w1", None, [("with the cog and geotiff profiles / without", "--profile=cog", "check w1_ii", 1.2)])
table("w7_cog", None, [])
for cmd, (median, _) in medians("w7_cog").items():
    print(f"  COG of 2 GB, 100,000 tiles: {median * 1000:.0f} ms (target well under 1 s) "
          f"{'met' if median < 0.5 else 'NOT met'}")
table("jobs_w4", None, [("-j2 / -j1 on 5,000 small files", "-j2", "-j1", 1.0)])
table("jobs_decode", None, [("-j2 / -j1 on the decode workload", "-j2", "-j1", 0.55)])
table("w4_peers", None, [])
# Throughput is the inverse of the time: at least 90% of sha256sum's is a time
# of at most 1/0.9 of its.
table("w6_large", None, [("pagelens-check --hash=sha256 / sha256sum, 1 GiB read in pieces", "check --hash", "sha256sum", 1 / 0.9)])
table("w6_whole", None, [("pagelens-check --hash=sha256 / sha256sum, 8 files of 48 MiB read whole", "check --hash", "sha256sum", 1 / 0.9)])
table("decode", None, [("pagelens-check / tiffinfo -D per file", "check --files-from", "tiffinfo_each", 1.0),
                       ("pagelens-check / libtiff floor", "check --files-from", "decode_floor", 1.2)])
print(f"  {decode_bytes / 1e6:.0f} MB in 42 files; pagelens-check peak RSS {decode_peak} KiB")
check_rate = next((5000 / t[0] for c, t in medians("w4_check").items() if "check --files-from" in c), None)
for cmd, (median, _) in medians("w4_peers").items():
    rate = 300 / median
    verdict = "met" if check_rate and check_rate >= 50 * rate else "NOT met"
    print(f"  {short(cmd).split()[0]}: {rate:.0f} files/s; pagelens-check {check_rate:.0f} files/s, "
          f"{check_rate / rate:.0f}x (target >= 50x) {verdict}")
PY

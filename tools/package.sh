#!/usr/bin/env bash
# Builds the install tree and the Debian package in build-pkg/ and checks them on
# this machine: the manual pages lint clean; `cmake --install --strip` lays out
# the binaries, the manual pages and the documents; lintian passes the .deb with
# no error and no warning and hardening-check finds the hardening flags in its
# binaries; the .deb installs with dpkg, /usr/bin/pagelens and
# /usr/bin/pagelens-check run on the samples, man finds their pages (the
# Japanese ones in a Japanese locale), and dpkg -r
# removes every file the package brought.
#   bash tools/package.sh                      (as root: it runs dpkg -i and dpkg -r)
#   bash tools/package.sh --replace-installed  also when pagelens is installed already
# A pagelens package installed before the run, or files of the package's paths
# that some other install left under /usr, are not touched: the script stops
# and says so, unless --replace-installed is given, and then they are replaced
# and removed with the package at the end. Other installs (such as
# /usr/local/bin/pagelens from `cmake --install`) do not matter.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "package: $*" >&2; exit 1; }
replace=no
case "${1:-}" in
  "") ;;
  --replace-installed) replace=yes ;;
  *) echo "usage: tools/package.sh [--replace-installed]" >&2; exit 2 ;;
esac
[ "$(id -u)" = 0 ] || fail "needs root: it installs and removes the package with dpkg"

# Before anything is built: is there a pagelens this run must not touch?
state=$(dpkg-query -W -f='${Status}' pagelens 2>/dev/null || true)
case "$state" in
  "" | *" not-installed" | *" config-files") ;;
  *)
    [ "$replace" = yes ] ||
      fail "a pagelens package is installed ($state); remove it (dpkg -r pagelens)," \
           "or run with --replace-installed to have it replaced and removed at the end"
    ;;
esac

source tools/need.sh
bash tools/setup.sh build
need_packages dpkg-dev man-db groff-base lintian mandoc
need_packages --no-install-recommends devscripts  # hardening-check
# man looks for the Japanese pages only in a Japanese locale that is installed,
# and only on a MANPATH (not under -M).
need_utf8_locale ja_JP.UTF-8

# The version is project()'s in CMakeLists.txt; the package's changelog must
# have an entry for it.
version=$(project_version)
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
logged=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
[ "$logged" = "$version" ] ||
  fail "packaging/debian/changelog's latest entry is $logged, but CMakeLists.txt's project() is $version: add an entry"

# The configure step fills the version into the manual pages' copies in
# build-pkg/man/, which are the ones installed.
cmake --preset package >/dev/null
manuals=build-pkg/man

# The manual pages, with the UTF-8 preprocessor as man(1) runs it, and as man
# itself renders them.
programs=(pagelens pagelens-check)
for program in "${programs[@]}"; do
  lint=$(groff -k -Tutf8 -ww -z -man "$manuals/$program.1" 2>&1)
  [ -z "$lint" ] || fail "$manuals/$program.1 has warnings:"$'\n'"$lint"
  lint=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manuals/$program.1" 2>&1 >/dev/null)
  [ -z "$lint" ] || fail "man --warnings -l $manuals/$program.1:"$'\n'"$lint"
  # The Japanese pages: mandoc's style notes count each Japanese character as
  # its 8-byte escape, so its warnings and worse are what counts there.
  lint=$(mandoc -T lint -W warning "$manuals/ja/$program.1" 2>&1 || true)
  [ -z "$lint" ] || fail "$manuals/ja/$program.1 has warnings:"$'\n'"$lint"
  lint=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manuals/ja/$program.1" 2>&1 >/dev/null)
  [ -z "$lint" ] || fail "man --warnings -l $manuals/ja/$program.1:"$'\n'"$lint"
done

cmake --build --preset package

# The install tree under a scratch prefix.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build-pkg --prefix "$stage/usr" --strip >/dev/null
expected="./bin/pagelens ./bin/pagelens-check ./share/doc/pagelens/changelog.gz ./share/doc/pagelens/copyright"
expected+=" ./share/man/ja/man1/pagelens-check.1.gz ./share/man/ja/man1/pagelens.1.gz"
expected+=" ./share/man/man1/pagelens-check.1.gz ./share/man/man1/pagelens.1.gz"
# Every shipped profile, as the source tree holds them.
expected+=$(for f in profiles/*.toml; do printf ' ./share/pagelens/profiles/%s' "${f##*/}"; done)
installed=$(cd "$stage/usr" && find . -type f | LC_ALL=C sort | xargs)
[ "$installed" = "$expected" ] || fail "install tree holds: $installed"
for program in "${programs[@]}"; do
  zcat "$stage/usr/share/man/man1/$program.1.gz" | cmp -s - "$manuals/$program.1" || fail "installed $program.1 differs"
  zcat "$stage/usr/share/man/ja/man1/$program.1.gz" | cmp -s - "$manuals/ja/$program.1" ||
    fail "installed ja/$program.1 differs"
  sections=$(readelf -SW "$stage/usr/bin/$program" | grep -oE '\.(symtab|comment|debug_[a-z]+)\b' | xargs || true)
  [ -z "$sections" ] || fail "installed $program is not stripped: $sections"
done

rm -f build-pkg/pagelens_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
debs=(build-pkg/pagelens_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no .deb"
[ "$(dpkg-deb -f "$deb" Package)" = pagelens ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

# Debian's checks: any error or warning fails; informational and pedantic tags are shown.
lintian_status=0
report=$(lintian -I --pedantic "$deb" 2>&1) || lintian_status=$?
report=$(grep -v 'running with root privileges is not recommended' <<< "$report" || true)
echo "lintian -I --pedantic $deb: ${report:-no tags}"
[ "$lintian_status" -le 1 ] || fail "lintian could not check the package (status $lintian_status)"
if grep -qE '^[EW]: ' <<< "$report"; then fail "lintian reports errors or warnings"; fi
# Control-flow protection needs a C library and start files built with it,
# which Debian 12 does not have; every other hardening feature must be there.
dpkg-deb -x "$deb" "$stage/deb"
for program in "${programs[@]}"; do
  hardening-check --nocfprotection "$stage/deb/usr/bin/$program" || fail "hardening-check fails the packaged $program"
done

# Files of the package's paths that are already there belong to an install this
# run must not overwrite (dpkg -i would, and dpkg -r would then delete them).
clash=()
while read -r path; do
  if [ -e "/$path" ]; then clash+=("/$path"); fi
done < <(cd "$stage/deb" && find . -type f | sed 's|^\./||')
if [ ${#clash[@]} -gt 0 ] && [ "$replace" = no ]; then
  fail "already present: ${clash[*]}; run with --replace-installed to overwrite and remove them"
fi

dpkg -i "$deb" >/dev/null
trap 'dpkg -r pagelens >/dev/null 2>&1 || true; rm -rf "$stage"' EXIT

# The package's own files, whatever else is installed (/usr/local/bin comes first on most PATHs).
owned=$(dpkg -L pagelens | while read -r path; do if [ -f "$path" ]; then echo "$path"; fi; done | LC_ALL=C sort | xargs)
[ "$owned" = "$(sed 's|\./|/usr/|g' <<< "$expected")" ] || fail "dpkg -L pagelens lists: $owned"
pagelens=/usr/bin/pagelens
for sample in samples/*.tif; do
  "$pagelens" /F "$sample" >/dev/null || fail "$pagelens /F $sample exited $?"
done
# The packaged binary gives the same bytes as the one built here.
"$pagelens" /S 'samples/*.tif' > "$stage/packaged.csv" || fail "$pagelens /S exited $?"
./build-pkg/pagelens /S 'samples/*.tif' > "$stage/built.csv"
cmp -s "$stage/packaged.csv" "$stage/built.csv" || fail "packaged binary reports differently"
[ "$(wc -l < "$stage/packaged.csv")" -gt 1 ] || fail "no summary rows"
usage_status=0
"$pagelens" 2> "$stage/usage" || usage_status=$?
[ "$usage_status" = 253 ] && grep -qFx "Pagelens  Version $version" "$stage/usage" ||
  fail "$pagelens alone exited $usage_status without the usage text"
# pagelens-check: a batch of the samples as JSON Lines, one object per file,
# the same bytes as the binary built here. Some samples are built with faults
# (status 1); status 2 would mean a file went unread.
check=/usr/bin/pagelens-check
find samples -name '*.tif' -print0 | LC_ALL=C sort -z > "$stage/samples.list"
check_status=0
"$check" -0 --files-from="$stage/samples.list" --json > "$stage/packaged.jsonl" || check_status=$?
[ "$check_status" -le 1 ] || fail "$check exited $check_status"
./build-pkg/pagelens-check -0 --files-from="$stage/samples.list" --json > "$stage/built.jsonl" || true
cmp -s "$stage/packaged.jsonl" "$stage/built.jsonl" || fail "packaged pagelens-check reports differently"
[ "$(wc -l < "$stage/packaged.jsonl")" = "$(ls samples/*.tif | wc -l)" ] || fail "not one JSON line per sample"
[ "$("$check" --version)" = "pagelens-check $version" ] || fail "$check --version"
# libtiff and the digest library are loaded when first needed, not linked:
# the package must depend on them by name, and the installed program find them.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libssl" <<< "$depends" || fail "the package does not depend on libcrypto's package"
grep -q "libtiff" <<< "$depends" || fail "the package does not depend on libtiff's package"
grep -q '"decode":{"decoded":[1-9]' "$stage/packaged.jsonl" || fail "the packaged pagelens-check decoded no image"
sample=$(ls samples/*.tif | head -1)
digest=$(sha256sum "$sample" | cut -d' ' -f1)
"$check" --hash=sha256 "$sample" > "$stage/digest.txt" || true
grep -q "sha256=$digest" "$stage/digest.txt" || fail "$check --hash=sha256 gives no digest"
for program in "${programs[@]}"; do
  page=$(man -M /usr/share/man -w "$program" 2>&1 || true)
  [ "$page" = "/usr/share/man/man1/$program.1.gz" ] || fail "man -w $program: $page"
  page=$(LANGUAGE= LC_ALL=ja_JP.UTF-8 MANPATH=/usr/share/man man -w "$program" 2>&1 || true)
  [ "$page" = "/usr/share/man/ja/man1/$program.1.gz" ] || fail "man -w $program in a Japanese locale: $page"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -M /usr/share/man pagelens 2>/dev/null | grep 'ファイルが見つかりません' >/dev/null ||
  fail "man pagelens does not show the Japanese texts"

dpkg -r pagelens >/dev/null
trap 'rm -rf "$stage"' EXIT
for path in $owned; do
  [ ! -e "$path" ] || fail "$path left behind"
done
[ "$(dpkg-query -W -f='${Status}' pagelens 2>/dev/null || true)" != "install ok installed" ] ||
  fail "dpkg still lists pagelens"
echo "package: $deb passes lintian, installs, runs, shows its manual pages and removes cleanly"

#!/usr/bin/env bash
# Builds the install tree and the Debian package in build-pkg/ and checks them on
# this machine: the manual page lints clean, `cmake --install` lays out
# bin/pagelens and share/man/man1/pagelens.1, the .deb installs with dpkg,
# pagelens runs on the samples, man finds its page, and dpkg -r removes it all.
# Needs root (dpkg -i); the package is removed again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
need=()
for pkg in dpkg-dev man-db groff-base; do dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg"); done
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

fail() { echo "package: $*" >&2; exit 1; }

# The manual page, with the UTF-8 preprocessor as man(1) runs it.
lint=$(groff -k -Tutf8 -ww -z -man man/pagelens.1 2>&1)
[ -z "$lint" ] || fail "man/pagelens.1 has warnings:"$'\n'"$lint"

cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DPAGELENS_TESTS=OFF >/dev/null
cmake --build build-pkg -j2 --target pagelens

# The install tree under a scratch prefix.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build-pkg --prefix "$stage/usr" >/dev/null
installed=$(cd "$stage/usr" && find . -type f | sort | tr '\n' ' ')
[ "$installed" = "./bin/pagelens ./share/man/man1/pagelens.1 " ] || fail "install tree holds: $installed"
cmp -s man/pagelens.1 "$stage/usr/share/man/man1/pagelens.1" || fail "installed manual page differs"

rm -f build-pkg/pagelens_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
debs=(build-pkg/pagelens_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no .deb"
[ "$(dpkg-deb -f "$deb" Package)" = pagelens ] || fail "wrong package name"

# A pagelens left installed by an earlier run would hide what this one does.
if dpkg -s pagelens >/dev/null 2>&1; then dpkg -r pagelens >/dev/null; fi
dpkg -i "$deb" >/dev/null
trap 'dpkg -r pagelens >/dev/null 2>&1 || true; rm -rf "$stage"' EXIT

[ "$(command -v pagelens)" = /usr/bin/pagelens ] || fail "pagelens is not /usr/bin/pagelens"
for sample in samples/*.tif; do
  pagelens /F "$sample" >/dev/null || fail "pagelens /F $sample exited $?"
done
# The packaged binary gives the same bytes as the one built here.
pagelens /S 'samples/*.tif' > "$stage/packaged.csv" || fail "pagelens /S exited $?"
./build-pkg/pagelens /S 'samples/*.tif' > "$stage/built.csv"
cmp -s "$stage/packaged.csv" "$stage/built.csv" || fail "packaged binary reports differently"
[ "$(wc -l < "$stage/packaged.csv")" -gt 1 ] || fail "no summary rows"
[ "$(man -w pagelens)" = /usr/share/man/man1/pagelens.1 ] || fail "man -w pagelens: $(man -w pagelens 2>&1)"
LC_ALL=C.UTF-8 MANWIDTH=80 man pagelens 2>/dev/null | grep 'ファイルが見つかりません' >/dev/null || fail "man pagelens does not show the Japanese texts"

dpkg -r pagelens >/dev/null
trap 'rm -rf "$stage"' EXIT
[ ! -e /usr/bin/pagelens ] || fail "/usr/bin/pagelens left behind"
[ ! -e /usr/share/man/man1/pagelens.1 ] || fail "manual page left behind"
[ -z "$(dpkg-query -W -f='${db:Status-Status}' pagelens 2>/dev/null | grep -v not-installed)" ] ||
  fail "dpkg still lists pagelens"
echo "package: $deb installs, runs, shows its manual page and removes cleanly"

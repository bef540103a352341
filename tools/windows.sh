#!/usr/bin/env bash
# Cross-builds pagelens.exe and its tests for 64-bit Windows in build-win/ with
# Debian's mingw-w64, and runs the tests under wine (Debian's wine64):
#   bash tools/windows.sh            build and run every test
#   bash tools/windows.sh package    also pack build-win/pagelens-VERSION-win64.zip, with
#                                    pagelens.exe and pagelens-check.exe, and run both from it
# pagelens-check.exe decodes with libtiff and its codecs, which
# tools/windows_codecs.sh builds from Debian's sources once and caches in
# build-win/codecs/. Installs what it needs with apt-get where missing. The
# wine prefix lives in build-win/wine, so the run touches nothing outside the
# work tree.
# The tests run in the Japanese locale, where wine's ANSI code page is 932 as on
# Japanese Windows, so that the test of Japanese file names runs; the script
# fails if that test is skipped or missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/need.sh
# libtiff's tools and Pillow write the decode tests' files at build time (the tests under wine have no writers).
need_packages --no-install-recommends cmake make g++-mingw-w64-x86-64-posix wine64 googletest groff-base locales \
  libtiff-tools python3-pil

stop() { echo "windows: $*" >&2; exit 1; }
wine=$(command -v /usr/lib/wine/wine64 || command -v wine64 || command -v wine) ||
  stop "no wine64 or wine found (looked in /usr/lib/wine and on the PATH), although the wine64 package is" \
       "installed; the tests run pagelens.exe under wine"
wineserver=$(command -v /usr/lib/wine/wineserver || command -v wineserver) ||
  stop "no wineserver found in /usr/lib/wine or on the PATH; wine needs it to run the tests"

# The Japanese locale, generated where it is missing.
need_utf8_locale ja_JP.UTF-8
export LANG=ja_JP.UTF-8
# pagelens-check takes its language from the locale variables where any is set,
# as gettext does; its tests expect English, so messages run in the C locale.
export LC_MESSAGES=C
unset LC_ALL LC_CTYPE

mkdir -p build-win
export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# One wine server for the whole run: every test is a process of its own, and a
# server started and stopped for each would cost seconds apiece. -k stops only
# the server of this prefix.
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
# Start the prefix (made on first use, which takes some seconds) and wine's
# own services now, away from CTest: a service started by a test would hold
# that test's output pipe open, and CTest would wait for it forever.
"$wine" wineboot </dev/null >/dev/null 2>&1 || true

# libtiff and its codecs, built once from Debian's sources (cached in build-win/codecs/).
codecs=$(bash tools/windows_codecs.sh)
cmake --preset windows -DPAGELENS_CODECS="$codecs" >/dev/null
cmake --build --preset windows
# Now and then wine fails to start a program at all: a test program then fails
# with none of GoogleTest's output, not even the "Running main() from" line that
# gtest_main prints before anything else, and a test whose tool could not be
# started says "CreateProcessA failed". Only such tests run once more, and the
# log says so; a test that started and failed otherwise fails the run at once.
status=0
ctest --preset windows ${CTEST_ARGS:-} 2>&1 | tee build-win/ctest.log || status=$?
if [ "$status" -ne 0 ]; then
  # CTest's record of the run: per test its name, its output, then "Test Passed." or not.
  unstarted=$(awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; started = 0 }
    /^Running main\(\) from / { started = 1 }
    /CreateProcessA failed/ { started = 0 }
    /^Test (Failed|Not Run)/ && !started { print name }
  ' build-win/Testing/Temporary/LastTest.log)
  failed=$(grep -cE '^Test (Failed|Not Run)' build-win/Testing/Temporary/LastTest.log || true)
  if [ -n "$unstarted" ] && [ "$(wc -l <<< "$unstarted")" -eq "$failed" ]; then
    echo "windows: wine did not start $failed test(s) or their tool; running them once more:" \
         $unstarted | tee -a build-win/ctest.log >&2
    status=0
    ctest --preset windows -R "^($(sed 's/\./\\./g' <<< "$unstarted" | paste -sd '|'))\$" 2>&1 |
      tee -a build-win/ctest.log || status=$?
  elif [ -n "$unstarted" ]; then
    echo "windows: wine did not start:" $unstarted "(not run again: other tests failed)" >&2
  fi
  [ "$status" -eq 0 ] || stop "tests failed; see build-win/ctest.log"
fi
# The Japanese names can only be checked with code page 932; a skip means the
# locale did not take, and counts as a failure here.
japanese=Windows.JapaneseNamesInTheAnsiCodePage
if [ -z "${CTEST_ARGS:-}" ] && ! grep -qE "Test +#[0-9]+: $japanese \.+ +Passed" build-win/ctest.log; then
  stop "$japanese did not run and pass (skipped for want of code page 932?); see build-win/ctest.log"
fi
# The decode tables must run: pagelens-check.exe decodes as the Linux build does.
for decoding in CheckDecode.DamageInLibtiffToolsFilesIsFoundWhereTiffinfoFails \
                CheckDecode.DamageInPillowFilesIsFoundWhereTiffinfoFails; do
  if [ -z "${CTEST_ARGS:-}" ] && ! grep -qE "Test +#[0-9]+: $decoding \.+ +Passed" build-win/ctest.log; then
    stop "$decoding did not run and pass (no decoder, or no fixtures written at build time?); see build-win/ctest.log"
  fi
done
# Where no locale variable is set, pagelens-check.exe speaks the language of the
# user's interface, which wine takes from LC_MESSAGES: once Japanese, once
# English, each run told which to expect.
if [ -z "${CTEST_ARGS:-}" ]; then
  interface=CheckLanguage.WindowsSpeaksTheLanguageOfTheUsersInterface
  for setting in ja:ja_JP.UTF-8 en:en_US.UTF-8; do
    PAGELENS_UI_LANGUAGE=${setting%%:*} LC_MESSAGES=${setting#*:} \
      ctest --preset windows -R "^${interface//./\\.}\$" 2>&1 | tee -a build-win/ctest.log > build-win/interface.log ||
      stop "$interface failed with the interface in ${setting%%:*}; see build-win/ctest.log"
    grep -qE "Test +#[0-9]+: $interface \.+ +Passed" build-win/interface.log ||
      stop "$interface did not run and pass with the interface in ${setting%%:*}; see build-win/ctest.log"
  done
fi
if [ "${1:-}" = package ]; then
  rm -f build-win/pagelens-*.zip
  (cd build-win && cpack -G ZIP >/dev/null)
  zips=(build-win/pagelens-*.zip)
  zip=${zips[0]}
  [ -f "$zip" ] || stop "cpack made no zip"
  # The zip's programs run under wine from the unpacked folder, as a user
  # would start them: both give the same bytes as the builds tested above.
  unpacked=build-win/zip-check
  rm -rf "$unpacked"
  cmake -E make_directory "$unpacked"
  (cd "$unpacked" && cmake -E tar xf "../$(basename "$zip")")
  folder=$unpacked/$(basename "$zip" .zip)
  for file in pagelens.exe pagelens.txt pagelens.ja.txt pagelens-check.exe pagelens-check.txt \
              pagelens-check.ja.txt LICENSE README.txt THIRD-PARTY.txt; do
    [ -f "$folder/$file" ] || stop "$file is not in $zip"
  done
  "$wine" "$folder/pagelens.exe" /S 'samples\*.tif' > "$unpacked/zip.csv" </dev/null 2>/dev/null || true
  "$wine" build-win/pagelens.exe /S 'samples\*.tif' > "$unpacked/built.csv" </dev/null 2>/dev/null || true
  [ -s "$unpacked/zip.csv" ] && cmp -s "$unpacked/zip.csv" "$unpacked/built.csv" ||
    stop "pagelens.exe from the zip reports differently on the samples"
  "$wine" "$folder/pagelens-check.exe" --json 'samples/*.tif' > "$unpacked/zip.jsonl" </dev/null 2>/dev/null || true
  "$wine" build-win/pagelens-check.exe --json 'samples/*.tif' > "$unpacked/built.jsonl" </dev/null 2>/dev/null || true
  [ "$(wc -l < "$unpacked/zip.jsonl")" = "$(ls samples/*.tif | wc -l)" ] &&
    cmp -s "$unpacked/zip.jsonl" "$unpacked/built.jsonl" ||
    stop "pagelens-check.exe from the zip does not give one same JSON line per sample"
  rm -rf "$unpacked"
  echo "$zip"
fi

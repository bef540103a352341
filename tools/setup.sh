#!/usr/bin/env bash
# Installs what building and testing need, where a fresh Debian machine lacks it,
# with apt-get (through sudo when not run as root).
#   bash tools/setup.sh          what building and the whole test suite need
#   bash tools/setup.sh build    what building needs (tools/demo.sh)
# The tests compare the checker with TIFF writers and readers (libtiff's tools,
# ImageMagick, Pillow, tifffile, GDAL), read its JSON with jq and lint the
# manual pages with mandoc; they parse the HTML report with html5lib and xmllint
# and draw it in headless chromium, read back with PIL, all with Debian's python3.
set -euo pipefail
source "$(dirname "$0")/need.sh"
build=(cmake g++ make libgtest-dev libtomlplusplus-dev nlohmann-json3-dev libssl-dev libtiff-dev)
tests=(libtiff-tools python3-html5lib libxml2-utils python3-pil chromium jq python3-tifffile imagemagick
  gdal-bin python3-gdal mandoc checkit-tiff parallel)
case "${1:-all}" in
  build) need_packages "${build[@]}" ;;
  all) need_packages "${build[@]}" "${tests[@]}" ;;
  *) echo "usage: tools/setup.sh [build]" >&2; exit 2 ;;
esac

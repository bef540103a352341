#!/usr/bin/env bash
# Installs what building and testing need, where a fresh Debian machine lacks it.
# The HTML report's tests parse pages with html5lib and xmllint, and draw one in
# headless chromium, read back with PIL, all with Debian's python3.
set -euo pipefail
source "$(dirname "$0")/need.sh"
need_packages cmake g++ make libgtest-dev libtiff-tools python3-html5lib libxml2-utils python3-pil chromium \
  jq python3-tifffile imagemagick libtomlplusplus-dev \
  gdal-bin python3-gdal

#!/usr/bin/env bash
# Installs what building and testing need, where a fresh Debian machine lacks it.
set -euo pipefail
source "$(dirname "$0")/need.sh"
need_packages cmake g++ make libgtest-dev libtiff-tools

#!/usr/bin/env bash
# Installs what building and testing need, where a fresh Debian machine lacks it.
set -euo pipefail
need=()
for pkg in cmake g++ make libgtest-dev libtiff-tools; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

# Sourced by the build, test, package and bench scripts. Builds and test runs
# take as many jobs as the machine has cores, or PAGELENS_JOBS; CMake and CTest
# read these two variables themselves, so no script passes -j.
export CMAKE_BUILD_PARALLEL_LEVEL=${PAGELENS_JOBS:-$(nproc)}
export CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL

# need_packages installs Debian packages that are missing, need_utf8_locale
# generates a locale. A package counts as present only when dpkg-query gives
# "install ok installed"; one removed but kept in the config-files state (which
# `dpkg -s` still reports) is installed again.
#   need_packages [--no-install-recommends] PACKAGE...
need_packages() {
  local options=() missing=() pkg
  if [ "${1:-}" = --no-install-recommends ]; then options+=("$1"); shift; fi
  for pkg in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = "install ok installed" ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
}

# Generates a UTF-8 locale (such as ja_JP.UTF-8) where it is missing, with
# Debian's locales package; this writes /etc/locale.gen.
#   need_utf8_locale ja_JP.UTF-8
need_utf8_locale() {
  local name=$1 pattern
  pattern="$(sed 's/\./\\./; s/UTF-8$/utf-\\?8/' <<< "$name")"
  locale -a 2>/dev/null | grep -qix "$pattern" && return 0
  need_packages --no-install-recommends locales
  [ ! -f /etc/locale.gen ] || sed -i "s/^# *\($name UTF-8\)\$/\1/" /etc/locale.gen
  grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null || echo "$name UTF-8" >> /etc/locale.gen
  locale-gen --keep-existing >/dev/null
}

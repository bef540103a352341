# Sourced by the build, test, package and bench scripts. Builds and test runs
# take as many jobs as the machine has cores, or PAGELENS_JOBS; CMake and CTest
# read these two variables themselves, so no script passes -j.
export CMAKE_BUILD_PARALLEL_LEVEL=${PAGELENS_JOBS:-$(nproc)}
export CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL

# Runs a command as root: as it is when this is root, else through sudo. With
# neither, the script stops and says what needed root and what to run as root
# instead.
#   as_root "WHAT NEEDS ROOT" "WHAT TO RUN AS ROOT INSTEAD" COMMAND...
as_root() {
  local why=$1 instead=$2
  shift 2
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "${0##*/}: $why needs root, and sudo is not installed. Run this as root," \
         "or install sudo, or run as root first: $instead" >&2
    exit 1
  fi
}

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
  local why="installing ${missing[*]}" instead="apt-get install ${options[*]:+${options[*]} }${missing[*]}"
  as_root "$why" "$instead" apt-get update -qq
  as_root "$why" "$instead" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}" \
    >/dev/null
}

# Generates a UTF-8 locale (such as ja_JP.UTF-8) where it is missing, with
# Debian's locales package; this writes /etc/locale.gen.
#   need_utf8_locale ja_JP.UTF-8
need_utf8_locale() {
  local name=$1 pattern
  pattern="$(sed 's/\./\\./; s/UTF-8$/utf-\\?8/' <<< "$name")"
  locale -a 2>/dev/null | grep -qix "$pattern" && return 0
  need_packages --no-install-recommends locales
  local why="generating the locale $name" instead="echo '$name UTF-8' >> /etc/locale.gen; locale-gen"
  [ ! -f /etc/locale.gen ] || as_root "$why" "$instead" sed -i "s/^# *\($name UTF-8\)\$/\1/" /etc/locale.gen
  grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null ||
    echo "$name UTF-8" | as_root "$why" "$instead" tee -a /etc/locale.gen >/dev/null
  as_root "$why" "$instead" locale-gen --keep-existing >/dev/null
}

# The version of the project, as CMakeLists.txt's project() gives it: the one
# place it is written.
project_version() {
  sed -n 's/^project(pagelens VERSION \([0-9.]*\) .*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

# Each skipped test of a CTest log with the reason GoogleTest gave for it, which
# CTest's own summary leaves out.
#   print_skip_reasons BUILD/Testing/Temporary/LastTest.log
print_skip_reasons() {
  [ -f "$1" ] || return 0
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); reason = ""; inside = 0; next }
    /: Skipped$/ { inside = 1; next }
    /^\[  SKIPPED \] / && inside {
      if (!shown++) print "Skipped, and why:"
      print "  " name ": " (reason == "" ? "(no reason given)" : reason)
      inside = 0; next
    }
    inside { reason = reason == "" ? $0 : reason " " $0 }
  ' "$1"
}

# Sourced by the build, test and package scripts: installs Debian packages that
# are missing. A package counts as present only when dpkg-query gives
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

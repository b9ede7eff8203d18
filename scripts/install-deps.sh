#!/usr/bin/env bash
# Installs the Debian packages the build, the server and the tests need.
# Idempotent: when every package is already there it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libpoco-dev libsqlite3-dev libpq-dev libcairo2-dev libpango1.0-dev libqrencode-dev
  libldap-dev slapd ldap-utils poppler-utils zbar-tools chromium chromium-driver
  fonts-hosny-amiri fonts-liberation2 fonts-dejavu-core
  libsodium-dev libbenchmark-dev libgtest-dev libgmock-dev libicu-dev libboost-dev
  postgresql-15 postgresql-client-15 sqlite3 python3 clang-format black shfmt nginx
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # No system LDAP database with a generated admin password: the tests start their own slapd.
  echo 'slapd slapd/no_configuration boolean true' | $SUDO debconf-set-selections
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node.js and npm (for the browser tests) come with the machine; Debian's npm package conflicts with them.
command -v npm >/dev/null || $SUDO apt-get install -y -qq --no-install-recommends nodejs npm

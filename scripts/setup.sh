#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Aulavera.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/programs.sh

# Libraries and services; the packages of the programs that scripts call
# come from programs.sh.
PACKAGES=(
  build-essential git ca-certificates
  libwebkit2gtk-4.1-dev xauth
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav gstreamer1.0-gl
  libgl1-mesa-dri libsoup-3.0-dev libcurl4-openssl-dev nlohmann-json3-dev libbrotli-dev libsqlite3-dev
  libgtest-dev libsecret-1-dev dbus
  # The accessibility tree (AT-SPI) and a session bus for the accessibility checks.
  at-spi2-core python3-gi gir1.2-atspi-2.0 dbus-x11
  # Spanish hyphenation patterns: WebKitGTK hyphenates (the glossary) only with a dictionary.
  hyphen-es
)
for entry in "${AUL_PROGRAMS[@]}"; do
  IFS='|' read -r _ package _ <<<"$entry"
  [[ " ${PACKAGES[*]} " == *" $package "* ]] || PACKAGES+=("$package")
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A newer Node from elsewhere serves as well as Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<< "${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  # No sync after every unpacked file: a fresh machine takes a few hundred
  # packages, and only a power cut during the install would need the syncs.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
fi

if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi

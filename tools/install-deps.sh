#!/usr/bin/env bash
# Installs every Debian 12 package Tarnwick needs to build, run, test and benchmark.
# Idempotent: packages already present are left alone and apt is not consulted.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  qt6-httpserver-dev qt6-websockets-dev
  libqt6sql6-sqlite libgl-dev
  libfreexl-dev libphonenumber-dev libxlsxwriter-dev libzip-dev
  libbenchmark-dev libcurl4-openssl-dev
  python3-xlwt python3-xlrd python3-openpyxl python3-xlsxwriter gnumeric libreoffice-calc-nogui
  xvfb xauth curl fonts-dejavu-core
  clang libclang-rt-14-dev  # tools/fuzz.sh
  qt6-tools-dev qt6-l10n-tools
  desktop-file-utils appstream dpkg-dev file librsvg2-bin lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null

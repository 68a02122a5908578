#!/usr/bin/env bash
# Installs the Debian 12 packages Tarnwick needs.
#   bash tools/install-deps.sh          what building and running the programs needs (tools/run.sh)
#   bash tools/install-deps.sh --test   that, and the tools of the test suite, the workbook corpus, fuzzing,
#                                       the benchmarks and the maintainer scripts (tools/test.sh)
# Idempotent: packages already present are left alone and apt is not consulted. Runs as root or
# through sudo, without standard input.
set -euo pipefail

# Building: the compiler and build tools, Qt 6 (Widgets, Network, SQL; Linguist for the translations),
# and the libraries the programs link. Running: the Qt window plug-ins, the SQLite driver of the send
# journal and the gateway, and a font.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools libgl-dev
  libfreexl-dev libphonenumber-dev libzip-dev libcurl4-openssl-dev
  qt6-qpa-plugins libqt6sql6-sqlite fonts-dejavu-core
)

# Testing: the test workbooks (libxlsxwriter, the Python writers and readers, gnumeric and
# LibreOffice for the producer corpus), the install and package checks, the format check, the fuzz
# targets (clang with libFuzzer), curl for the sending benchmark's baseline, and the maintainer
# scripts (Xvfb for the screenshot, rsvg-convert for the icons).
TEST_PACKAGES=(
  git clang-format
  libxlsxwriter-dev python3-xlwt python3-xlrd python3-openpyxl python3-xlsxwriter
  gnumeric libreoffice-calc-nogui
  desktop-file-utils appstream dpkg-dev file man-db
  clang libclang-rt-14-dev
  curl xvfb xauth librsvg2-bin
)

packages=("${RUN_PACKAGES[@]}")
for arg in "$@"; do
  case "$arg" in
    --test) packages+=("${TEST_PACKAGES[@]}") ;;
    *)
      echo "usage: bash tools/install-deps.sh [--test]" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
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
$SUDO apt-get update -q </dev/null
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null

#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake make
  qt6-base-dev libqt6printsupport6 qt6-translations-l10n
  fonts-ipafont-gothic fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev valgrind
)

# The benchmark's X client (window map and damage, synthetic input) and the reference tree
# lister, for `make bench` only.
if [ "${1:-}" = bench ]; then
  packages+=(libx11-dev libxdamage-dev libxtst-dev tree)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with; only those missing.
# Without root it prints the exact apt-get line to run and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-ipaexfont-gothic
  libchipmunk-dev libsqlcipher-dev libssl-dev picojson-dev libpugixml-dev zlib1g-dev
  libboost-dev libcurl4-openssl-dev libjpeg62-turbo-dev libcairo2-dev libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test, but only
# those that are missing. Safe to run again; does nothing when all are present.
# `deps.sh fuzz` adds the optional clang (libFuzzer) that scripts/fuzz.sh needs.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libbullet-dev libopenal-dev
  libfreetype-dev libglm-dev libpugixml-dev nlohmann-json3-dev libicu-dev
  libstb-dev libspdlog-dev libfmt-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-zenhei
  xvfb xauth mono-runtime mono-mcs python3
  xdotool imagemagick  # tools/windowcheck: input events and window screenshots
)
if [[ "${1:-}" == "fuzz" ]]; then PACKAGES+=(clang); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

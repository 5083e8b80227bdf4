#!/usr/bin/env bash
# Installs every build and run dependency from Debian's packages, and the
# packages named as arguments with them.
set -euo pipefail
pkgs=(build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev libespeak-ng-dev espeak-ng-data
  libode-dev  # the native peer of bench/run-peers.sh
  libglm-dev libstb-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libgtest-dev googletest libbenchmark-dev
  fonts-noto-cjk xvfb xauth
  xclip  # reads the X clipboard back in the window test (tests/xvfb)
  clang libclang-rt-dev  # clang and its libFuzzer runtime: the fuzz targets (bench/fuzz.sh)
  "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

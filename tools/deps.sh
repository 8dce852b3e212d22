#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says exactly how to when we are not root.
set -euo pipefail
packages=(
  cmake make g++ pkgconf ccache
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libxxhash-dev
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  appstream desktop-file-utils dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}"
  exit 1
fi

#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs to build, run and test, when any is missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

TARNWICK_PACKAGES=(
  g++ cmake make pkg-config qt6-base-dev libxcb1-dev libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic xvfb xauth openbox xdotool wmctrl x11-utils imagemagick xcompmgr xclip
  clang libclang-rt-14-dev desktop-file-utils x11-xserver-utils python3-gi
)

tarnwick_install_missing() {
  local missing=()
  for p in "${TARNWICK_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds into build/ (or $1) with any further CMake arguments.
tarnwick_build() {
  local dir="${1:-build}"
  shift || true
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# Builds just the viewer and its sample folder build/sample, which ./run.sh starts it on.
tarnwick_build_viewer() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target tarnwick sample_folder
}

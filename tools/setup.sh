#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs, when any is missing, and builds it.
# Sourced by run.sh (the running list), test.sh (both lists) and bench.sh (all three).
set -euo pipefail

# Building and running the viewer (qt6-wayland for Wayland sessions without XWayland; Qt's
# Linguist tools, which compile the interface's translations into the program, and Qt's own
# translations, its menus and buttons in the interface's language).
TARNWICK_RUN_PACKAGES=(
  g++ cmake make pkg-config qt6-base-dev libxcb1-dev fonts-ipafont-gothic qt6-wayland
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
# The tests besides: GoogleTest, the benchmarks built with them, the fuzz compiler, the X server,
# window manager and X tools the end-to-end and install tests drive the program with (and
# python3-xlib, with which they ask the window manager whether it still answers), headless
# mutter and KWin with XWayland, the session bus and the screen reader interface for the Wayland
# suites, the screen reader Orca speaking through speech-dispatcher and espeak-ng, and for the
# core's tests on Windows the MinGW-w64 compiler, Wine, GoogleTest's sources and the locale
# sources (a Japanese code page under Wine).
TARNWICK_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils xclip desktop-file-utils python3-gi
  python3-xlib dbus dbus-daemon at-spi2-core python3-pyatspi gir1.2-glib-2.0 mutter xwayland
  libgl1-mesa-dri
  kwin-wayland orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins
  espeak-ng
  g++-mingw-w64-x86-64-posix wine wine64 googletest locales
)
# tools/windows/build.sh's suite under Wine: Wine, the X server, window manager and X tools, the
# locale sources (a Japanese code page) and the Japanese font Wine takes from the system.
TARNWICK_WINDOWS_TEST_PACKAGES=(
  wine wine64 xvfb openbox xdotool wmctrl x11-utils x11-apps python3 python3-xlib locales
  fonts-ipafont-gothic
)
# ./bench.sh besides: timing, the plot and the report.
TARNWICK_BENCH_PACKAGES=(time gnuplot-nox python3)

# tarnwick_install_missing <package...>: installs those of the packages that are missing.
tarnwick_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds into build/ (or $1), tests included, with any further CMake arguments;
# the tests are told how many cores this process may use (nproc: taskset narrows it).
tarnwick_build() {
  local dir="${1:-build}"
  shift || true
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DTARNWICK_TEST_CORES="$(nproc)" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# Builds just the viewer and its sample folder build/sample, which ./run.sh starts it on; without
# the tests, which need GoogleTest.
tarnwick_build_viewer() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build build -j "$(nproc)" --target tarnwick sample_folder
}

#!/usr/bin/env bash
# Sets everything up and starts the Tarnwick viewer build/tarnwick, which reads the bundled sample
# from build/sample while no table lies beside it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tarnwick_install_missing "${TARNWICK_RUN_PACKAGES[@]}"
tarnwick_build_viewer
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tarnwick: no display available (DISPLAY is not set); start it from a desktop session" >&2
  exit 1
fi
exec build/tarnwick

#!/usr/bin/env bash
# Sets everything up and starts the Tarnwick viewer on the bundled sample data, from its own
# folder build/sample-run (the program reads its data from its own folder).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tarnwick_install_missing "${TARNWICK_RUN_PACKAGES[@]}"
tarnwick_build_viewer
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tarnwick: no display available (DISPLAY is not set); start it from a desktop session" >&2
  exit 1
fi
exec build/sample-run/tarnwick

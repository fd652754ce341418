#!/usr/bin/env bash
# Sets everything up, builds and runs every test of Tarnwick.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tarnwick_install_missing
tarnwick_build build
ctest --test-dir build --output-on-failure -j "$(nproc)"

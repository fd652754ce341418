#!/usr/bin/env bash
# Renders the application icon's PNG sizes for the hicolor theme from its SVG. The PNGs are
# committed, so building needs no SVG renderer; run this after changing the SVG
# (rsvg-convert comes with the Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../dist/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/tarnwick.svg -o "${size}x${size}/apps/tarnwick.png"
done
# Windows' icon file, which the executable carries as its resource.
python3 ../../../tools/windows/make_ico.py ../../windows/tarnwick.ico \
  16x16/apps/tarnwick.png 24x24/apps/tarnwick.png 32x32/apps/tarnwick.png \
  48x48/apps/tarnwick.png 64x64/apps/tarnwick.png 256x256/apps/tarnwick.png

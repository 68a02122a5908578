#!/usr/bin/env bash
# Renders the program's SVG icon into the PNG sizes of the hicolor icon theme
# (resources/icons/hicolor/) and the window icon compiled into the program.
# Needs rsvg-convert (librsvg2-bin). Run it after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
id=org.tarnwick.Tarnwick
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
done

#!/usr/bin/env bash
# Renders the program's icon at the sizes of the desktop's icon theme from its one drawing,
# packaging/miltena-print.svg, into packaging/icons/; run after the drawing changes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh package
mkdir -p packaging/icons
for size in 16 22 24 32 48 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "packaging/icons/miltena-print-$size.png" \
    packaging/miltena-print.svg
done

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes of the hicolor theme from the two SVG program icons (needs rsvg-convert,
# Debian librsvg2-bin). The PNGs are kept in the repository so that building needs no renderer;
# run this after changing an icon.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    dir=hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" quentaro.svg -o "$dir/org.quentaro.Quentaro.png"
    rsvg-convert -w "$size" -h "$size" ../ravemo32-lock.svg -o "$dir/org.quentaro.Ravemo32.png"
done

#!/bin/sh
# Draws the program's icon with ImageMagick: a calendar leaf on the maker's navy, its
# page showing day 12 under a red band, with a yellow clock face at its corner. Drawn once
# at 256 pixels and reduced to every hicolor size; the PNGs are written beside this script
# (hicolor/NxN/apps/example.holven.vedivir.png, named by the program's
# desktop id) and committed, so the build needs no ImageMagick.
set -eu
cd "$(dirname "$0")"

master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT

convert -size 256x256 xc:none \
    -fill '#000080' -draw 'roundrectangle 8,8 247,247 40,40' \
    -fill white -draw 'roundrectangle 40,52 216,220 18,18' \
    -fill '#c00000' -draw 'roundrectangle 40,52 216,104 18,18' -draw 'rectangle 40,84 216,104' \
    -fill '#d8d8d8' -draw 'roundrectangle 72,36 88,72 6,6' -draw 'roundrectangle 168,36 184,72 6,6' \
    -fill '#000080' -font DejaVu-Sans-Bold -pointsize 104 -gravity center \
    -annotate +0+30 '12' \
    -gravity northwest \
    -fill '#ffd800' -stroke '#000080' -strokewidth 8 -draw 'circle 192,192 192,148' \
    -stroke '#000080' -strokewidth 10 -draw 'line 192,192 192,162' -draw 'line 192,192 214,200' \
    "$master"

for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    convert "$master" -filter Lanczos -resize "${size}x${size}" -strip \
        "PNG32:hicolor/${size}x${size}/apps/example.holven.vedivir.png"
done

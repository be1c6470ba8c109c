#!/bin/sh
# Draws the program's three bitmaps with ImageMagick. Run from any folder; the .BMP files
# are written beside this script and committed, so the build needs no ImageMagick.
set -eu
cd "$(dirname "$0")"

# VOK_NEW.BMP, 28 x 11: a yellow badge with a red border and the word NEW!.
convert -size 28x11 xc:'#ffff00' \
    -fill none -stroke '#c00000' -draw 'rectangle 0,0 27,10' \
    -stroke none -fill '#c00000' -font DejaVu-Sans-Bold -pointsize 8 \
    -gravity center -annotate +0+0 'NEW!' \
    -type truecolor BMP3:VOK_NEW.BMP

# VOK_CONS.BMP, 59 x 52: a road-works warning sign, a red-rimmed yellow triangle with a
# worker digging beside a heap.
convert -size 59x52 xc:white \
    -fill '#d00000' -stroke none -draw 'polygon 29,1 58,50 0,50' \
    -fill '#ffd800' -draw 'polygon 29,10 50,46 8,46' \
    -fill black -draw 'circle 26,21 26,24' \
    -stroke black -strokewidth 3 -draw 'line 26,25 30,34' \
    -strokewidth 2 -draw 'line 30,34 25,43' -draw 'line 30,34 34,43' \
    -draw 'line 27,28 20,31' -draw 'line 20,31 16,44' \
    -stroke none -fill black -draw 'polygon 33,45 38,38 44,45' \
    -type truecolor BMP3:VOK_CONS.BMP

# HOLVEN.BMP, 260 x 106: the maker's logo, a blue disc with an H beside the name.
convert -size 260x106 xc:white \
    -fill '#000080' -draw 'circle 50,53 50,10' \
    -fill '#ffd800' -draw 'circle 50,53 50,20' \
    -fill '#000080' -font DejaVu-Sans-Bold -pointsize 46 -gravity northwest \
    -annotate +33+22 'H' \
    -font DejaVu-Serif-Bold -pointsize 40 -annotate +100+14 'Holven' \
    -fill '#c00000' -font DejaVu-Sans -pointsize 16 -annotate +102+62 'Software Company' \
    -fill '#000080' -draw 'rectangle 100,86 252,89' \
    -type truecolor BMP3:HOLVEN.BMP

#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick: the 64×64 icon (also the header logo) and the two
# 1536×2730 advertisement pictures. The results are committed; run this only to change them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# Icon: a blue rounded tile with a white page and a folded corner.
convert -size 64x64 xc:none \
  -fill '#409CFF' -draw 'roundrectangle 2,2 61,61 12,12' \
  -fill white -draw 'polygon 18,12 38,12 48,22 48,52 18,52' \
  -fill '#BFDDFF' -draw 'polygon 38,12 38,22 48,22' \
  -fill '#409CFF' -draw 'rectangle 23,30 43,32' -draw 'rectangle 23,37 43,39' -draw 'rectangle 23,44 36,46' \
  -strip PNG32:icon.png

ad() {  # name, top colour, bottom colour, headline, line
  convert -size 1536x2730 "gradient:$2-$3" \
    -fill 'rgba(255,255,255,0.10)' -draw 'circle 1200,500 1200,950' -draw 'circle 300,2200 300,2650' \
    -font "$font" -fill white -gravity north -pointsize 150 -annotate +0+700 "$4" \
    -pointsize 72 -annotate +0+950 "$5" \
    -fill 'rgba(255,255,255,0.85)' -draw 'roundrectangle 418,2250 1118,2430 90,90' \
    -fill "$2" -pointsize 80 -annotate +0+2290 'kestrune.example' \
    -strip -quality 82 -sampling-factor 4:2:0 "$1"
}
ad ad_primary.jpg '#1B3A6B' '#409CFF' 'KESTRUNE' 'Document tools that respect you'
ad ad_secondary.jpg '#0F5132' '#2ED573' 'DOVRELLE' 'Know what your files say'

#!/usr/bin/env bash
# Draws the game's logo (content/textures/NovaCircuitLogo.png) with ImageMagick:
# a glowing wordmark over a ring of light. Run from anywhere; needs imagemagick
# and fonts-dejavu-core. The committed PNG is what this script writes.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/content/textures/NovaCircuitLogo.png"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
W=1024 H=512
# The ring: an ellipse stroke, blurred twice for the glow.
convert -size ${W}x${H} xc:none -fill none -stroke '#19d3ff' -strokewidth 10 \
  -draw "ellipse 512,256 430,150 0,360" "$tmp/ring.png"
convert "$tmp/ring.png" \( +clone -blur 0x18 \) -compose screen -composite "$tmp/ringglow.png"
# The wordmark with an orange glow behind it.
convert -size ${W}x${H} xc:none -font "$font" -pointsize 120 -gravity center \
  -fill '#ff8400' -annotate +0-20 'NOVA' -blur 0x14 "$tmp/glow1.png"
convert -size ${W}x${H} xc:none -font "$font" -pointsize 120 -gravity center \
  -fill white -stroke '#ffd27a' -strokewidth 2 -annotate +0-20 'NOVA' "$tmp/word1.png"
convert -size ${W}x${H} xc:none -font "$font" -pointsize 64 -gravity center \
  -fill '#19d3ff' -annotate +0+85 'C I R C U I T' -blur 0x8 "$tmp/glow2.png"
convert -size ${W}x${H} xc:none -font "$font" -pointsize 64 -gravity center \
  -fill '#e8fbff' -annotate +0+85 'C I R C U I T' "$tmp/word2.png"
convert "$tmp/ringglow.png" "$tmp/glow1.png" -compose screen -composite \
  "$tmp/word1.png" -compose over -composite "$tmp/glow2.png" -compose screen -composite \
  "$tmp/word2.png" -compose over -composite -strip "$out"
echo "wrote $out"

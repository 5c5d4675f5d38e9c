#!/usr/bin/env bash
# Draws the start-up screen's backdrop (content/textures/StartUpBackground.png):
# a deep-space nebula with stars and a glowing horizon band. Seeded, so the same
# picture comes out every time. Needs imagemagick.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/content/textures/StartUpBackground.png"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
W=1280 H=720
convert -seed 11 -size ${W}x${H} plasma:'#2a0a4a-#020614' -blur 0x30 -channel G -evaluate multiply 0.35 +channel -modulate 55,130 "$tmp/nebula.png"
convert -size ${W}x${H} gradient:'#00000000-#0b3d5c' -alpha set "$tmp/horizon.png"
convert -seed 5 -size ${W}x${H} xc:black +noise Random -channel G -separate +channel \
  -threshold 99.8% -morphology Dilate Disk:0.8 -blur 0x0.6 "$tmp/stars.png"
convert "$tmp/nebula.png" "$tmp/horizon.png" -compose screen -composite \
  "$tmp/stars.png" -compose screen -composite -strip "$out"
echo "wrote $out"

#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. With a display the
# game opens its window. Without one it plays the first race by itself
# offscreen (through the end screens back to the menu), prints the results and
# says where the screenshots went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
BIN=build/app/novacircuit
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$BIN" "$@"
fi
SHOTS=${SCREENSHOT_DIR:-$PWD/build/screenshots}
mkdir -p "$SHOTS"
echo "No display found: the autoplay bot races level 1 offscreen."
"$BIN" --race 0:0 --autoplay --quit-after-race --offscreen --fixed-frame-time 0.0333 --seconds 400 \
  --screenshot-dir "$SHOTS" --screenshot-every 5 --data-dir "$PWD/build/play-data" \
  --report "$PWD/build/race-report.json" "$@"
echo "Screenshots of the race are in $SHOTS; the full report is build/race-report.json"

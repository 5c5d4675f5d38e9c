#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. With a display the
# game opens its window; without one it runs offscreen by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
BIN=build/app/novacircuit
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running offscreen."
  exec "$BIN" --offscreen "$@"
fi
exec "$BIN" "$@"

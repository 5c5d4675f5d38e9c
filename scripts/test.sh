#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (bench excluded).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" -LE bench "$@"

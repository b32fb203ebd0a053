#!/usr/bin/env bash
# Installs missing packages, builds, and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
exec "$BUILD_DIR/tidewick" "$@"

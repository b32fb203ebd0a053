#!/usr/bin/env bash
# Installs missing packages, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
JOBS="$(nproc 2>/dev/null || echo 2)"
# TW_CTEST_EXCLUDE_LABELS (a ctest label regex, e.g. "script|kill") leaves those tests out.
EXCLUDE=()
if [ -n "${TW_CTEST_EXCLUDE_LABELS:-}" ]; then EXCLUDE=(-LE "$TW_CTEST_EXCLUDE_LABELS"); fi
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300 "${EXCLUDE[@]}"

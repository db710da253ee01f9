#!/usr/bin/env bash
# Builds and runs every test. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${KX_BUILD_DIR:-$root/build}"
# Tests run headless; the web engine needs these in a container without a GPU.
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox"
cd "$build"
ctest --output-on-failure -j "${KX_JOBS:-$(nproc)}" --timeout 900

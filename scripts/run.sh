#!/usr/bin/env bash
# Builds and starts Kexora6.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${KX_BUILD_DIR:-$root/build}"
exec "$build/bin/Kexora6" "$@"

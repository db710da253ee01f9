#!/usr/bin/env bash
# Builds the two programs (not the tests: scripts/test.sh builds those) and starts Kexora6.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" kx_programs
build="${KX_BUILD_DIR:-$root/build}"
# The web engine's sandbox refuses to start for root; the pages are the program's own, so as
# root it runs without it (say so) rather than ending at the first board.
if [ "$(id -u)" = 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
  echo "run.sh: running as root, the web engine's sandbox is off" >&2
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$build/bin/Kexora6" "$@"

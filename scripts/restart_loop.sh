#!/usr/bin/env bash
# restart_loop.sh [STARTS] [SEED]: a watchdog's restart loop on the real Kexora6 (figures, not a
# test): STARTS starts (default 30) in one program folder on an X server of its own, each killed
# with SIGKILL at a random moment once up, with one damage of its files between two starts (a
# missing, no-file or held kx6.db, a lock or settings file that is no file, a flipped key of the
# saved match, or none), drawn from SEED (default: the time). Prints each start's time to the
# board and to the phone; stops at the first start that does not come up.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
[ -x "$build/bin/Kexora6" ] || bash "$root/scripts/build.sh" kx_programs
. "$root/scripts/xvfb.sh"
start_xvfb
work="$(mktemp -d)"
trap 'kill "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT
python3 "$root/scripts/restart_loop.py" "$build" "$work" "${1:-30}" "${2:-$(date +%s)}"

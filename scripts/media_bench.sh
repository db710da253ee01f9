#!/usr/bin/env bash
# Media window measurements under an Xvfb of its own (a free display): PlayMedia-to-first-frame latency of a 1080p clip,
# and the CPU of the whole process tree over 30 s playing a 1080p H.264 clip on the media window,
# next to the mpv command-line player playing the same clip with the same video output.
# Usage: scripts/media_bench.sh [seconds]   (needs a build in build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
secs="${1:-30}"
vo="${KX_MPV_VO:-x11}"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
# The command-line player is needed only here.
command -v mpv >/dev/null || DEBIAN_FRONTEND=noninteractive ${SUDO:-} apt-get install -y -qq --no-install-recommends mpv >/dev/null
command -v Xvfb >/dev/null || DEBIAN_FRONTEND=noninteractive ${SUDO:-} apt-get install -y -qq --no-install-recommends xvfb >/dev/null
work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb KX_MPV_VO="$vo" KX_MPV_AO=null KX_BUILD_BIN="$build/bin"
clip="$work/clip1080.mp4"
ffmpeg -v error -y -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$((secs + 10))" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -b:v 8M "$clip"

# CPU seconds (user + system) of a process and all its descendants, alive or reaped.
cpu_tree() {
  python3 - "$1" <<'PY'
import os, sys
root = int(sys.argv[1]); hz = os.sysconf('SC_CLK_TCK')
kids = {}
stats = {}
for p in os.listdir('/proc'):
    if not p.isdigit(): continue
    try:
        s = open(f'/proc/{p}/stat').read()
    except OSError:
        continue
    f = s[s.rindex(')') + 2:].split()
    stats[int(p)] = f
    kids.setdefault(int(f[1]), []).append(int(p))
total, todo = 0, [root]
while todo:
    p = todo.pop()
    if p in stats:
        f = stats[p]
        total += int(f[11]) + int(f[12]) + int(f[13]) + int(f[14])
    todo += kids.get(p, [])
print(total / hz)
PY
}

measure() {  # measure <label> <command...>: CPU over $secs seconds after a 3 s start
  local label="$1"; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local a b
  a=$(cpu_tree "$pid")
  sleep "$secs"
  b=$(cpu_tree "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  python3 -c "print('$label: %.2f CPU s in $secs s = %.1f %% of one core' % ($b - $a, ($b - $a) * 100 / $secs))"
  echo "$b - $a" | python3 -c "import sys; print(eval(sys.stdin.read()))" > "$work/$label.cpu"
}

echo "== first-frame latency (vo=$vo)"
"$build/tests/kx_media_tool" latency "$clip" 7
echo "== CPU, $secs s of 1080p H.264 (vo=$vo)"
measure media_window "$build/tests/kx_media_tool" play "$clip" $((secs + 5))
measure mpv mpv --no-config --vo="$vo" --ao=null --hwdec=no --loop-file=inf --geometry=1920x1080+0+0 "$clip"
python3 -c "print('ratio media window / mpv: %.2f' % ($(cat "$work/media_window.cpu") / $(cat "$work/mpv.cpu")))"

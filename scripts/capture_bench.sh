#!/usr/bin/env bash
# Desktop capture figures under an Xvfb of its own (a free display): a 960 x 540 rectangle captured 25 times a second for
# 30 s onto a shown surface (pictures per second and the process's CPU), next to
# ffmpeg -f x11grab capturing the same rectangle at 25 fps into the null muxer.
# Usage: scripts/capture_bench.sh [seconds]   (needs a build in build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
secs="${1:-30}"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb
echo "ours:   $("$build/tests/capture_bench" 100 100 960 540 "$secs" 2>/dev/null)"
start=$(date +%s.%N)
usage=$( { /usr/bin/env time -f "%U %S" ffmpeg -v error -f x11grab -framerate 25 -video_size 960x540 -i "$DISPLAY+100,100" \
  -t "$secs" -f null - ; } 2>&1 | tail -1)
end=$(date +%s.%N)
python3 - "$usage" "$start" "$end" <<'PY'
import sys
u, s = map(float, sys.argv[1].split())
wall = float(sys.argv[3]) - float(sys.argv[2])
print(f"ffmpeg: cpu_s {u + s:.2f} cpu_pct {100 * (u + s) / wall:.1f} over {wall:.1f} s")
PY

#!/usr/bin/env bash
# Makes the README's pictures again from the real program on a virtual X display, after a change
# of the look: docs/pictures/*.png (the main window with the match panel, two more panels, the
# stadium scoreboard, a goal announcement and the ad screen). Builds first.
#   scripts/pictures.sh [display number, default 97] [language column, default EN]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
display=":${1:-97}"
lang="${2:-EN}"
out="$root/docs/pictures"
bash "$root/scripts/build.sh"

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
shots="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$shots"' EXIT
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# The web engine's sandbox refuses root, as in scripts/run.sh.
DISPLAY="$display" QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 KX_BUILD_BIN="$root/build/bin" \
  "$root/build/tests/panel_pictures" "$shots" --lang "$lang" --boards match info_hub home_player_list

# Half size, 256 colours: small enough to keep in the repository.
mkdir -p "$out"
for picture in "$shots"/*.png; do
  convert "$picture" -resize 50% -strip -colors 256 "PNG8:$out/$(basename "$picture")"
done
ls -l "$out"

#!/usr/bin/env bash
# Makes the README's pictures again from the real program on a virtual X display, after a change
# of the look: docs/pictures/*.png (the main window with the match panel, the
# stadium scoreboard, a goal announcement and the ad screen with sample banners and a playing ad
# playlist). Builds first.
#   scripts/pictures.sh [language column, default EN]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lang="${1:-EN}"
out="$root/docs/pictures"
bash "$root/scripts/build.sh"

shots="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null; rm -rf "$shots"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb  # on a display no other server holds

# The web engine's sandbox refuses root, as in scripts/run.sh.
QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 KX_BUILD_BIN="$root/build/bin" \
  "$root/build/tests/panel_pictures" "$shots" --lang "$lang" --boards match

mkdir -p "$out"
cp "$shots"/*.png "$out"/
ls -l "$out"

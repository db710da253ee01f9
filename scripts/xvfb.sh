# Sourced by the measuring scripts: starts Xvfb on a display no other server holds.
# start_xvfb [SCREEN]: the server picks a free display itself (-displayfd) and writes its number
# once it accepts clients; DISPLAY is exported and XVFB_PID set (the caller stops it). 15 s deadline.
start_xvfb() {
  local screen="${1:-1920x1080x24}" numfile
  numfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  local deadline=$((SECONDS + 15))
  until grep -q . "$numfile" 2>/dev/null; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      rm -f "$numfile"
      echo "start_xvfb: Xvfb did not start" >&2
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(tr -dc 0-9 <"$numfile")"
  rm -f "$numfile"
}

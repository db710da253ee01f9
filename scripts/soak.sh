#!/usr/bin/env bash
# A match played for MINUTES (default 60) on the real program, to see what grows:
#   - Kexora6 started from a fresh copy of build/bin as an operator starts it, under an Xvfb of
#     its own, with the clock on NonStopChronometer started through the remote control;
#   - a score change every 30 s through the remote control;
#   - a playlist of a picture (10 s) and a 1080p clip (20 s) running on the media window, so
#     the list starts again every 30 s.
# One line a minute: RSS, PSS and anonymous PSS of the whole process tree and of the main
# process, threads and descriptors of the tree, the clock text the board shows, and what a
# watcher inside the board page saw of every clock text (how many, steps other than +1 s, the
# spread of the clock against the page's own steady time), and the board page's script heap in use
# (garbage not yet collected included: it rises and falls as the page collects). At the end: the
# growth after minute 5.
# Usage: scripts/soak.sh [MINUTES]   (needs a build in build/; KX_BUILD_DIR for another)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
minutes="${1:-60}"
work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb

PYTHONPATH="$root/scripts" python3 - "$build" "$work" "$minutes" <<'PY'
import json, os, subprocess, sys, time
from program_run import Program, memory, tree

build, work, minutes = sys.argv[1], sys.argv[2], float(sys.argv[3])
media = os.path.join(work, "media")
os.makedirs(media)
picture, clip = os.path.join(media, "picture.png"), os.path.join(media, "clip.mp4")
subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080", "-frames:v", "1", picture], check=True)
subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=20",
                "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-b:v", "6M", clip], check=True)

prog = Program(build, os.path.join(work, "home"))
# The first media playlist (its file counts from 0): the picture for 10 s, then the clip (a list file as the panel writes it).
rows = [(1, picture, "PNG image", "10"), (2, clip, "MPEG-4 video", "20")]
text = "".join(f"{n}~{os.path.basename(p)}~{t}~{s}~~~~{p}~~~\r\n" for n, p, t, s in rows)
with open(os.path.join(prog.home, "i_playlist_0.txt"), "wb") as f:
    f.write(b"\xff\xfe" + text.encode("utf-16-le"))

prog.start()
main = prog.proc.pid
try:
    time.sleep(3)
    prog.command("set_chronometer", "play")
    time.sleep(2)
    prog.command("start_playlist", "1")
    # Every clock text the board shows, seen from inside the page: the count, the steps that
    # are not +1 s, and the spread of (clock - steady time) in seconds.
    watcher = """(function(){
      var e = document.getElementsByName('text_chronometer')[0];
      if (!e) return 'no clock';
      if (window.kxWatch) return 'kept';
      var w = window.kxWatch = {texts: 0, badSteps: 0, last: null, lo: 1e9, hi: -1e9};
      function secs(t){ var m = /(\\d+):(\\d\\d)/.exec(t); return m ? (+m[1]) * 60 + (+m[2]) : null; }
      new MutationObserver(function(){
        var s = secs(e.textContent); if (s === null || s === w.last) return;
        if (w.last !== null && s !== w.last + 1) w.badSteps++;
        w.last = s; w.texts++;
        var d = s - performance.now() / 1000; if (d < w.lo) w.lo = d; if (d > w.hi) w.hi = d;
      }).observe(e, {childList: true, characterData: true, subtree: true});
      return 'installed'; })()"""
    state = prog.board(watcher)
    if state != "installed":
        print(f"soak: the board's clock watcher: {state}", file=sys.stderr)
    read = ("(function(){var e=document.getElementsByName('text_chronometer')[0], w=window.kxWatch||{};"
            "return JSON.stringify({text: e ? e.textContent : '', texts: w.texts, bad: w.badSteps,"
            "spread: w.texts ? w.hi - w.lo : 0, watching: !!window.kxWatch});})()")
    print("min  rss_tree  rss_main  pss_tree  anon_tree  anon_main  threads  fds  clock   texts  bad  spread_s  js_heap")
    samples = []
    t0 = time.monotonic()
    next_change, change = t0 + 30, 0
    for minute in range(int(minutes) + 1):
        while True:
            now = time.monotonic()
            due = t0 + minute * 60
            if now >= due:
                break
            if now >= next_change:
                change += 1
                side = "set_home_score" if change % 2 else "set_guest_score"
                prog.command(side, str(change % 10))
                next_change += 30
                continue
            time.sleep(min(due, next_change) - now)
        everything = memory(tree(main))
        alone = memory([main])
        b = json.loads(prog.board(read) or "{}")
        heap = prog.board_heap()
        samples.append((minute, everything, alone))
        print(f"{minute:3d}  {everything['rss']:8.1f}  {alone['rss']:8.1f}  {everything['pss']:8.1f}  "
              f"{everything['anon']:9.1f}  {alone['anon']:9.1f}  {everything['threads']:7d}  {everything['fds']:3d}  "
              f"{b.get('text', '?'):6s}  {b.get('texts', 0) or 0:5d}  {b.get('bad', 0) or 0:3d}  {b.get('spread', 0):8.3f}  "
              f"{heap if heap is not None else float('nan'):7.1f}"
              + ("" if b.get("watching") else "  (watcher gone: the page was loaded again)"), flush=True)

    base = [s for s in samples if s[0] >= 5]
    if len(base) >= 2:
        first, last = base[0], base[-1]
        span = last[0] - first[0]
        for key, label in (("rss", "RSS"), ("anon", "anonymous PSS")):
            tree_growth = last[1][key] - first[1][key]
            main_growth = last[2][key] - first[2][key]
            print(f"GROWTH {label} from minute {first[0]} to {last[0]}: whole tree {tree_growth:+.1f} MB "
                  f"({tree_growth * 60 / span:+.1f} MB/h), main process {main_growth:+.1f} MB ({main_growth * 60 / span:+.1f} MB/h)")
        print(f"threads {first[1]['threads']} -> {last[1]['threads']}, descriptors {first[1]['fds']} -> {last[1]['fds']}")
finally:
    prog.stop()
PY

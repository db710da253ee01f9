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
#
# With --ad, the ad periods instead: the board kind changes every CYCLE/2 minutes (default
# CYCLE 10), the standard scoreboard and the one with the sponsor slider taking turns with the ad
# screen, whose first ad playlist (a picture of 10 s and a 1080p clip of 20 s) the phone starts
# at every ad period; the clock runs and the phone changes a score, a free line or the added
# time every 0.55 s throughout. One line a minute (the board kind, RSS and anonymous PSS of the
# main process and of the tree, threads, descriptors); at the end the growth of the main process
# after the first cycle, to the end and to its highest.
# A command of the phone that the program refuses is not counted as run: the board switches and
# playlist starts are sent again after the busy window and the script stops when one does not
# run; the changes every 0.55 s are counted as they ran or were refused.
# Usage: scripts/soak.sh [MINUTES]   or   scripts/soak.sh --ad [MINUTES] [CYCLE]
#        (builds the programs into build/ first, KX_BUILD_DIR for another; KX_SOAK_NO_BUILD=1
#        measures the build as it is)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
ad_periods=0
if [ "${1:-}" = "--ad" ]; then
  ad_periods=1
  shift
fi
minutes="${1:-60}"
cycle="${2:-10}"
[ "${KX_SOAK_NO_BUILD:-0}" = 1 ] || KX_BUILD_DIR="$build" bash "$root/scripts/build.sh" kx_programs >/dev/null
work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb

if [ "$ad_periods" = 1 ]; then
PYTHONPATH="$root/scripts" python3 - "$build" "$work" "$minutes" "$cycle" <<'PY'
import os, subprocess, sys, time
from program_run import memory, reply_outcome, start_soak, tree, wait_for

build, work, minutes, cycle = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
# The first ad playlist (its file counts from 0).
prog = start_soak(build, work, "i_addlist_0.txt")
main = prog.proc.pid
try:
    print("min  kind  rss_main  anon_main  rss_tree  anon_tree  threads  fds")
    samples = []
    t0 = time.monotonic()
    half = cycle * 30  # seconds of each board kind
    kind, period, change, minute = None, -1, 0, 0
    outcomes = {"ran": 0, "refused": 0, "not run": 0, "unanswered": 0}
    while True:
        elapsed = time.monotonic() - t0
        if elapsed >= minute * 60:
            alone, everything = memory([main]), memory(tree(main))
            samples.append((minute, alone["rss"]))
            print(f"{minute:3d}  {kind or '-':4s}  {alone['rss']:8.1f}  {alone['anon']:9.1f}  {everything['rss']:8.1f}  "
                  f"{everything['anon']:9.1f}  {everything['threads']:7d}  {everything['fds']:3d}", flush=True)
            minute += 1
        if elapsed >= minutes * 60:
            break
        now = int(elapsed // half)
        if now != period:
            period = now
            if now % 2:  # the ad screen, its list started by the phone
                kind = "ad"
                prog.command("start_playlist_ad_screen", "1")
                # (Its reply is the usage page whether it ran or not: what it started tells.)
                wait_for("the ad screen's first list running", lambda: prog.ini("BOARD_AD", "Playlist Running") == "0", 60)
            else:  # the standard scoreboard and the one with the sponsor slider in turn
                kind = "sp" if (now // 2) % 2 else "st"
                prog.command("click", kind)
                wait_for(f"the board kind {kind} on air",
                         lambda: prog.ini("BOARD", "Display Type") == ("3" if kind == "sp" else "0"), 60)
        change += 1
        cmd, value = [("set_home_score", str(change % 10)), ("line_text_1", f"L{change}"),
                      ("set_guest_score", str(change % 7)), ("set_chronometer", f"!!{change % 9}")][change % 4]
        # One the busy window refuses is not sent again: counted, and said at the end.
        reply = prog.remote(cmd, value, timeout=1)
        outcomes["unanswered" if reply is None else reply_outcome(cmd, reply)] += 1
        time.sleep(0.55)

    print(f"phone changes every 0.55 s: {outcomes['ran']} ran, {outcomes['refused']} refused as sent again too soon "
          f"or while the PC was busy, {outcomes['not run']} not run otherwise, {outcomes['unanswered']} unanswered")
    if outcomes["not run"] or outcomes["ran"] < sum(outcomes.values()) * 0.8:
        raise SystemExit("soak: the phone's changes did not run as sent; the figures do not measure what they say")
    after = [rss for m, rss in samples if m >= cycle]
    if len(after) >= 2:
        print(f"GROWTH of the main process's RSS after the first cycle (minute {cycle:g}, {after[0]:.1f} MB): "
              f"{after[-1] - after[0]:+.1f} MB to the end, {max(after) - after[0]:+.1f} MB to its highest")
finally:
    prog.stop()
PY
exit 0
fi

PYTHONPATH="$root/scripts" python3 - "$build" "$work" "$minutes" <<'PY'
import json, os, subprocess, sys, time
from program_run import memory, start_soak, tree

build, work, minutes = sys.argv[1], sys.argv[2], float(sys.argv[3])
# The first media playlist (its file counts from 0).
prog = start_soak(build, work, "i_playlist_0.txt")
main = prog.proc.pid
try:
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

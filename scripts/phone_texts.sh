#!/usr/bin/env bash
# Long texts from the phone, to see what keeps them: the real Kexora6 (a fresh copy of build/bin,
# started as an operator starts it, under an Xvfb of its own) is sent CHANGES (default 1,100)
# team names and free lines through the remote control, one every INTERVAL seconds (default
# 0.6), each LENGTH (default 3,800) random characters. Every 100 changes: RSS and anonymous PSS
# of the main process and of the whole tree; at the end the growth after the first 100 changes.
# Usage: scripts/phone_texts.sh [CHANGES] [LENGTH] [INTERVAL]   (KX_BUILD_DIR for another build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb

PYTHONPATH="$root/scripts" python3 - "$build" "$work" "${1:-1100}" "${2:-3800}" "${3:-0.6}" <<'PY'
import os, random, string, sys, time, urllib.parse
from program_run import Program, memory, tree

build, work = sys.argv[1], sys.argv[2]
changes, length, interval = int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
prog = Program(build, os.path.join(work, "home"))
prog.start()
main = prog.proc.pid
# Letters, digits, blanks and punctuation: each a byte of the request, so that a whole request
# stays below the server's limit.
alphabet = string.ascii_letters + string.digits + " .,-:;!?'()/"
rng = random.Random(51)
commands = ("set_home_team", "set_guest_team", "line_text_1", "line_text_2")
try:
    time.sleep(3)
    print("changes  rss_main  anon_main  rss_tree  anon_tree")
    samples = {}
    next_at = time.monotonic()
    for n in range(1, changes + 1):
        text = "".join(rng.choice(alphabet) for _ in range(length))
        value = urllib.parse.quote_plus(text, safe=".,-:;!?'()/")
        sent = time.monotonic()
        # A request dropped in the busy window (the program still at the last change) is sent again.
        reply = prog.command(commands[n % len(commands)], value, seconds=60, timeout=1)
        if time.monotonic() - sent > 3:
            print(f"change {n}: answered after {time.monotonic() - sent:.1f} s", flush=True)
        if "!" + commands[n % len(commands)] not in reply:
            raise RuntimeError(f"change {n} refused: {reply[:200]}")
        if n % 100 == 0 or n == changes:
            alone, everything = memory([main]), memory(tree(main))
            samples[n] = (alone, everything)
            print(f"{n:7d}  {alone['rss']:8.1f}  {alone['anon']:9.1f}  {everything['rss']:8.1f}  {everything['anon']:9.1f}",
                  flush=True)
        next_at += interval
        time.sleep(max(0.0, next_at - time.monotonic()))
    first = 100 if 100 in samples and changes > 100 else min(samples)
    a, b = samples[first], samples[changes]
    print(f"GROWTH from change {first} to {changes}: main process RSS {b[0]['rss'] - a[0]['rss']:+.1f} MB, "
          f"anonymous PSS {b[0]['anon'] - a[0]['anon']:+.1f} MB; whole tree RSS {b[1]['rss'] - a[1]['rss']:+.1f} MB, "
          f"anonymous PSS {b[1]['anon'] - a[1]['anon']:+.1f} MB")
finally:
    prog.stop()
PY

#!/usr/bin/env bash
# Long texts from the phone, to see what keeps them: the real Kexora6 (a fresh copy of build/bin,
# started as an operator starts it, under an Xvfb of its own) is sent CHANGES (default 1,100)
# team names and free lines through the remote control, one every INTERVAL seconds (default
# 0.6), each LENGTH (default 3,800) random characters. Every 100 changes: RSS and anonymous PSS
# of the main process and of the whole tree; at the end the growth after the first 100 changes.
# With CHARACTERS "scripts" the characters come from many scripts (Latin, Greek, Cyrillic, Hebrew,
# Arabic, Devanagari, Thai, kana, Hangul, Chinese), each up to nine bytes of the request, so that
# LENGTH defaults to 420 there; by default they are letters, digits, blanks and punctuation.
# A text whose request would pass the server's limit is refused here before anything is sent.
# Usage: scripts/phone_texts.sh [CHANGES] [LENGTH] [INTERVAL] [CHARACTERS]   (KX_BUILD_DIR for another build;
# an empty LENGTH or INTERVAL takes the default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb

PYTHONPATH="$root/scripts" python3 - "$build" "$work" "${1:-1100}" "${2:-}" "${3:-0.6}" "${4:-ascii}" <<'PY'
import os, random, string, sys, time, unicodedata, urllib.parse
from program_run import Program, memory, tree

build, work = sys.argv[1], sys.argv[2]
mode = sys.argv[6]
if mode not in ("ascii", "scripts"):
    sys.exit(f"phone_texts.sh: CHARACTERS is ascii or scripts, not {mode!r}")
changes, interval = int(sys.argv[3]), float(sys.argv[5])
length = int(sys.argv[4]) if sys.argv[4] else (420 if mode == "scripts" else 3800)
prog = Program(build, os.path.join(work, "home"))
prog.start()
main = prog.proc.pid
# Letters, digits, blanks and punctuation: each a byte of the request, so that a whole request
# stays below the server's limit.
alphabet = string.ascii_letters + string.digits + " .,-:;!?'()/"
# With "scripts": a script drawn first, then one of its letters, so that the small scripts are
# as frequent as the large ones.
scripts = []
if mode == "scripts":
    blocks = [(0xC0, 0x17F), (0x391, 0x3C9), (0x410, 0x44F), (0x5D0, 0x5EA), (0x627, 0x64A), (0x905, 0x939),
              (0xE01, 0xE2E), (0x3041, 0x3096), (0x30A1, 0x30FA), (0xAC00, 0xD7A3), (0x4E00, 0x9FA5)]
    scripts = [[chr(c) for c in range(first, last + 1) if unicodedata.category(chr(c)).startswith("L")]
               for first, last in blocks]
rng = random.Random(51)
commands = ("set_home_team", "set_guest_team", "line_text_1", "line_text_2")
try:
    time.sleep(3)
    print("changes  rss_main  anon_main  rss_tree  anon_tree")
    samples = {}
    next_at = time.monotonic()
    for n in range(1, changes + 1):
        text = "".join(rng.choice(rng.choice(scripts)) if scripts else rng.choice(alphabet) for _ in range(length))
        value = urllib.parse.quote_plus(text, safe=".,-:;!?'()/")
        # The server refuses a request of more than 4,096 bytes; the rest of the request line and
        # the headers take about 250.
        if len(value) > 3840:
            raise SystemExit(f"change {n}: {len(value)} bytes of text would pass the request limit; use a smaller LENGTH")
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

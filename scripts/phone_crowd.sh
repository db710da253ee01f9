#!/usr/bin/env bash
# A crowd of phones beside a connection flood, to see that every phone command is answered as it
# ran: the real Kexora6 (a fresh copy of build/bin, started as an operator starts it, under an
# Xvfb of its own, the remote on with the PIN stored) for SECONDS (default 900). PHONES phones
# (default 20) on addresses of their own (127.0.9.x) send a command every 0.7 to 2.5 s, each on a
# connection of its own, as the phone page does; a request whose connection closes with no reply
# is sent once more at once, as a browser sends it again. Two phones tap their side's score up
# and down, the others send every command of the table (board kinds, periods, the clock, names,
# lines, playlists, volume, the events cleared). Beside them 200 slow connections (a byte a
# second, opened again when closed) and 100 idle ones, each from a host of its own, and 5 wrong
# PINs a second from hosts of their own. At the end: each kind of reply and how often, the
# requests left without a reply, and each score the answers add up to against the one the
# program shows.
# Usage: scripts/phone_crowd.sh [SECONDS] [PHONES]   (KX_BUILD_DIR for another build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb

PYTHONPATH="$root/scripts" python3 - "$build" "$work" "${1:-900}" "${2:-20}" <<'PY'
import collections, os, random, re, socket, sys, threading, time
from program_run import Program

build, work, seconds, phones = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
prog = Program(build, os.path.join(work, "home"))
prog.start()
port, pin = prog.port, prog.pin
stop = threading.Event()
lock = threading.Lock()
kinds = collections.Counter()
sent_again = collections.Counter()
unanswered = []
expected = {"home": 0, "guest": 0}  # each tapping phone's score, as its answers add up
COMMANDS = ["set_home_team&value=North_End", "set_guest_team&value=South", "line_text_1&value=Next_match",
            "line_text_2&value=Cup", "set_chronometer&value=12:34", "set_chronometer&value=!!3",
            "set_chronometer&value=play", "set_chronometer&value=pause", "set_chronometer&value=stop",
            "click&value=show_clock", "click&value=show_added", "click&value=first_half", "click&value=second_half",
            "click&value=playpause", "click&value=stop", "click&value=st", "click&value=sp", "click&value=ad", "match",
            "volume&value=1", "start_playlist&value=1", "start_playlist_ad_screen&value=1", "clear_events_history"]


def exchange(source, text, timeout=40):
    s = socket.socket()
    s.settimeout(timeout)
    try:
        s.bind((source, 0))
        s.connect(("127.0.0.1", port))
        s.sendall(text.encode())
        data = b""
        while chunk := s.recv(65536):
            data += chunk
        return data
    except OSError:
        return b""
    finally:
        s.close()


def kind(reply):
    body = reply.split(b"\r\n\r\n", 1)[-1]
    if not reply:
        return "no reply"
    if body.startswith(b"<html>!"):
        return "ran" if b"?NOT SAVED" not in body else "ran, not saved"
    for word in (b"NOT RUN", b"NOT DONE", b"NOT SET", b"REFUSED"):
        if word in body:
            return body[body.index(word):].split(b"</html>")[0].decode(errors="replace")[:90]
    return body[:60].decode(errors="replace")


def phone(n):
    source, rnd = f"127.0.9.{n + 1}", random.Random(n)
    side = "home" if n == 0 else "guest"
    while not stop.is_set():
        if n < 2:
            up = expected[side] < 20 if rnd.random() < 0.8 else expected[side] < 5
            cmd = f"set_{side}_score_{'up' if up else 'down'}"
        else:
            cmd = rnd.choice(COMMANDS)
        text = f"GET /api.html?pin={pin}&cmd={cmd}$ HTTP/1.1\r\nHost: stadium\r\n\r\n"
        reply = exchange(source, text)
        again = not reply
        if again:
            reply = exchange(source, text)
        k = kind(reply)
        with lock:
            kinds[k] += 1
            if again:
                sent_again[k] += 1
            if not reply:
                unanswered.append((time.strftime("%H:%M:%S"), source, cmd))
            if n < 2 and k.startswith("ran"):
                expected[side] = min(99, expected[side] + 1) if cmd.endswith("_up") else max(0, expected[side] - 1)
        stop.wait(rnd.uniform(0.7, 2.5))


def connection(source, first):
    while not stop.is_set():
        s = socket.socket()
        s.settimeout(30)
        try:
            s.bind((source, 0))
            s.connect(("127.0.0.1", port))
            if first is None:
                s.recv(1)  # idle until the server closes it
            for b in first or b"":
                if stop.is_set():
                    break
                s.send(bytes([b]))
                time.sleep(1)
        except OSError:
            pass
        finally:
            s.close()
        stop.wait(0.2)


def guesser():
    i = 0
    while not stop.is_set():
        exchange(f"127.0.30.{1 + i % 250}", f"GET /api.html?pin={i:06d}&cmd=match$ HTTP/1.1\r\n\r\n", 5)
        i += 1
        stop.wait(0.2)


try:
    threads = [threading.Thread(target=phone, args=(n,)) for n in range(phones)]
    threads += [threading.Thread(target=connection, args=(f"127.0.{20 + i // 250}.{1 + i % 250}", b"GET /api.html?pin="))
                for i in range(200)]
    threads += [threading.Thread(target=connection, args=(f"127.0.{22 + i // 250}.{1 + i % 250}", None)) for i in range(100)]
    threads += [threading.Thread(target=guesser)]
    for t in threads:
        t.daemon = True
        t.start()
    time.sleep(seconds)
    stop.set()
    for t in threads[:phones]:
        t.join(60)
    time.sleep(1)  # past the phone's own busy window
    page = exchange("127.0.9.1", f"GET /api.html?pin={pin}&web=yes$ HTTP/1.1\r\n\r\n").decode(errors="replace")
    shown = {side: (re.search(rf'id="score_{side}">(\d+)<', page) or [None, "?"])[1] for side in expected}
    for k, n in kinds.most_common():
        print(f"{n:7d}  {k}")
    print("sent again after no reply:", dict(sent_again) or "none")
    print(f"left without a reply: {len(unanswered)}", unanswered[:10])
    for side in expected:
        print(f"{side} score as the answers add up: {expected[side]}, shown: {shown[side]}")
finally:
    stop.set()
    prog.stop()
PY

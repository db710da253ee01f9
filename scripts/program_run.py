"""What the measuring scripts (bench.sh, soak.sh) share: a fresh program folder, the real
Kexora6 started as an operator starts it, driven through its remote control, its board read
back through the web engine's DevTools port, and the figures of a process tree from /proc."""
import base64
import json
import os
import re
import shutil
import signal
import socket
import sqlite3
import struct
import subprocess
import time
import urllib.request

HZ = os.sysconf("SC_CLK_TCK")


# ---- processes ----

def tree(root):
    """The process root and every process below it."""
    kids = {}
    for p in os.listdir("/proc"):
        if p.isdigit():
            try:
                s = open(f"/proc/{p}/stat").read()
            except OSError:
                continue
            kids.setdefault(int(s[s.rindex(")") + 2:].split()[1]), []).append(int(p))
    out, todo = [], [root]
    while todo:
        p = todo.pop()
        out.append(p)
        todo += kids.get(p, [])
    return out


def cpu_seconds(pids):
    """User + system CPU of the processes, in seconds."""
    total = 0
    for p in pids:
        try:
            s = open(f"/proc/{p}/stat").read()
        except OSError:
            continue
        f = s[s.rindex(")") + 2:].split()
        total += int(f[11]) + int(f[12])
    return total / HZ


def wakeups(pid):
    """How many times the threads of a process were put on a CPU so far (schedstat's third
    field, summed over the threads), and the main thread's alone."""
    total = main = 0
    try:
        for t in os.listdir(f"/proc/{pid}/task"):
            try:
                n = int(open(f"/proc/{pid}/task/{t}/schedstat").read().split()[2])
            except (OSError, IndexError, ValueError):
                continue
            total += n
            if int(t) == pid:
                main = n
    except OSError:
        pass
    return total, main


def memory(pids):
    """RSS, PSS and anonymous PSS (MB), threads and open descriptors of the processes."""
    m = {"rss": 0.0, "pss": 0.0, "anon": 0.0, "threads": 0, "fds": 0}
    keys = {"Rss:": "rss", "Pss:": "pss", "Pss_Anon:": "anon"}
    for p in pids:
        try:
            for line in open(f"/proc/{p}/smaps_rollup"):
                k = keys.get(line.split(":")[0] + ":")
                if k:
                    m[k] += int(line.split()[1]) / 1024
            m["threads"] += len(os.listdir(f"/proc/{p}/task"))
            m["fds"] += len(os.listdir(f"/proc/{p}/fd"))
        except OSError:
            pass
    return m


def pid_of(name):
    """The pid of the oldest process whose command name is name (Xvfb, say), or None."""
    found = []
    for p in os.listdir("/proc"):
        if p.isdigit():
            try:
                if open(f"/proc/{p}/comm").read().strip() == name:
                    found.append(int(p))
            except OSError:
                pass
    return min(found) if found else None


def stop(proc):
    """Ends a process started with start_new_session, and everything in its group."""
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(15)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def wait_for(what, check, seconds):
    """Calls check until it returns something true, for at most seconds; raises otherwise."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = check()
            if value:
                return value
        except OSError:
            pass
        if time.monotonic() > deadline:
            raise TimeoutError(f"no {what} within {seconds} s")
        time.sleep(0.2)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# ---- media for a soak ----

def soak_media(work):
    """A 1080p picture and a 20 s 1080p clip in WORK/media, as an operator's lists hold them."""
    media = os.path.join(work, "media")
    os.makedirs(media)
    picture, clip = os.path.join(media, "picture.png"), os.path.join(media, "clip.mp4")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080", "-frames:v", "1", picture],
                   check=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=20",
                    "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-b:v", "6M", clip], check=True)
    return picture, clip


def write_playlist(path, picture, clip):
    """A list file as the media panel writes it: the picture for 10 s, then the clip."""
    rows = [(1, picture, "PNG image", "10"), (2, clip, "MPEG-4 video", "20")]
    text = "".join(f"{n}~{os.path.basename(p)}~{t}~{s}~~~~{p}~~~\r\n" for n, p, t, s in rows)
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


def start_soak(build, work, list_file):
    """The real program in a fresh folder under WORK, its playlist LIST_FILE (a picture and a
    clip, soak_media) written, started, and its clock running."""
    picture, clip = soak_media(work)
    prog = Program(build, os.path.join(work, "home"))
    write_playlist(os.path.join(prog.home, list_file), picture, clip)
    prog.start()
    try:
        time.sleep(3)
        prog.command("set_chronometer", "play")
    except BaseException:
        prog.stop()
        raise
    return prog


# ---- the remote control's replies ----

# How long an address's commands are refused after one of its commands ran.
BUSY_WINDOW_S = 0.5
# Refusals that pass: the same address within its busy window, its turn not come before its
# connection's time-out, a message open on the scoreboard PC (until the operator answers it).
PASSING_REFUSALS = ("NOT RUN: SENT AGAIN WITHIN HALF A SECOND", "NOT RUN: THE SCOREBOARD PC WAS BUSY",
                    "NOT RUN: A MESSAGE IS OPEN ON THE SCOREBOARD PC")
# Commands that answer with the usage page when they run: they set no answer of their own.
USAGE_PAGE_ANSWERS = ("match", "start_playlist_ad_screen", "clear_events_history")


class CommandNotRun(RuntimeError):
    def __init__(self, cmd, value, reply, seconds=None):
        why = f"not run within {seconds} s" if seconds is not None else "not run"
        text = re.sub(r"\s+", " ", reply)[:300]
        super().__init__(f"remote command {cmd}" + (f" ({value})" if value is not None else "") + f" {why}: {text}")


def reply_outcome(cmd, body):
    """What the body of a remote reply says of cmd: "ran" ("<html>!cmd", a text cut to its field
    saying so after it; the usage page of the commands that have no answer of their own),
    "refused" (a refusal that passes: send it again after the busy window) or "not run" (any other
    refusal, a value refused, the PIN refused)."""
    if body.startswith(f"<html>!{cmd}<"):
        return "ran"
    if any(r in body for r in PASSING_REFUSALS):
        return "refused"
    if cmd in USAGE_PAGE_ANSWERS and "?Undefined" in body:
        return "ran"
    return "not run"


# ---- the program ----

class Program:
    """A fresh program folder made from the build, and the real Kexora6 in it, with the remote
    control on at a free port and the web engine's DevTools at another (only the board is read
    through it, once a sample)."""

    def __init__(self, build, folder, non_stop_clock=True):
        self.home = folder
        shutil.copytree(os.path.join(build, "bin"), folder)
        self.port = free_port()
        self.devtools = free_port()
        db = sqlite3.connect(os.path.join(folder, "kx6.db"))
        db.execute("UPDATE TBL_SETTINGS SET DATA=? WHERE HANDLE='REMOTE_PORT'", (str(self.port),))
        db.commit()
        self.pin = db.execute("SELECT DATA FROM TBL_SETTINGS WHERE HANDLE='REMOTE_DEFAULT_PIN'").fetchone()[0]
        self.board_size = tuple(int(float(db.execute("SELECT DATA FROM TBL_SETTINGS WHERE HANDLE=?", (h,)).fetchone()[0]))
                                for h in ("KX_WIDTH", "KX_HEIGHT"))
        db.close()
        ini = os.path.join(folder, "kx_open.ini")
        raw = open(ini, "rb").read()
        utf16 = raw.startswith(b"\xff\xfe")  # the program's own files are UTF-16LE with a mark
        text = raw[2:].decode("utf-16-le") if utf16 else raw.decode("utf-8")
        text = text.replace("RemoteOnOff=1", "RemoteOnOff=0")
        text = text.replace("NonStopChronometer=0", f"NonStopChronometer={1 if non_stop_clock else 0}")
        # The PIN is stored, as an operator does on the remote panel: an empty one lets nothing through.
        text = re.sub(r"(?m)^Password=[^\r\n]*", f"Password={self.pin}", text)
        open(ini, "wb").write(b"\xff\xfe" + text.encode("utf-16-le") if utf16 else text.encode("utf-8"))
        self.proc = None

    def start(self, devtools=True):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("KEXORA_HOME", None)  # the program folder is the binary's own, as an operator has it
        if os.getuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # as scripts/run.sh does for root
        if devtools:
            env["QTWEBENGINE_REMOTE_DEBUGGING"] = f"127.0.0.1:{self.devtools}"
        self.proc = subprocess.Popen([os.path.join(self.home, "Kexora6")], env=env, cwd=self.home,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.command("match", seconds=120)
        return self.proc

    def remote(self, cmd, value=None, timeout=5):
        """Sends one command through the remote control; its reply text, or None (also when no
        answer came within timeout seconds: a request dropped in the busy window is left open)."""
        if self.proc and self.proc.poll() is not None:
            raise RuntimeError(f"Kexora6 ended (exit {self.proc.returncode})")
        q = f"api.html?pin={self.pin}&cmd={cmd}" + (f"&value={value}" if value is not None else "")
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/{q}$", timeout=timeout) as r:
                return r.read().decode("utf-8", "replace")
        except (OSError, ValueError):
            return None

    def command(self, cmd, value=None, seconds=30, timeout=5):
        """A remote command that must run: its reply, once the program says it ran. A refusal
        that passes (this address's busy window, the program busy with another request, a
        message open on the PC) is sent again once the window is over; anything else, or no run
        within seconds, raises, naming the command and the program's last reply."""
        deadline = time.monotonic() + seconds
        last = "no answer"
        while True:
            reply = self.remote(cmd, value, timeout)
            if reply is not None:
                outcome = reply_outcome(cmd, reply)
                if outcome == "ran":
                    return reply
                last = reply
                if outcome == "not run":
                    raise CommandNotRun(cmd, value, reply)
            if time.monotonic() > deadline:
                raise CommandNotRun(cmd, value, last, seconds)
            # (Past the busy window of this address's last command, which a refused one does not open.)
            time.sleep(BUSY_WINDOW_S + 0.05)

    def ini(self, section, key):
        """A value of the program's kx_open.ini as it stands now ('' when it has none)."""
        raw = open(os.path.join(self.home, "kx_open.ini"), "rb").read()
        text = raw[2:].decode("utf-16-le") if raw.startswith(b"\xff\xfe") else raw.decode("utf-8", "replace")
        inside = False
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                inside = line[1:-1].strip().lower() == section.lower()
            elif inside and "=" in line and line.split("=", 1)[0].strip().lower() == key.lower():
                return line.split("=", 1)[1].strip()
        return ""

    def board_target(self, page="board_st.html"):
        """The DevTools address of the board page, or None."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.devtools}/json", timeout=5) as r:
            targets = json.load(r)
        target = next((t for t in targets if page in t.get("url", "") and t.get("webSocketDebuggerUrl")), None)
        return target["webSocketDebuggerUrl"] if target else None

    def board(self, expression, page="board_st.html"):
        """The value of a script expression evaluated in the board page, through DevTools."""
        url = self.board_target(page)
        return devtools_eval(url, expression) if url else None

    def board_heap(self, page="board_st.html"):
        """The board page's script heap in use, in MB (garbage not yet collected included), or None."""
        url = self.board_target(page)
        used = devtools_call(url, "Runtime.getHeapUsage") if url else None
        return used["usedSize"] / 2**20 if used and "usedSize" in used else None

    def stop(self):
        if self.proc:
            stop(self.proc)


def devtools_eval(url, expression):
    """The value of a script expression in a DevTools target."""
    result = devtools_call(url, "Runtime.evaluate", {"expression": expression, "returnByValue": True})
    return result.get("result", {}).get("value") if result else None


def devtools_call(url, method, params=None):
    """One DevTools method over a minimal WebSocket client (one masked text frame out, frames in
    until the answer); its result, or None."""
    host, _, path = url[len("ws://"):].partition("/")
    h, p = host.split(":")
    with socket.create_connection((h, int(p)), timeout=5) as s:
        key = base64.b64encode(os.urandom(16)).decode()
        s.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = s.recv(4096)
            if not chunk:
                return None
            head += chunk
        rest = head.split(b"\r\n\r\n", 1)[1]
        msg = json.dumps({"id": 1, "method": method, "params": params or {}}).encode()
        mask = os.urandom(4)
        n = len(msg)
        header = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + struct.pack(">H", n))
        s.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(msg)))

        buf = rest

        def need(k):
            nonlocal buf
            while len(buf) < k:
                chunk = s.recv(65536)
                if not chunk:
                    raise OSError("DevTools closed the connection")
                buf += chunk

        while True:
            need(2)
            length = buf[1] & 0x7F
            off = 2
            if length == 126:
                need(4)
                length, off = struct.unpack(">H", buf[2:4])[0], 4
            elif length == 127:
                need(10)
                length, off = struct.unpack(">Q", buf[2:10])[0], 10
            need(off + length)
            payload, buf = buf[off:off + length], buf[off + length:]
            try:
                answer = json.loads(payload)
            except ValueError:
                continue
            if answer.get("id") == 1:
                return answer.get("result")

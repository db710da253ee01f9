"""A watchdog's restart loop on the real Kexora6 (restart_loop.sh): the program started again and
again in one program folder, killed with SIGKILL at a random moment once it is up, and between two
starts one damage of its files (or none). Each start prints its time to the board filled and to
the phone's first answer, and how the phone fared. A start that does not come up within its bound,
or a process that stays without coming up (a box waiting for a hand), stops the loop."""
import os
import random
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_run import Program  # noqa: E402

BOUND_S = 60  # a start that has not brought the board and the phone by then has failed


def port_below_outgoing(taken=()):
    """A free port below the system's range of outgoing ports: no client socket (the loop's own
    requests to the phone and DevTools, hundreds a start) can take it while the program is down,
    which would keep the next start from listening there."""
    low = int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
    for port in random.Random().sample(range(20000, low), 200):
        if port in taken:
            continue
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue
    raise RuntimeError("no free port below the outgoing ones")


def fifo(path):
    os.mkfifo(path)


def held(path, seconds):
    """Another program holds the database with a change open for seconds."""
    ready = threading.Event()

    def hold():
        db = sqlite3.connect(path, timeout=30, isolation_level=None)
        db.execute("BEGIN EXCLUSIVE")
        db.execute("UPDATE TBL_SETTINGS SET DATA=DATA WHERE HANDLE='LANG'")
        ready.set()
        time.sleep(seconds)
        db.execute("COMMIT")
        db.close()

    threading.Thread(target=hold, daemon=True).start()
    ready.wait(30)


def flip_key(ini, key):
    """Bit 10 of the first letter of a key of the saved match flipped: still text, no key of the
    program's."""
    raw = open(ini, "rb").read()
    text = raw[2:].decode("utf-16-le")
    at = text.find("\n" + key + "=")
    if at < 0:
        return
    text = text[:at + 1] + chr(ord(text[at + 1]) ^ 0x400) + text[at + 2:]
    open(ini, "wb").write(raw[:2] + text.encode("utf-16-le"))


def remove(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)


# Each damage: what it does to the folder, and whether the phone is answered after it (the
# settings file set aside takes the remote control's switch with it).
DAMAGES = [
    ("none", lambda h: None, True),
    ("kx6.db missing", lambda h: remove(f"{h}/kx6.db"), True),
    ("kx6.db a folder", lambda h: (remove(f"{h}/kx6.db"), os.mkdir(f"{h}/kx6.db")), True),
    ("kx6.db a FIFO", lambda h: (remove(f"{h}/kx6.db"), fifo(f"{h}/kx6.db")), True),
    ("kx6.db a link to /dev/zero", lambda h: (remove(f"{h}/kx6.db"), os.symlink("/dev/zero", f"{h}/kx6.db")), True),
    ("kx6.db held 8 s", lambda h: held(f"{h}/kx6.db", 8), True),
    ("kx6.lock a FIFO", lambda h: (remove(f"{h}/kx6.lock"), fifo(f"{h}/kx6.lock")), True),
    ("kx_open.ini a FIFO", lambda h: (remove(f"{h}/kx_open.ini"), fifo(f"{h}/kx_open.ini")), False),
    ("kx_open.ini a link to /dev/zero", lambda h: (remove(f"{h}/kx_open.ini"), os.symlink("/dev/zero", f"{h}/kx_open.ini")), False),
    ("Home Score's key flipped", lambda h: flip_key(f"{h}/kx_open.ini", "Home Score"), True),
    ("Match Live's key flipped", lambda h: flip_key(f"{h}/kx_open.ini", "Match Live"), True),
]


def board_filled(prog):
    try:
        return prog.board("!!document.querySelector('[id=\"text_team_home\"],[name=\"text_team_home\"]')") is True
    except Exception:
        return False


def phone(prog):
    """The phone's answer: 'ran', 'refused' or None (nothing answered)."""
    reply = prog.remote("match", timeout=2)
    if reply is None:
        return None
    return "ran" if "?Undefined" in reply or reply.startswith("<html>!match") else "refused"


def main():
    build, work, rounds, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(seed)
    prog = Program(build, os.path.join(work, "home"))
    home = prog.home
    prog.port = port_below_outgoing()
    prog.devtools = port_below_outgoing((prog.port,))
    db = sqlite3.connect(f"{home}/kx6.db")
    db.execute("UPDATE TBL_SETTINGS SET DATA=? WHERE HANDLE='REMOTE_PORT'", (str(prog.port),))
    db.commit()
    db.close()
    # Where the database as shipped stands in for one that is missing or no file, its port is the
    # phone's too (a held one's stand-in serves no phone: the program waits for the real port).
    shipped = sqlite3.connect(f"{home}/kx_common/shipped/kx6.db")
    shipped.execute("UPDATE TBL_SETTINGS SET DATA=? WHERE HANDLE='REMOTE_PORT'", (str(prog.port),))
    shipped.commit()
    shipped.close()
    good_db = open(f"{home}/kx6.db", "rb").read()
    good_ini = open(f"{home}/kx_open.ini", "rb").read()
    print(f"seed {seed}: {rounds} starts in {home}", flush=True)
    times = []
    damage = "none"
    for n in range(1, rounds + 1):
        # The settings file a damage set aside: the operator puts the last good one back.
        if damage.startswith("kx_open.ini"):
            remove(f"{home}/kx_open.ini")
        # What a damage before left is put right, as an operator would, before the next one.
        for name in ("kx6.db", "kx6.lock", "kx_open.ini"):
            path = f"{home}/{name}"
            if os.path.lexists(path) and not os.path.isfile(path) or os.path.islink(path):
                remove(path)
        if not os.path.exists(f"{home}/kx6.db"):
            open(f"{home}/kx6.db", "wb").write(good_db)
        if not os.path.exists(f"{home}/kx_open.ini"):
            open(f"{home}/kx_open.ini", "wb").write(good_ini)
        damage, do, answered = DAMAGES[0] if n == 1 else rng.choice(DAMAGES)
        do(home)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QTWEBENGINE_REMOTE_DEBUGGING=f"127.0.0.1:{prog.devtools}")
        if os.getuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        env.pop("KEXORA_HOME", None)
        started = time.monotonic()
        log = open(f"{work}/start-{n}.log", "wb")
        prog.proc = subprocess.Popen([f"{home}/Kexora6"], env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        board_s = phone_s = None
        fared = None
        while time.monotonic() - started < BOUND_S and prog.proc.poll() is None:
            if board_s is None and board_filled(prog):
                board_s = time.monotonic() - started
            if phone_s is None and answered:
                fared = phone(prog)
                if fared is not None:
                    phone_s = time.monotonic() - started
            if board_s is not None and (phone_s is not None or not answered):
                break
            time.sleep(0.2)
        alive = prog.proc.poll() is None
        if not answered and alive:
            fared = "off" if phone(prog) is None else "answered (its switch was set aside)"
        line = (f"{n:2d} {damage:32s} board {board_s if board_s is None else round(board_s, 1)} s, "
                f"phone {phone_s if phone_s is None else round(phone_s, 1)} s ({fared})")
        print(line, flush=True)
        if not alive or board_s is None or (answered and phone_s is None):
            print(f"start {n} did not come up: {'ended' if not alive else 'still running, not up'}", flush=True)
            print(open(f"{work}/start-{n}.log", errors="replace").read()[-3000:], flush=True)
            os.killpg(prog.proc.pid, signal.SIGKILL)
            sys.exit(1)
        times.append((board_s, phone_s))
        if n == 1:
            # The match the later starts bring back: the phone's names and score, saved at once.
            for cmd, value in (("set_home_team", "Lions"), ("set_guest_team", "Rovers"), ("set_home_score", "2")):
                prog.command(cmd, value)
            time.sleep(1)
            good_ini = open(f"{home}/kx_open.ini", "rb").read()
        # Killed at a random moment of the run, as a power cut or a crash ends it.
        time.sleep(rng.uniform(0, 3))
        os.killpg(prog.proc.pid, signal.SIGKILL)
        prog.proc.wait()
        time.sleep(0.5)  # the sandbox-less web engine's children go with their group
    boards = sorted(b for b, _ in times)
    phones = sorted(p for _, p in times if p is not None)
    print(f"{len(times)} starts: board median {boards[len(boards) // 2]:.1f} s, most {boards[-1]:.1f} s; "
          f"phone median {phones[len(phones) // 2]:.1f} s, most {phones[-1]:.1f} s", flush=True)


if __name__ == "__main__":
    main()

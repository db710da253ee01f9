#!/usr/bin/env bash
# Board cost figures, each a ratio from one side-by-side run on this machine:
#   - CPU of the whole process tree of the real Kexora6 (a fresh copy of build/bin, started as an
#     operator starts it) showing the scoreboard with the clock running (started through the
#     remote control), against two yardsticks showing a copy of the same board_st.html whose own
#     script writes the same 8 slots every 300 ms (skipping unchanged ones): headless Chromium
#     and a windowed Chromium on the same X server. Each yardstick's viewport is sized to the
#     board's and read back (innerWidth x innerHeight) before it counts. The sides take turns,
#     the first side of a round changing from round to round; the X server's CPU is sampled
#     beside each side (only the windowed sides draw through it). A side counts only when it is
#     seen drawing: in its page every clock change is followed by an animation frame, and a
#     windowed side's window changes on the X screen (else the script stops and says so).
#   - CPU and wake-ups of the main thread with the scoreboard showing and the clock stopped (idle)
#   - whole-tree PSS and RSS of each side
#   - build-and-write time of every page of the shipped designs (medians)
#   - the fitting of a 300-character name on the scoreboard at 1920x1080 and 768x1366: the time
#     from its write to its fitted look at rest, and the fit's own time measured in the page; on
#     the machine as it is, and again with a busy process on every core
#   - process start to splash, against a bare Qt window (a binary of Qt Widgets alone)
# Usage: scripts/bench.sh [SECONDS_PER_ROUND] [ROUNDS]   (defaults 60 and 5)
# Builds the program and its measuring tools into build/ first (KX_BUILD_DIR for another);
# installs Debian's chromium through install-deps.sh. A command of the phone the program refuses
# (sent again within its busy window) is sent again once the window is over; one that does not
# run stops the script.
# Other work on the machine moves the absolute figures: read the ratios, and repeat.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
secs="${1:-60}"
rounds="${2:-5}"

bash "$root/scripts/install-deps.sh" --bench
# KX_BENCH_NO_BUILD=1 measures the build as it is (an older build, say).
# (A fresh clone is configured first: the program's folder and the measuring tools, no tests.)
[ "${KX_BENCH_NO_BUILD:-0}" = 1 ] ||
  KX_BUILD_DIR="$build" KX_JOBS="${KX_JOBS:-2}" bash "$root/scripts/build.sh" kx_programs kx_start_bench kx_bare_window \
    page_build_bench fit_bench >/dev/null

work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb

PYTHONPATH="$root/scripts" python3 - "$build" "$work" "$secs" "$rounds" "$XVFB_PID" <<'PY'
import os, shutil, statistics, subprocess, sys, time
import json, urllib.request
from program_run import Program, cpu_seconds, memory, stop, tree, wait_for, wakeups, free_port, devtools_eval

build, work, secs, rounds, xvfb = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
tests = os.path.join(build, "tests")
warm = 10  # seconds from start until the board shows and settles

# ---- our side: the real program ----
prog = Program(build, os.path.join(work, "home"))
board_w, board_h = prog.board_size

def ours(clock_running):
    """Starts Kexora6; returns a handle with the process and a check of the board's viewport."""
    prog.start()
    if clock_running:
        prog.command("set_chronometer", "play")
    return prog.proc

# ---- the yardsticks: Chromium showing a copy of the same page with the same writes ----
p = ours(False)
wait_for("scoreboard page", lambda: os.path.exists(os.path.join(prog.home, "kx_common", "html", "board_st.html")), 60)
time.sleep(3)
prog.stop()
html = os.path.join(prog.home, "kx_common", "html")
page = open(os.path.join(html, "board_st.html"), encoding="utf-16").read()
# The writer is a script file beside the page: the page's own content policy runs only the
# program's script blocks and the folder's files, so a block added here would never run.
writer = """(function(){var last={},t0=Date.now();
function set(n,v){if(last[n]===v)return;last[n]=v;var e=document.getElementsByName(n)[0];if(e)e.innerHTML=v;}
setInterval(function(){var s=Math.floor((Date.now()-t0)/1000),m=s/60|0;s%=60;
set('text_chronometer',(m<10?'0':'')+m+':'+(s<10?'0':'')+s);set('text_team_home_score','0');
set('text_team_guest_score','0');set('text_team_home','HOME');set('text_team_guest','GUEST');
set('text_extra_1','');set('text_extra_2','');set('text_injury_time','');},300);})();
"""
open(os.path.join(html, "board_bench.js"), "w", encoding="utf-8").write(writer)
page = page.replace("</html>", '<script src="board_bench.js"></script></html>')
bench_page = os.path.join(html, "board_bench.html")
open(bench_page, "w", encoding="utf-8").write(page)

class Chromium:
    """One yardstick: headless or windowed, its window sized so that the page's viewport is the
    board's. One profile each, made on the first (unmeasured) start and kept for every round."""
    def __init__(self, headless):
        self.headless = headless
        self.name = "headless chromium" if headless else "windowed chromium"
        self.profile = os.path.join(work, "chromium-headless" if headless else "chromium-windowed")
        self.size = (board_w, board_h)
        self.port = free_port()
        self.proc = None

    def start(self):
        cmd = ["chromium", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--mute-audio", "--no-first-run",
               "--no-default-browser-check", "--disable-background-networking", "--disable-sync",
               f"--window-size={self.size[0]},{self.size[1]}", "--window-position=0,0",
               f"--user-data-dir={self.profile}", "--allow-file-access-from-files",
               f"--remote-debugging-port={self.port}"]
        cmd += ["--headless"] if self.headless else ["--app=file://" + bench_page]
        if self.headless:
            cmd.append("file://" + bench_page)
        self.proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for(f"{self.name} DevTools", lambda: self.viewport() is not None, 60)
        return self.proc

    def eval(self, expression):
        """The value of a script expression in the yardstick's page, or None."""
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json", timeout=2) as r:
                targets = json.load(r)
        except (OSError, ValueError):
            return None
        t = next((t for t in targets if "board_bench" in t.get("url", "") and t.get("webSocketDebuggerUrl")), None)
        return devtools_eval(t["webSocketDebuggerUrl"], expression) if t else None

    def viewport(self):
        v = self.eval("JSON.stringify([innerWidth, innerHeight])")
        return tuple(json.loads(v)) if v else None

    def stop(self):
        if self.proc:
            stop(self.proc)

    def calibrate(self):
        """Sizes the window until the viewport is the board's; the first start also makes the profile."""
        for _ in range(4):
            self.start()
            time.sleep(2)
            vw, vh = self.viewport()
            self.stop()
            if (vw, vh) == (board_w, board_h):
                return
            self.size = (self.size[0] + board_w - vw, self.size[1] + board_h - vh)
        raise SystemExit(f"{self.name}: the viewport is {vw}x{vh}, not the board's {board_w}x{board_h}")

yardsticks = [Chromium(True), Chromium(False)]
for y in yardsticks:
    y.calibrate()

def xvfb_cpu():
    return cpu_seconds([xvfb])

# Proof that a side really draws what it is measured drawing (a browser that thinks its window
# hidden stops drawing and costs next to nothing). In the page: each change of the clock text
# asks for one animation frame, which a page that does not draw never gets; so frames should
# follow changes one for one. The observer is put into every side's page alike.
FRAME_WATCH = """(function(){
  var e = document.getElementsByName('text_chronometer')[0];
  if (!e) return 'no clock';
  var w = window.kxFrames = {changes: 0, frames: 0};
  new MutationObserver(function(){ w.changes++; requestAnimationFrame(function(){ w.frames++; }); })
    .observe(e, {childList: true, characterData: true, subtree: true});
  return 'watching';
})()"""
FRAME_COUNT = "JSON.stringify(window.kxFrames || null)"

def screen(width, height):
    """The pixels of the X screen's top-left width x height, where the windowed sides stand."""
    return subprocess.run(["ffmpeg", "-v", "error", "-f", "x11grab", "-video_size", f"{width}x{height}",
                           "-i", os.environ["DISPLAY"] + "+0,0", "-frames:v", "1", "-f", "rawvideo", "-"],
                          capture_output=True, check=True).stdout

def screen_changes(width, height):
    """Whether the screen under a window changes within two clock seconds (taken after the
    measured time, so the grabs cost nothing that is counted)."""
    first = screen(width, height)
    try:
        wait_for("a change on the screen", lambda: screen(width, height) != first, 2.5)
        return True
    except TimeoutError:
        return False

def measure(side):
    """CPU % of one core of the side's tree and of the X server over secs after the warm-up, the
    tree's memory at the end, and the viewport read back."""
    if side == "ours":
        proc = ours(True)
    else:
        proc = side.start()
    name = "ours" if side == "ours" else side.name
    page = prog.board if side == "ours" else side.eval
    time.sleep(warm)
    if page(FRAME_WATCH) != "watching":
        raise SystemExit(f"{name}: no clock to watch on the page")
    a, xa = cpu_seconds(tree(proc.pid)), xvfb_cpu()
    time.sleep(secs)
    b, xb = cpu_seconds(tree(proc.pid)), xvfb_cpu()
    mem = memory(tree(proc.pid))
    frames = json.loads(page(FRAME_COUNT) or "null") or {"changes": 0, "frames": 0}
    view = page("JSON.stringify([innerWidth, innerHeight])")
    view = tuple(json.loads(view)) if view else None
    windowed = side == "ours" or not side.headless
    drew = screen_changes(*(prog.board_size if side == "ours" else side.size)) if windowed else None
    if side == "ours":
        prog.stop()
    else:
        side.stop()
    if view != (board_w, board_h):
        raise SystemExit(f"{name}: viewport {view}, not {board_w}x{board_h}")
    # The clock changes once a second; each change must have been drawn, and on a windowed side
    # must have reached the screen.
    if frames["changes"] < secs * 0.9 or frames["frames"] < frames["changes"] * 0.9 or drew is False:
        raise SystemExit(f"{name}: does not draw what it is measured drawing: {frames['changes']} clock changes, "
                         f"{frames['frames']} frames after them, screen changed: {drew}")
    return {"cpu": (b - a) * 100 / secs, "x": (xb - xa) * 100 / secs, "pss": mem["pss"], "rss": mem["rss"],
            "anon": mem["anon"], "fps": frames["frames"] / secs, "drew": drew}

sides = ["ours"] + yardsticks
runs = {"ours": [], **{y.name: [] for y in yardsticks}}
for r in range(rounds):
    order = sides[r % 3:] + sides[:r % 3]  # each side goes first in turn
    for s in order:
        runs["ours" if s == "ours" else s.name].append(measure(s))

# Idle: the clock stopped, nothing changing; the main thread's wake-ups count beside the CPU.
idle = []
for _ in range(max(3, rounds // 2)):
    proc = ours(False)
    time.sleep(warm)
    c0, (w0, m0) = cpu_seconds(tree(proc.pid)), wakeups(proc.pid)
    t0 = time.monotonic()
    time.sleep(secs)
    c1, (w1, m1) = cpu_seconds(tree(proc.pid)), wakeups(proc.pid)
    dt = time.monotonic() - t0
    idle.append(((c1 - c0) * 100 / secs, (m1 - m0) / dt))
    prog.stop()

home_env = dict(os.environ, KEXORA_HOME=prog.home)
if os.getuid() == 0:
    home_env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # the web engine refuses root otherwise, as for the program

def figures(cmd, prefix):
    """The lines of a measuring tool that begin with prefix; the script stops when it gives none."""
    run = subprocess.run(cmd, capture_output=True, text=True, env=home_env)
    lines = [l for l in run.stdout.splitlines() if l.startswith(prefix)]
    if not lines:
        raise SystemExit(f"{os.path.basename(cmd[0])} gave no figures (exit {run.returncode}): {run.stderr[-2000:]}")
    return run.stdout
pages = figures([os.path.join(tests, "page_build_bench"), "30"], "page ")
fits = figures([os.path.join(tests, "fit_bench"), "20"], "fit ")
# The same with a busy process on every core: a fit's time in a page that shares the machine.
# (At 1920x1080 on a shared 8-core machine, the fit itself, medians of two runs of ten: 26-41 ms
# while the place of its "..." took a layout a trial, 16-26 ms once read from one layout; with
# every core busy 86-91 ms, then 30-80 ms.)
busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"], start_new_session=True) for _ in range(os.cpu_count() or 1)]
try:
    loaded = figures([os.path.join(tests, "fit_bench"), "20"], "fit ")
finally:
    for b in busy:
        stop(b)
fits += "".join(l.replace(": ", " (every core busy): ", 1) + "\n" for l in loaded.splitlines() if l.startswith("fit "))

def wall(cmd):
    t = time.perf_counter()
    run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=home_env)
    took = time.perf_counter() - t
    if run.returncode != 0:  # a start that failed would be timed as a quick one
        raise SystemExit(f"{' '.join(os.path.basename(c) for c in cmd)}: exit {run.returncode}: {run.stderr[-2000:].decode(errors='replace')}")
    return took
start = [os.path.join(tests, "kx_start_bench"), "splash"]
bare = [os.path.join(tests, "kx_bare_window")]
linked_bare = [os.path.join(tests, "kx_start_bench"), "bare"]  # the same window from the program's binary
wall(start); wall(bare); wall(linked_bare)
starts, bares, linked = [], [], []
for _ in range(10):
    starts.append(wall(start)); bares.append(wall(bare)); linked.append(wall(linked_bare))

med = statistics.median
o = runs["ours"]
print(f"board {board_w}x{board_h}; {rounds} rounds of {secs} s, each side first in turn; CPU in % of one core")
def drawn(t):
    """What each side was seen drawing: frames after clock changes, and the screen check."""
    seen = "; its window changed on the screen in every round" if t[0]["drew"] else ""
    return f"drew {min(x['fps'] for x in t):.2f}-{max(x['fps'] for x in t):.2f} frames a second after clock changes{seen}"
print(f"ours (Kexora6, clock running): cpu {med(x['cpu'] for x in o):.2f} (X server beside it {med(x['x'] for x in o):.2f}); "
      f"PSS {med(x['pss'] for x in o):.0f} MB (anonymous {med(x['anon'] for x in o):.0f} MB), RSS {med(x['rss'] for x in o):.0f} MB; "
      f"{drawn(o)}")
for y in yardsticks:
    t = runs[y.name]
    print(f"{y.name} (window {y.size[0]}x{y.size[1]}, viewport {board_w}x{board_h}): cpu {med(x['cpu'] for x in t):.2f} "
          f"(X server beside it {med(x['x'] for x in t):.2f}); PSS {med(x['pss'] for x in t):.0f} MB "
          f"(anonymous {med(x['anon'] for x in t):.0f} MB), RSS {med(x['rss'] for x in t):.0f} MB; {drawn(t)}")
for y in yardsticks:
    t = runs[y.name]
    cpu = [a["cpu"] / b["cpu"] for a, b in zip(o, t)]
    with_x = [(a["cpu"] + a["x"]) / (b["cpu"] + b["x"]) for a, b in zip(o, t)]
    print(f"RATIO cpu ours / {y.name}: median {med(cpu):.2f}, range {min(cpu):.2f}-{max(cpu):.2f} "
          f"(rounds {', '.join(f'{r:.2f}' for r in cpu)}); with the X server on both sides: median {med(with_x):.2f}, "
          f"range {min(with_x):.2f}-{max(with_x):.2f}")
    print(f"RATIO memory ours / {y.name}: PSS {med(a['pss'] / b['pss'] for a, b in zip(o, t)):.2f}, "
          f"anonymous PSS {med(a['anon'] / b['anon'] for a, b in zip(o, t)):.2f}, RSS {med(a['rss'] / b['rss'] for a, b in zip(o, t)):.2f}")
print(f"IDLE scoreboard showing, clock stopped: cpu {med(c for c, _ in idle):.2f} % of a core "
      f"(range {min(c for c, _ in idle):.2f}-{max(c for c, _ in idle):.2f}), main thread {med(w for _, w in idle):.1f} wake-ups a second")
print(pages, end="")
print("".join(l + "\n" for l in fits.splitlines() if l.startswith("fit ")), end="")
print(f"start to splash {med(starts)*1000:.0f} ms, bare Qt window {med(bares)*1000:.0f} ms, "
      f"bare window from the program's binary {med(linked)*1000:.0f} ms")
print(f"RATIO start-up / bare window: {med(s / b for s, b in zip(starts, bares)):.2f} "
      f"(against the bare window from the program's binary: {med(s / b for s, b in zip(starts, linked)):.2f})")
PY

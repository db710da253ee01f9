#!/usr/bin/env bash
# Board cost figures, each as a ratio from one side-by-side run on this machine:
#   - CPU of the whole process tree of Kexora6 showing the scoreboard with the clock running,
#     against headless Chromium showing a copy of the same board_st.html whose own script writes
#     the same 8 slots every 300 ms (skipping unchanged ones); the two run in turn, round by round
#   - CPU with the scoreboard showing and the clock stopped (idle)
#   - whole-tree PSS (proportional memory) with the scoreboard showing
#   - build-and-write time of every page of the shipped designs (medians)
#   - process start to splash, against a bare Qt window (a binary of Qt Widgets alone)
# Usage: scripts/bench.sh [SECONDS_PER_ROUND] [ROUNDS]   (defaults 20 and 3)
# Needs a build in build/ (KX_BUILD_DIR); installs Debian's chromium through install-deps.sh.
# Other work on the machine disturbs the absolute figures: read the ratios, and repeat.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KX_BUILD_DIR:-$root/build}"
secs="${1:-20}"
rounds="${2:-3}"

bash "$root/scripts/install-deps.sh" --bench
# KX_BENCH_NO_BUILD=1 measures the build as it is (an older build, say).
[ "${KX_BENCH_NO_BUILD:-0}" = 1 ] ||
  cmake --build "$build" -j 4 --target kx_match_bench kx_start_bench kx_bare_window page_build_bench >/dev/null

work="$(mktemp -d)"
trap 'kill "${XVFB_PID:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/scripts/xvfb.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1
# A fresh program folder, as the build lays it out.
cp -r "$build/bin" "$work/home"
export KEXORA_HOME="$work/home"

python3 - "$build" "$work" "$secs" "$rounds" <<'PY'
import os, re, shutil, signal, sqlite3, statistics, subprocess, sys, time

build, work, secs, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
home = os.path.join(work, "home")
tests = os.path.join(build, "tests")
warm = 8  # seconds from start until the board shows and settles
hz = os.sysconf("SC_CLK_TCK")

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

def cpu_seconds(root):
    total = 0
    for p in tree(root):
        try:
            s = open(f"/proc/{p}/stat").read()
        except OSError:
            continue
        f = s[s.rindex(")") + 2:].split()
        total += int(f[11]) + int(f[12])
    return total / hz

def pss_mb(root):
    """Whole-tree PSS and its anonymous part, in MB. The file-backed part (the libraries) shrinks
    and grows with how many other processes on the machine map the same files."""
    total = anon = 0
    for p in tree(root):
        try:
            for line in open(f"/proc/{p}/smaps_rollup"):
                if line.startswith("Pss:"):
                    total += int(line.split()[1])
                elif line.startswith("Pss_Anon:"):
                    anon += int(line.split()[1])
        except OSError:
            pass
    return total / 1024, anon / 1024

def measure(cmd):
    """CPU % of one core over secs after the warm-up, and the tree's PSS at the end."""
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(warm)
    a = cpu_seconds(p.pid)
    time.sleep(secs)
    b = cpu_seconds(p.pid)
    pss = pss_mb(p.pid)
    os.killpg(p.pid, signal.SIGTERM)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()
    return (b - a) * 100 / secs, pss

match = [os.path.join(tests, "kx_match_bench"), "match", str(warm + secs + 30)]
idle = [os.path.join(tests, "kx_match_bench"), "idle", str(warm + secs + 30)]

# The first run builds board_st.html; Chromium shows a copy with a script of its own that writes
# the slots the scoreboard window writes, every 300 ms, only when a value changed.
measure(match)
html = os.path.join(home, "kx_common", "html")
page = open(os.path.join(html, "board_st.html"), encoding="utf-16").read()
writer = """<script>
(function(){var last={},t0=Date.now();
function set(n,v){if(last[n]===v)return;last[n]=v;var e=document.getElementsByName(n)[0];if(e)e.innerHTML=v;}
setInterval(function(){var s=Math.floor((Date.now()-t0)/1000),m=s/60|0;s%=60;
set('text_chronometer',(m<10?'0':'')+m+':'+(s<10?'0':'')+s);set('text_team_home_score','0');
set('text_team_guest_score','0');set('text_team_home','HOME');set('text_team_guest','GUEST');
set('text_extra_1','');set('text_extra_2','');set('text_injury_time','');},300);})();
</script>"""
page = page.replace("</html>", writer + "</html>")
open(os.path.join(html, "board_bench.html"), "w", encoding="utf-8").write(page)
db = sqlite3.connect(os.path.join(home, "kx6.db"))
def setting(handle, default):
    row = db.execute("SELECT DATA FROM TBL_SETTINGS WHERE HANDLE=?", (handle,)).fetchone()
    try:
        return int(float(row[0]))
    except (TypeError, ValueError):
        return default
w, h = setting("KX_WIDTH", 960), setting("KX_HEIGHT", 540)
profile = os.path.join(work, "chromium")
chromium = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--mute-audio",
            f"--window-size={w},{h}", f"--user-data-dir={profile}", "--allow-file-access-from-files",
            "file://" + os.path.join(html, "board_bench.html")]

cpu_ratio, ours, theirs, pss = [], [], [], []
for _ in range(rounds):
    a, m = measure(match)
    b, _ = measure(chromium)
    ours.append(a); theirs.append(b); pss.append(m); cpu_ratio.append(a / b if b else float("inf"))
idles = [measure(idle)[0] for _ in range(rounds)]

pages = subprocess.run([os.path.join(tests, "page_build_bench"), "30"], capture_output=True, text=True).stdout

def wall(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t
start = [os.path.join(tests, "kx_start_bench"), "splash"]
bare = [os.path.join(tests, "kx_bare_window")]
linked_bare = [os.path.join(tests, "kx_start_bench"), "bare"]  # the same window from the program's binary
wall(start); wall(bare); wall(linked_bare)
starts, bares, linked = [], [], []
for _ in range(max(10, rounds * 4)):
    starts.append(wall(start)); bares.append(wall(bare)); linked.append(wall(linked_bare))

med = statistics.median
print(f"scoreboard, clock running: {med(ours):.2f} % of a core; headless chromium, same page and writes: {med(theirs):.2f} %")
print(f"RATIO cpu scoreboard / chromium: {med(cpu_ratio):.2f} (rounds {', '.join(f'{r:.2f}' for r in cpu_ratio)})")
print(f"IDLE cpu, scoreboard showing, clock stopped: {med(idles):.2f} % of a core")
print(f"PSS whole tree, scoreboard showing: {med(m for m, _ in pss):.0f} MB "
      f"(anonymous {med(a for _, a in pss):.0f} MB)")
print(pages, end="")
print(f"start to splash {med(starts)*1000:.0f} ms, bare Qt window {med(bares)*1000:.0f} ms, "
      f"bare window from the program's binary {med(linked)*1000:.0f} ms")
print(f"RATIO start-up / bare window: {med(s / b for s, b in zip(starts, bares)):.2f} "
      f"(against the bare window from the program's binary: {med(s / b for s, b in zip(starts, linked)):.2f})")
PY

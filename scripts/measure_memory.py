#!/usr/bin/env python3
"""Peak resident memory of the game: runs `GAME --autoplay --seed 7 --frames N` on a fresh data
folder (or a copy of --save DIR), windowed under an X server (Xvfb with Mesa's software OpenGL
when no DISPLAY is given) or headless, samples /proc/<pid>/status every 50 ms and prints the
peak (VmHWM) and the largest sampled VmRSS.

    scripts/measure_memory.py [--mode windowed|headless|both] [--runs R] [--frames N]
                              [--cores LIST] [--save DIR] [--fast] [--quick K] GAME [GAME ...]

--quick K (default 1000) plays the chapters K times quicker, so that one run goes through
several chapters' seas and forms: a scratch asset root searched before the game's own holds
copies of the chapter table with every level's target score divided by K and of the fish table
with the bosses' blood divided by K (9000 frames reach chapter 4 with seed 7). --quick 1 plays
the shipped tables.

Windowed, at the sample with the largest resident size it also reads /proc/<pid>/smaps and
splits that figure: the mappings of the OpenGL driver's own files (libGL*, libGLX*, libEGL*,
libglapi, libgallium*, libLLVM*, *_dri.so, libdrm*), and the anonymous executable mappings (the
driver's compiled shaders: nothing of ours is executable and anonymous), are subtracted to give
the figure without the driver's libraries. The driver's anonymous data heap (its copies of the
textures we upload, its command buffers) cannot be told apart from ours in smaps and stays in.

Several games are run in turn, run by run, so that they see the same load. Xvfb is a measuring
tool, not something the game needs: install it by hand (apt-get install xvfb).
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DRIVER_FILES = re.compile(r"/(libGL|libGLX|libEGL|libglapi|libgallium|libLLVM|libdrm|[^/]*_dri\.so)[^/]*$")


def status_kb(pid, field):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def driver_kb(pid):
    """Resident kB of the driver's files and of anonymous executable mappings."""
    files = jit = 0
    try:
        with open("/proc/%d/smaps" % pid) as f:
            text = f.read()
    except (FileNotFoundError, ProcessLookupError):
        return None
    current = None
    for line in text.splitlines():
        head = re.match(r"^[0-9a-f]+-[0-9a-f]+ (\S{4}) \S+ \S+ \d+\s*(.*)$", line)
        if head:
            perms, path = head.group(1), head.group(2)
            if DRIVER_FILES.search(path):
                current = "files"
            elif (path == "" or path.startswith("[anon")) and "x" in perms:
                current = "jit"
            else:
                current = None
        elif line.startswith("Rss:") and current:
            kb = int(line.split()[1])
            if current == "files":
                files += kb
            else:
                jit += kb
    return files, jit


def default_roots(game):
    """The asset roots the game searches when given none, as its --help lists them."""
    out = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    lines = out.splitlines()
    roots = []
    for i, line in enumerate(lines):
        if line.strip().startswith("--assets"):
            for rest in lines[i + 1:]:
                if rest.strip().startswith("--"):
                    break
                if rest.strip().startswith("/"):
                    roots.append(rest.strip())
            break
    if not roots:
        raise SystemExit("cannot read the asset roots from %s --help" % game)
    return roots


def quick_tables(game, k, folder):
    """A root with the chapter and fish tables made k times quicker to play through."""
    tables = os.path.join(folder, "Game", "DataTables")
    os.makedirs(tables)
    shipped = default_roots(game)[0]

    def rewrite(name, change):
        with open(os.path.join(shipped, "Game", "DataTables", name)) as f:
            rows = f.read().splitlines()
        with open(os.path.join(tables, name), "w") as f:
            for row in rows:
                cols = row.split("\t")
                if not row.startswith("#") and len(cols) > 5:
                    change(cols)
                f.write("\t".join(cols) + "\n")

    def chapter(cols):
        cols[5] = str(int(cols[5]) // k + 1)  # Target

    def fish(cols):
        if cols[3] == "3":  # bosses
            cols[5] = str(int(cols[5]) // k + 1)  # Blood

    rewrite("Chapter.txt", chapter)
    rewrite("Fish.txt", fish)
    return [folder] + default_roots(game)


def one_run(game, mode, frames, cores, save, fast, display, quick):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if mode == "windowed":
        env["DISPLAY"] = display
        env.pop("SDL_VIDEODRIVER", None)
    else:
        env["SDL_VIDEODRIVER"] = "dummy"
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "data")
        if save:
            shutil.copytree(save, data)
        else:
            os.makedirs(data)
        cmd = [game, "--autoplay", "--frames", str(frames), "--seed", "7", "--data-dir", data,
               "--log-level", "error", "--stats"]
        if quick > 1:
            for root in quick_tables(game, quick, os.path.join(scratch, "quick")):
                cmd += ["--assets", root]
        if mode == "headless":
            cmd += ["--headless", "--fast"]
        elif fast:
            cmd += ["--fast"]
        if cores is not None:
            cmd = ["taskset", "-c", cores] + cmd
        log = open(os.path.join(scratch, "out.txt"), "w+")
        proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)
        pid = proc.pid
        hwm = rss_max = 0
        split = None
        while proc.poll() is None:
            # taskset execs the game, so the pid is the game's.
            h, r = status_kb(pid, "VmHWM"), status_kb(pid, "VmRSS")
            if h:
                hwm = max(hwm, h)
            if r and r > rss_max:
                rss_max = r
                if mode == "windowed":
                    split = driver_kb(pid) or split
            time.sleep(0.05)
        if proc.returncode != 0:
            raise SystemExit("%s exited with %d" % (game, proc.returncode))
        log.seek(0)
        pictures = [l.strip() for l in log if l.startswith("stats, pictures")]
        return hwm, rss_max, split, pictures[-1] if pictures else ""


def start_xvfb():
    if os.environ.get("DISPLAY"):
        return None, os.environ["DISPLAY"]
    if not shutil.which("Xvfb"):
        raise SystemExit("windowed runs need DISPLAY or Xvfb (apt-get install xvfb)")
    display = ":%d" % (90 + os.getpid() % 9)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1080x1920x24"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return xvfb, display


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--mode", choices=["windowed", "headless", "both"], default="both")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=6000)
    ap.add_argument("--cores", default=None, help="pin each run to these cores (taskset list)")
    ap.add_argument("--quick", type=int, default=1000, help="play the chapters this many times quicker")
    ap.add_argument("--save", default=None, help="data folder every run starts from a copy of")
    ap.add_argument("--fast", action="store_true", help="windowed runs without the 30 fps sleep")
    ap.add_argument("games", nargs="+")
    a = ap.parse_args()
    modes = ["windowed", "headless"] if a.mode == "both" else [a.mode]
    xvfb, display = (None, None)
    if "windowed" in modes:
        xvfb, display = start_xvfb()
    try:
        results = {(g, m): [] for g in a.games for m in modes}
        for _ in range(a.runs):
            for m in modes:
                for g in a.games:
                    results[(g, m)].append(one_run(g, m, a.frames, a.cores, a.save, a.fast, display, a.quick))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    mb = lambda kb: kb / 1024.0
    for (g, m), runs in results.items():
        hwm = [r[0] for r in runs]
        line = "%-8s %s: peak (VmHWM) %s MB, median %.1f" % (m, g, " ".join("%.1f" % mb(h) for h in hwm),
                                                             mb(statistics.median(hwm)))
        if m == "windowed":
            rest = [mb(r[1] - r[2][0] - r[2][1]) for r in runs if r[2]]
            drv = [(mb(r[2][0]), mb(r[2][1])) for r in runs if r[2]]
            line += "\n         at the largest sample: RSS %s MB; driver files %s MB, driver code %s MB;" % (
                " ".join("%.1f" % mb(r[1]) for r in runs), " ".join("%.1f" % d[0] for d in drv),
                " ".join("%.1f" % d[1] for d in drv))
            if rest:
                line += "\n         without them %s MB, median %.1f" % (" ".join("%.1f" % x for x in rest),
                                                                         statistics.median(rest))
        for r in runs:
            if r[3]:
                line += "\n         " + r[3]
        print(line)


if __name__ == "__main__":
    sys.exit(main())

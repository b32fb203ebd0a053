#!/usr/bin/env python3
"""Times the start of the game: from spawning the process to the log line that marks the main
procedure, over several headless runs on fresh data folders; prints each run and the median.

    scripts/time_start.py [--runs N] [--core C] [--marker TEXT] GAME [GAME ...]

Several games (say, two builds) are run in turn, run by run, so that they see the same load.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

MAIN_MARKER = "Main procedure entered"


def one_run(game, core, marker):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data:
        cmd = [game, "--headless", "--fast", "--frames", "600", "--seed", "7", "--data-dir", data]
        if core is not None:
            cmd = ["taskset", "-c", str(core)] + cmd
        t0 = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
        seen = None
        for line in p.stderr:
            if marker in line:
                seen = time.perf_counter() - t0
                p.kill()
                break
        p.wait()
        return seen


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--core", type=int, default=None, help="pin each run to this core")
    ap.add_argument("--marker", default=MAIN_MARKER, help="log text that ends the timing")
    ap.add_argument("games", nargs="+")
    a = ap.parse_args()
    times = {g: [] for g in a.games}
    for _ in range(a.runs):
        for g in a.games:
            t = one_run(g, a.core, a.marker)
            if t is None:
                print("%s: the marker %r never appeared" % (g, a.marker), file=sys.stderr)
                return 1
            times[g].append(t)
    for g in a.games:
        ms = ", ".join("%.0f" % (t * 1000) for t in times[g])
        print("%s: median %.0f ms (runs: %s)" % (g, statistics.median(times[g]) * 1000, ms))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Headless simulation speed: runs `GAME --headless --fast --frames N` (with --autoplay) several
times, each on a fresh copy of a data folder (or an empty one: early play), and prints frames per
second by wall clock and by the process's own CPU time, with their medians.

    scripts/time_frames.py [--runs R] [--frames N] [--core C] [--save DIR] GAME [GAME ...]

Several games are run in turn, run by run, so that they see the same load. The frames before the
main screen count too; --save DIR starts every run from a copy of DIR (say, a long autoplay run's
data folder, for a busy sea).
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(game, frames, core, save):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "data")
        if save:
            shutil.copytree(save, data)
        else:
            os.makedirs(data)
        cmd = [game, "--headless", "--fast", "--autoplay", "--frames", str(frames), "--seed", "7",
               "--data-dir", data, "--log-level", "warning"]
        if core is not None:
            cmd = ["taskset", "-c", str(core)] + cmd
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        t0 = time.perf_counter()
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        wall = time.perf_counter() - t0
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if run.returncode != 0:
            raise SystemExit("%s exited with %d" % (game, run.returncode))
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        return frames / wall, frames / cpu


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--frames", type=int, default=9000)
    ap.add_argument("--core", type=int, default=None, help="pin each run to this core")
    ap.add_argument("--save", default=None, help="data folder every run starts from a copy of")
    ap.add_argument("games", nargs="+")
    a = ap.parse_args()
    results = {g: [] for g in a.games}
    for _ in range(a.runs):
        for g in a.games:
            results[g].append(one_run(g, a.frames, a.core, a.save))
    for g in a.games:
        wall = [r[0] for r in results[g]]
        cpu = [r[1] for r in results[g]]
        print("%s: median %.0f frames/s wall, %.0f frames/s CPU (wall runs: %s)" % (
            g, statistics.median(wall), statistics.median(cpu), ", ".join("%.0f" % w for w in wall)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

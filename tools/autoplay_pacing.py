#!/usr/bin/env python3
"""Plays seeded autoplay runs side by side and prints their pacing as a markdown table.

    tools/autoplay_pacing.py [--binary build/tidewick] [--minutes 60] [--seeds 1,2,3,4,5]
                             [--ads ask] [--out DIR]

Each run writes its report under DIR/seed<N>/ (progression.csv, summary.txt, progression.png).
The table gives, per seed, when sublevels 1-2, 1-5 (the first boss), 2-5, 3-5, ... were reached,
the boss attempts and failures, the longest stretch with nothing affordable, and the income per
minute at the end.
"""

import argparse
import concurrent.futures
import csv
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def play(binary, seed, minutes, ads, out):
    report = os.path.join(out, f"seed{seed}")
    data = tempfile.mkdtemp(prefix=f"tw_pacing_{seed}_")
    cmd = [binary, "--headless", "--fast", "--autoplay", "--seed", str(seed), "--ads", ads,
           "--frames", str(int(minutes * 60 * 30)), "--data-dir", data, "--report", report,
           "--log-level", "error"]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return seed, report


def reached(summary, text):
    m = re.search(r"^\s+" + re.escape(text) + r"\s+(\d+:\d\d)$", summary, re.M)
    return m.group(1) if m else "-"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "tidewick"))
    ap.add_argument("--minutes", type=float, default=60)
    ap.add_argument("--seeds", default="1,2,3,4,5")
    ap.add_argument("--ads", default="ask")
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "tw_pacing"))
    args = ap.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    os.makedirs(args.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(seeds)) as pool:
        runs = list(pool.map(lambda s: play(args.binary, s, args.minutes, args.ads, args.out), seeds))
    marks = ["1-2", "1-5", "2-1", "2-5", "3-5", "4-5", "5-5", "6-5"]
    print(f"Autoplay, {args.minutes:g} simulated minutes, --ads {args.ads} (m:ss when reached)\n")
    print("| seed | " + " | ".join(marks) + " | final | boss tries / fails | longest nothing affordable"
          " | income/min at end |")
    print("|" + "---|" * (len(marks) + 5))
    for seed, report in runs:
        with open(os.path.join(report, "summary.txt")) as f:
            summary = f.read()
        with open(os.path.join(report, "progression.csv")) as f:
            rows = list(csv.DictReader(f))
        final = re.search(r"Final level: (\S+)", summary).group(1)
        boss = re.search(r"Boss attempts: (\d+), beaten: (\d+), failed: (\d+)", summary)
        stuck = re.search(r"nothing affordable[^:]*: (\d+:\d\d)", summary).group(1)
        income = rows[-1]["income_per_min"] if rows else "-"
        cells = [reached(summary, m) for m in marks]
        print(f"| {seed} | " + " | ".join(cells) + f" | {final} | {boss.group(1)} / {boss.group(3)} | {stuck}"
              f" | {income} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())

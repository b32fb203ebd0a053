#!/usr/bin/env python3
"""Soak: a long seeded autoplay run, its resident memory at every simulated minute.

  python3 scripts/soak.py --binary build-asan/tidewick --minutes 60

Runs `tidewick --headless --fast --autoplay` for the given simulated minutes on a fresh data dir,
reads VmRSS of the process each time the built-in player prints its minute line, and prints the
figures, the growth per minute after --settle minutes (a least-squares slope) and the wall time.
A new level brings its sea's, boss's and fish's pictures: a rise in a minute that entered a new
level is listed as a step, and the creep is the growth of every other minute after --settle, the
figure a leak shows in. Under AddressSanitizer, freed memory waits in a quarantine before reuse
(256 MB by default, which takes most of an hour to fill); the soak sets 32 MB unless ASAN_OPTIONS
says otherwise, so that it fills within the first minutes. With a sanitizer build the run halts
on the first report and leaks are checked at exit. Fails (exit 1) on a sanitizer report, a non-zero exit,
or a creep above --max-creep-kib per minute.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

MINUTE_LINE = re.compile(r"^\[autoplay (\d+):(\d\d)\] level (\S+),")
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehavior")


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def slope(points):
    """Least-squares growth per minute of (minute, kib) points."""
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(p[0] for p in points) / n
    my = sum(p[1] for p in points) / n
    sxx = sum((p[0] - mx) ** 2 for p in points)
    return sum((p[0] - mx) * (p[1] - my) for p in points) / sxx if sxx else 0.0


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(root, "build-asan", "tidewick"))
    ap.add_argument("--minutes", type=int, default=60, help="simulated minutes")
    ap.add_argument("--seed", type=int, default=3)
    ap.add_argument("--settle", type=int, default=5, help="minutes left out of the slope")
    ap.add_argument("--max-creep-kib", type=float, default=64.0,
                    help="largest growth per simulated minute, steps left out, that counts as flat")
    ap.add_argument("--log", help="keep the game's whole output here")
    args = ap.parse_args()
    if args.minutes < 1 or args.settle < 0:
        ap.error("--minutes must be at least 1 and --settle not negative")
    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        ap.error("no executable at " + binary)

    work = tempfile.mkdtemp(prefix="tidewick-soak-")
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:quarantine_size_mb=32")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(root, "tools", "lsan.supp"))
    cmd = [binary, "--headless", "--fast", "--autoplay", "--ads", "complete", "--seed", str(args.seed),
           "--frames", str(args.minutes * 60 * 30), "--data-dir", os.path.join(work, "data"),
           "--log-level", "warning"]
    started = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    samples = [(0, rss_kib(proc.pid) or 0, 0.0, "-")]
    reports = []
    log = open(args.log, "w") if args.log else None

    def reader():
        for raw in proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if log:
                log.write(line + "\n")
            m = MINUTE_LINE.match(line)
            if m and int(m.group(2)) == 0:
                kib = rss_kib(proc.pid)
                if kib is not None:
                    samples.append((int(m.group(1)), kib, time.monotonic() - started, m.group(3)))
                    print("minute %3d: RSS %7.1f MiB, level %-5s (wall %5.0f s)"
                          % (samples[-1][0], kib / 1024.0, m.group(3), samples[-1][2]), flush=True)
            if SANITIZER_REPORT.search(line):
                reports.append(line)

    t = threading.Thread(target=reader, daemon=True)
    t.start()
    rc = proc.wait()
    t.join()
    wall = time.monotonic() - started
    if log:
        log.close()
    shutil.rmtree(work, ignore_errors=True)

    later = [(m, k) for m, k, _, _ in samples if m >= args.settle]
    growth = slope(later)
    steps, creep = [], 0
    for (m0, k0, _, level0), (m1, k1, _, level) in zip(samples, samples[1:]):
        if m1 <= args.settle:
            continue
        # A new level brings its sea's, its boss's and its fish's pictures; any other rise is creep.
        if level != level0 and k1 > k0:
            steps.append("minute %d (level %s) +%.1f MiB" % (m1, level, (k1 - k0) / 1024.0))
        else:
            creep += k1 - k0
    minutes = max(1, samples[-1][0] - args.settle) if samples[-1][0] > args.settle else 0
    creep_rate = creep / minutes if minutes else 0.0
    print("simulated %d min in %.0f s wall; exit %d" % (args.minutes, wall, rc))
    if later:
        print("RSS after minute %d: %.1f .. %.1f MiB, slope %.1f KiB per simulated minute"
              % (args.settle, min(k for _, k in later) / 1024.0, max(k for _, k in later) / 1024.0, growth))
        print("steps (pictures of a sea or boss seen first): %s" % ("; ".join(steps) or "none"))
        print("creep without the steps: %+.0f KiB in %d min, %.1f KiB per simulated minute"
              % (creep, minutes, creep_rate))
    failed = False
    if reports:
        print("sanitizer reports:\n  " + "\n  ".join(reports[:10]), file=sys.stderr)
        failed = True
    if rc != 0:
        print("the run exited with %d" % rc, file=sys.stderr)
        failed = True
    if minutes and creep_rate > args.max_creep_kib:
        print("memory creeps: %.1f KiB per minute after minute %d (limit %.1f)"
              % (creep_rate, args.settle, args.max_creep_kib), file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Kills seeded autoplay runs with SIGKILL and checks that the save survives every kill.

Each round starts `tidewick --headless --fast --autoplay` on one data dir, kills it at a random
(seeded) moment, then checks a copy of save.db as the kill left it (with its -wal and -shm):
it opens, `PRAGMA integrity_check` says ok, the board is one the game could have left, and no
value that only grows went back. Then a short
plain run on the real data dir must reach the main screen, exit 0 and leave the file in place.

  python3 tests/app/kill/kill_run.py --binary build/tidewick --kills 100 --seed 7

Exit status 0 when every round passed; the first failure stops the run, and the data dir is kept.
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# Values a player earns and never loses. Each is (key or key pattern, default while absent).
# Defaults are what the game reads for an absent key, so "absent" never counts as going back.
GROWING_INTS = {
    "CannonMaxLevel": 1,
    "DefaultCannonLevel": 1,
    "SeqGuideNumber": 0,
    "HurtLevel": 0,
    "SFEarningLevel": 0,
    "MFEarningLevel": 0,
    "BFEarningLevel": 0,
    "NetProbabilityLevel": 1,
    "NetRangeLevel": 1,
    "LowerCostLevel": 1,
    "HigherPriceLevel": 1,
    "FireVelocityLevel": 1,
    "CriticalProbabilityLevel": 1,
    "BoundsLevel": 1,
    "ElectrifiedLevel": 1,
    "LaserLevel": 1,
    "PolluteWeakLevel": 1,
}
# Per slot: unlock flags (once true, always true) and the number of videos watched towards one.
GROWING_PATTERNS = [re.compile(p) for p in (r"SlotIsUnlock_\d+", r"SceneCannonIsUnlock_\d+",
                                            r"SlotAdTimes\d+", r"FireSlotAdTimes\d+")]
MAIN_SCREEN_LINE = "Main screen shown."


class Failure(Exception):
    pass


def read_store(data_dir, scratch):
    """Opens a copy of the store as the kill left it; returns the prefs as a dict."""
    src = os.path.join(data_dir, "save.db")
    if not os.path.exists(src):
        return None
    if os.path.isdir(scratch):
        shutil.rmtree(scratch)
    os.makedirs(scratch)
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(src + suffix):
            shutil.copy2(src + suffix, os.path.join(scratch, "save.db" + suffix))
    try:
        db = sqlite3.connect(os.path.join(scratch, "save.db"))
        try:
            check = [row[0] for row in db.execute("PRAGMA integrity_check")]
            if check != ["ok"]:
                raise Failure("integrity_check: " + "; ".join(map(str, check[:5])))
            tables = {row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type='table'")}
            if "prefs" not in tables:
                # A kill before the first commit leaves a file without our tables: nothing to compare.
                return {}
            return dict(db.execute("SELECT key, value FROM prefs"))
        finally:
            db.close()
    except sqlite3.Error as e:
        raise Failure("the store does not open: %s" % e)


def growing_values(prefs):
    """The values that only grow, as comparable numbers or tuples."""
    out = {"level pair": (as_int(prefs.get("Fish_CurrentLevel"), 1), as_int(prefs.get("SubLevel"), 1))}
    for key, default in GROWING_INTS.items():
        out[key] = as_int(prefs.get(key), default)
    for key, value in prefs.items():
        if any(p.fullmatch(key) for p in GROWING_PATTERNS):
            out[key] = as_int(value, 0)
    return out


def as_int(value, default):
    if value is None:
        return default
    if isinstance(value, int):
        return value
    raise Failure("a growing value is stored as %r, not an integer" % (value,))


def compare(before, after, when):
    # Level pair and the named ints are always present; a per-slot key that vanished counts as 0.
    went_back = ["%s %s -> %s" % (key, old, after.get(key, 0))
                 for key, old in before.items() if after.get(key, 0) < old]
    if went_back:
        raise Failure(when + ": went back: " + ", ".join(went_back))


def check_board(prefs):
    """A board that the game itself could have left: every cannon within the best level reached,
    none in a locked board slot, and a coin count that reads as a whole number of at least 0."""
    best = as_int(prefs.get("CannonMaxLevel"), 1)
    problems = []
    for key, value in prefs.items():
        m = re.fullmatch(r"(Slot)?CannonLevel_(\d+)", key)
        if not m or not isinstance(value, int) or value <= 0:
            continue
        if value > best:
            problems.append("%s is %d, above the best level %d" % (key, value, best))
        if not m.group(1) and int(m.group(2)) >= 5 and prefs.get("SlotIsUnlock_" + m.group(2)) != 1:
            problems.append("%s holds a cannon in a locked slot" % key)
    coins = prefs.get("Fish_CoinCount")
    if coins is not None and not (isinstance(coins, str) and coins.isdigit()):
        problems.append("Fish_CoinCount is %r" % (coins,))
    if problems:
        raise Failure("board: " + "; ".join(problems))


def moved_aside(data_dir):
    return sorted(f for f in os.listdir(data_dir) if ".corrupt-" in f)


def run_to_main_screen(binary, data_dir, frames, timeout):
    cmd = [binary, "--headless", "--fast", "--frames", str(frames), "--data-dir", data_dir,
           "--log-level", "info"]
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout,
                           env=game_env())
    except subprocess.TimeoutExpired:
        raise Failure("the start after the kill did not end within %s s" % timeout)
    text = p.stdout.decode("utf-8", "replace")
    if p.returncode != 0:
        raise Failure("the start after the kill exited with %d:\n%s" % (p.returncode, tail(text)))
    if MAIN_SCREEN_LINE not in text:
        raise Failure("the start after the kill did not reach the main screen in %d frames:\n%s"
                      % (frames, tail(text)))
    errors = [line for line in text.splitlines() if line.startswith("[error]")]
    if errors:
        raise Failure("the start after the kill logged errors:\n" + "\n".join(errors[:10]))


def tail(text, lines=15):
    return "\n".join(text.splitlines()[-lines:])


def game_env():
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    return env


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True, help="the built tidewick")
    ap.add_argument("--kills", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1, help="seeds the kill moments and the game runs")
    ap.add_argument("--min-seconds", type=float, default=0.05, help="earliest kill after a start")
    ap.add_argument("--max-seconds", type=float, default=2.5, help="latest kill after a start")
    ap.add_argument("--start-frames", type=int, default=150, help="frames the check start may take")
    ap.add_argument("--data-dir", help="the data dir to play on (default: a new temporary one)")
    args = ap.parse_args()
    if args.kills < 1 or args.min_seconds < 0 or args.max_seconds < args.min_seconds:
        ap.error("--kills must be at least 1 and --min-seconds <= --max-seconds")
    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        ap.error("no executable at " + binary)

    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="tidewick-kill-")
    data_dir = os.path.abspath(args.data_dir) if args.data_dir else os.path.join(work, "data")
    os.makedirs(data_dir, exist_ok=True)
    scratch = os.path.join(work, "as-killed")
    best = None
    started = time.monotonic()
    passed = 0
    try:
        for i in range(1, args.kills + 1):
            delay = rng.uniform(args.min_seconds, args.max_seconds)
            cmd = [binary, "--headless", "--fast", "--autoplay", "--ads", "complete",
                   "--seed", str(args.seed * 1000 + i), "--data-dir", data_dir, "--log-level", "warning"]
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=game_env())
            time.sleep(delay)
            if proc.poll() is not None:
                raise Failure("round %d: the autoplay run ended by itself (exit %d) before the kill"
                              % (i, proc.returncode))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            when = "round %d (kill after %.2f s)" % (i, delay)
            try:
                prefs = read_store(data_dir, scratch)
                if moved_aside(data_dir):
                    raise Failure("the store was moved aside: " + ", ".join(moved_aside(data_dir)))
                if prefs is not None:
                    check_board(prefs)
                    now = growing_values(prefs)
                    if best is not None:
                        compare(best, now, "after the kill")
                    best = now
                run_to_main_screen(binary, data_dir, args.start_frames, timeout=120)
                if moved_aside(data_dir):
                    raise Failure("the start moved the store aside: " + ", ".join(moved_aside(data_dir)))
                prefs = read_store(data_dir, scratch)
                if prefs is not None:
                    now = growing_values(prefs)
                    if best is not None:
                        compare(best, now, "after the start")
                    best = now
            except Failure as f:
                raise Failure("%s: %s" % (when, f))
            passed += 1
            print("%s: ok, level %d-%d, best cannon %d" % (when, best["level pair"][0], best["level pair"][1],
                                                           best["CannonMaxLevel"]) if best else when + ": ok",
                  flush=True)
    except Failure as f:
        print("FAILED: %s" % f, file=sys.stderr)
        print("%d of %d kills passed; the data dir is kept at %s" % (passed, args.kills, data_dir), file=sys.stderr)
        return 1
    print("%d of %d kills passed in %.0f s" % (passed, args.kills, time.monotonic() - started))
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

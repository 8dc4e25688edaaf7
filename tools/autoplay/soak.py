#!/usr/bin/env python3
"""The soak: the scripted player's rounds, one after the other in one game process (the sanitizer
build of evo_autoplay, started by scripts/soak). It fails on:
- any sanitizer report (AddressSanitizer, LeakSanitizer at the exit, UndefinedBehaviorSanitizer);
- a warning, an error or an exception in the game's log;
- the game stuck, or ending before every round has ended (the player's exit status);
- resident memory that grows: it is sampled every `--sample-every` rounds (50 by default), and the
  last sample must be within 5 % of the first.
It prints the samples, the rounds per minute and the time taken.

usage: soak.py AUTOPLAY ROUNDS [--sample-every N] [--seed N] [--fixed-dt S] [--work DIR]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROUND = re.compile(r"^round (\d+): ")
SANITIZER = re.compile(r"(ERROR|WARNING): (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
GROWTH_LIMIT = 0.05


def rss_kb(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("autoplay")
    parser.add_argument("rounds", type=int)
    parser.add_argument("--sample-every", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--fixed-dt", default="0.0166666666666667")
    parser.add_argument("--work", default="build/soak")
    a = parser.parse_args()
    work = Path(a.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # A small quarantine of freed memory: the default 256 MB fills over the first few dozen rounds and
    # reads as growth in a short soak (use-after-free is still caught within the last 16 MB freed).
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:halt_on_error=1:abort_on_error=1:quarantine_size_mb=16")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    command = [a.autoplay, "--headless", "--fixed-dt", a.fixed_dt, "--seed", str(a.seed), "--rounds", str(a.rounds),
               "--stall-seconds", "150", "--data-dir", str(work / "data"), "--log", str(work / "game.log")]
    began = time.monotonic()
    stderr = open(work / "stderr.txt", "w")
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=stderr, text=True, env=env)
    samples = []
    last = 0
    with open(work / "rounds.txt", "w") as rounds:
        for line in process.stdout:
            rounds.write(line)
            m = ROUND.match(line)
            if not m:
                if line.startswith("autoplay: "):
                    print(line.rstrip(), flush=True)
                continue
            last = int(m.group(1))
            if last % a.sample_every == 0:
                kb = rss_kb(process.pid)
                samples.append((last, kb, time.monotonic() - began))
                print(f"soak: round {last}: resident {kb} KB, {time.monotonic() - began:.0f} s", flush=True)
    status = process.wait()
    stderr.close()
    took = time.monotonic() - began
    failures = []
    if status != 0:
        failures.append(f"evo_autoplay ended with status {status} after {last} rounds")
    reports = [line for line in (work / "stderr.txt").read_text(errors="replace").splitlines() if SANITIZER.search(line)]
    if reports:
        failures.append("sanitizer reports:\n  " + "\n  ".join(reports[:20]))
    log = work / "game.log"
    bad = [line for line in log.read_text(errors="replace").splitlines() if not line.startswith("Log: ")] if log.exists() else []
    if bad:
        failures.append("warnings or errors in the game's log:\n  " + "\n  ".join(bad[:20]))
    if len(samples) >= 2 and samples[0][1] and samples[-1][1]:
        first, final = samples[0][1], samples[-1][1]
        if abs(final - first) > GROWTH_LIMIT * first:
            failures.append(f"resident memory moved from {first} KB at round {samples[0][0]} to {final} KB at round "
                            f"{samples[-1][0]} (more than {GROWTH_LIMIT:.0%})")
    print(f"soak: {last} rounds in {took:.0f} s ({60 * last / took:.1f} rounds a minute); resident KB by round: " +
          ", ".join(f"{r}: {kb}" for r, kb, _ in samples))
    if failures:
        print("soak: FAILED\n" + "\n".join(failures), file=sys.stderr)
        sys.exit(1)
    print("soak: passed")


if __name__ == "__main__":
    main()

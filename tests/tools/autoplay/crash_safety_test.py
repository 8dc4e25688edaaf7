#!/usr/bin/env python3
"""Crash safety: the scripted player is killed with SIGKILL at seeded random moments of its play and
started again each time on the same data folder (each kill a seeded random time, up to 4 s, after the
run reached the lobby or after its first round). After every kill the store is a sound database (no
broken file moved aside) holding at least the progress the game had committed: the state after the
last round it reported, or that state with a prefix of the next round's store writes (each write is
committed on its own, progress.py lists them in order). Every restart reaches the lobby, and the
lobby starts from what the store holds. No run logs a warning or an error.

usage: crash_safety_test.py AUTOPLAY ASSETS WORK_DIR [--kills N] [--seed N]
"""
import argparse
import random
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import progress  # noqa: E402

FIXED_DT = "0.0166666666666667"
START_TIMEOUT = 120
MAX_ROUND_DNA = 3000


class Run:
    """One start of the game on the data folder, its output read as it comes."""

    def __init__(self, autoplay, assets, data, log, rounds, seed):
        command = [autoplay, "--headless", "--fixed-dt", FIXED_DT, "--seed", str(seed), "--rounds", str(rounds),
                   "--assets", assets, "--data-dir", str(data), "--log", str(log)]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lines = []
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.ended = True
            self.changed.notify_all()

    ended = False

    def wait_for(self, rounds, timeout):
        """Until the lobby has been reached and `rounds` rounds have been reported; False on timeout."""
        def reached():
            return self.lobby() and sum(1 for line in self.lines if progress.parse_round(line)) >= rounds
        with self.changed:
            return self.changed.wait_for(lambda: reached() or self.ended, timeout) and bool(reached())

    def finish(self):
        self.process.wait()
        self.reader.join(10)

    def lobby(self):
        return next((progress.parse_lobby(line) for line in self.lines if progress.parse_lobby(line)), None)


def state_of(keys):
    return progress.State(region=progress.REGIONS[keys[progress.REGION_KEY]],
                          region_level=keys[progress.REGION_LEVEL_KEY], level=keys["Level"],
                          total=keys["CollectedDna"], bar=keys["DnaBarDinoLvl"],
                          bar_region=progress.REGIONS[keys["RegionInPreviousRoundKey"]])


def committed_states(tables, state):
    """Every set of progress keys a kill may leave after `state`: it, or a prefix of the writes of
    one more round with any DNA (as sorted tuples of the keys and values)."""
    base = progress.as_store(state)
    allowed = {tuple(sorted(base.items()))}
    for dna in range(MAX_ROUND_DNA + 1):
        try:
            writes, after = progress.reward_writes(tables, state, dna)
            more, _ = progress.lobby_writes(tables, after, dna)
        except progress.ContentError:
            continue
        writes += more
        for n in range(1, len(writes) + 1):
            allowed.add(tuple(sorted(progress.apply(base, writes[:n]).items())))
    return allowed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("autoplay")
    parser.add_argument("assets")
    parser.add_argument("work")
    parser.add_argument("--kills", type=int, default=20)
    parser.add_argument("--seed", type=int, default=20)
    parser.add_argument("--longest", type=float, default=4.0, help="latest kill, in seconds")
    a = parser.parse_args()
    work = Path(a.work)
    shutil.rmtree(work, ignore_errors=True)
    data = work / "data"
    data.mkdir(parents=True)
    tables = progress.Tables(a.assets)
    rng = random.Random(a.seed)
    expected = progress.as_store(progress.State())
    reported_rounds = 0
    failures = []

    def check_logs(index):
        log = work / f"game-{index}.log"
        bad = [line for line in log.read_text().splitlines() if not line.startswith("Log: ")] if log.exists() else []
        if bad:
            failures.append(f"run {index} logged:\n  " + "\n  ".join(bad[:10]))

    for kill in range(a.kills + 1):
        last = kill == a.kills
        run = Run(a.autoplay, a.assets, data, work / f"game-{kill}.log", 1 if last else 1000000, a.seed + kill)
        # Each kill comes a random time after the run reached the lobby, or after its first round ended.
        after_rounds = 0 if last else rng.randint(0, 1)
        if not run.wait_for(after_rounds, START_TIMEOUT):
            run.process.kill()
            run.finish()
            sys.exit(f"run {kill} did not reach the lobby and {after_rounds} rounds in {START_TIMEOUT} s:\n" +
                     "\n".join(run.lines))
        started = run.lobby()
        if started != state_of(expected).shown():
            failures.append(f"run {kill} started in the lobby at {started}, the store holds {expected}")
        if last:
            run.finish()
            if run.process.returncode != 0:
                failures.append(f"the last run ended with status {run.process.returncode}: {run.lines}")
            check_logs(kill)
            break
        delay = rng.uniform(0.1, a.longest)
        moment = f"{delay:.2f} s after " + ("the lobby" if after_rounds == 0 else "the first round")
        time.sleep(delay)
        run.process.send_signal(signal.SIGKILL)
        run.finish()
        check_logs(kill)
        rounds = [r for r in map(progress.parse_round, run.lines) if r]
        reported_rounds += len(rounds)
        broken = sorted(p.name for p in data.iterdir() if ".corrupt-" in p.name)
        if broken:
            sys.exit(f"after kill {kill} the store was found broken and moved aside: {broken}")
        try:
            keys = progress.progress_keys(progress.read_store(data / "prefs.sqlite"))
        except Exception as e:  # a file that is not a sound database
            sys.exit(f"after kill {kill} ({moment}) the store cannot be read: {e}")
        # The rounds of this run from the state it started in, by the rules: the last committed progress.
        base = state_of(expected)
        for r in rounds:
            base = progress.after_round(tables, base, r["dna"])
            if base.shown() != r["after"]:
                failures.append(f"run {kill}, round {r['number']} left {r['after']}, the rules give {base.shown()}")
                base = state_of(keys)
                break
        candidates = committed_states(tables, base)
        if tuple(sorted(keys.items())) not in candidates:
            failures.append(f"after kill {kill} ({moment}) the "
                            f"store holds {keys}, less than or beside the last committed progress {base}")
        print(f"kill {kill}: {moment}, {len(rounds)} rounds reported, store {keys}")
        expected = keys
    if failures:
        sys.exit("\n".join(failures))
    print(f"crash_safety_test: {a.kills} kills, {reported_rounds} rounds reported, the store sound every time")


if __name__ == "__main__":
    main()

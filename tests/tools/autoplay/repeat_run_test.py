#!/usr/bin/env python3
"""Two runs of the scripted player with the same seed and a fixed time step, started at once on two
fresh data folders: the round lines, the game's log and every stored file match line for line and
byte for byte (the game logs no time of day, so nothing is stripped). The rounds keep the
progression rules: each round starts where the one before left the player, and its "after:" part and
the store at the end are what the rules give for the round's DNA (progress.py); the lobby's egg is the
form reached in the round of the last bar step. No line of the log
is a warning, an error or an exception.

usage: repeat_run_test.py AUTOPLAY ASSETS WORK_DIR [--rounds N] [--seed N]
"""
import argparse
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import progress  # noqa: E402

FIXED_DT = "0.0166666666666667"


def start(autoplay, assets, folder, rounds, seed):
    folder.mkdir(parents=True)
    command = [autoplay, "--headless", "--fixed-dt", FIXED_DT, "--seed", str(seed), "--rounds", str(rounds),
               "--assets", assets, "--data-dir", str(folder / "data"), "--log", str(folder / "game.log")]
    return subprocess.Popen(command, stdout=open(folder / "out.txt", "w"), stderr=open(folder / "err.txt", "w"))


def files(folder):
    return {p.relative_to(folder): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("autoplay")
    parser.add_argument("assets")
    parser.add_argument("work")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--seed", type=int, default=7)
    a = parser.parse_args()
    work = Path(a.work)
    shutil.rmtree(work, ignore_errors=True)
    runs = [work / "a", work / "b"]
    processes = [start(a.autoplay, a.assets, run, a.rounds, a.seed) for run in runs]
    failures = []
    for run, process in zip(runs, processes):
        if process.wait() != 0:
            failures.append(f"{run.name}: exit status {process.returncode}\n" + (run / "out.txt").read_text() +
                            (run / "err.txt").read_text()[-3000:])
    if failures:
        sys.exit("\n".join(failures))

    out = [(run / "out.txt").read_text().splitlines() for run in runs]
    logs = [(run / "game.log").read_text().splitlines() for run in runs]
    for name, pair in (("round lines", out), ("game log", logs)):
        if pair[0] != pair[1]:
            first = next(i for i, (x, y) in enumerate(zip(pair[0] + [""], pair[1] + [""])) if x != y)
            failures.append(f"the {name} differ from line {first + 1}: {pair[0][first:first + 1]} against "
                            f"{pair[1][first:first + 1]}")
    stored = [files(run / "data") for run in runs]
    if stored[0].keys() != stored[1].keys():
        failures.append(f"the data folders hold different files: {sorted(stored[0])} and {sorted(stored[1])}")
    stores = [progress.read_store(run / "data" / "prefs.sqlite") for run in runs]
    if stores[0] != stores[1]:
        failures.append(f"the stores differ: {stores[0]} against {stores[1]}")
    for path in stored[0].keys() & stored[1].keys():
        if path.suffix != ".sqlite" and stored[0][path] != stored[1][path]:
            failures.append(f"{path} differs between the runs")

    bad = [line for line in logs[0] if not line.startswith("Log: ")]
    if bad:
        failures.append("warnings or errors in the log:\n  " + "\n  ".join(bad[:20]))

    tables = progress.Tables(a.assets)
    state = progress.State()
    egg = 0
    lobby = [progress.parse_lobby(line) for line in out[0] if progress.parse_lobby(line)]
    if lobby != [state.shown()]:
        failures.append(f"a fresh store should start in the lobby at {state.shown()}, the run reports {lobby}")
    rounds = [r for r in map(progress.parse_round, out[0]) if r]
    if [r["number"] for r in rounds] != list(range(1, a.rounds + 1)):
        failures.append(f"expected rounds 1 to {a.rounds}, got {[r['number'] for r in rounds]}")
    for r in rounds:
        if (r["region"], r["region_level"]) != (state.region, state.region_level):
            failures.append(f"round {r['number']} was played at {r['region']} {r['region_level']}, the rules say "
                            f"{state.region} {state.region_level}")
        try:
            _, reward = progress.reward_writes(tables, state, r["dna"])
            bar_step, state = progress.lobby_writes(tables, reward, r["dna"])
            # A bar step shows the next egg: the form the round reached.
            if bar_step:
                egg = r["form"]
        except progress.ContentError as e:
            failures.append(f"round {r['number']}: {e}")
            break
        if r["after"] != state.shown():
            failures.append(f"round {r['number']} left {r['after']}, the rules give {state.shown()}")
            break
    keys = progress.progress_keys(stores[0])
    if keys != progress.as_store(state):
        failures.append(f"the store holds {keys}, the rules give {progress.as_store(state)}")
    stored_egg = stores[0].get("PreviousEggIndexKey", (1, 0))[1]
    if stored_egg != egg:
        failures.append(f"the lobby's egg is form {stored_egg}, the form of the round of the last bar step is {egg}")
    if failures:
        sys.exit("\n".join(failures))
    print("\n".join(out[0]))
    print(f"repeat_run_test: {a.rounds} rounds, two runs alike, the progression as the rules give it")


if __name__ == "__main__":
    main()

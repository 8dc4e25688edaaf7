"""Regenerates the game's content under assets/ (run from anywhere: python3 tools/content/generate.py).

    generate.py            writes every file
    generate.py --out DIR  writes them under DIR instead of assets/
    generate.py --check    writes nothing; lists every file whose committed bytes differ from what
                           the generators make (or that is missing) and exits with 1 if there is one

Outputs are deterministic: each file is made by one function of fixed arguments, with no clock,
no unseeded randomness and sorted JSON keys, so two runs write the same bytes. The files are made
in parallel worker processes (one file per task), which changes nothing in their content.
The creature icons under Resources/Sprites/Icons are rendered by the engine (tools/render).
"""
import argparse
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

import controllers  # noqa: E402
import creatures  # noqa: E402
import configs  # noqa: E402
import effects  # noqa: E402
import enemies  # noqa: E402
import eggs  # noqa: E402
import fx  # noqa: E402
import gui  # noqa: E402
import levels  # noqa: E402
import materials  # noqa: E402
import player  # noqa: E402
import props  # noqa: E402
import screens  # noqa: E402
import scenes  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402


def tasks():
    """(path under assets/, function, arguments) of every generated file."""
    # the slow ones (the music, the large sprites) first, so that the workers finish together
    out = [("Resources/Sounds/%s.wav" % name, sounds.wav, (name,)) for name in sounds.SOUNDS]
    for name in sprites.SPRITES:
        out.append(("Resources/Sprites/%s.png" % name, sprites.png, (name,)))
    for name in sprites.BORDERS:
        out.append(("Resources/Sprites/%s.border.json" % name, sprites.border_json, (name,)))
    for index in range(len(creatures.FORMS)):
        for variant in creatures.VARIANTS:
            name = creatures.model_name(index, variant)
            out.append(("Resources/Models/Creatures/%s.glb" % name, creatures.glb, (index, variant)))
            out.append(("Resources/Models/Creatures/%s.controller.json" % name, controllers.creature,
                        (name + ".glb",)))
    for path in props.MODELS:
        out.append(("Resources/Models/%s.glb" % path, props.glb, (path,)))
    out.append(("Resources/Models/Food/Caterpillars.controller.json", controllers.caterpillar, ("Caterpillars.glb",)))
    for name in effects.MODELS:
        out.append(("Resources/Models/Fx/%s.glb" % name, effects.glb, (name,)))
    for path, function, args in materials.all_materials():
        out.append(("Resources/Materials/%s.material.json" % path, function, args))
    for path, function in sorted(gui.FILES.items()):
        out.append((path, function, ()))
    for path, function in sorted(screens.FILES.items()):
        out.append((path, function, ()))
    for path, function in sorted(scenes.FILES.items()):
        out.append((path, function, ()))
    out += configs.files()
    # the object templates and levels (they rebuild the models above in memory)
    for files in (player.FILES, enemies.FILES, eggs.FILES, fx.FILES, levels.FILES):
        for path, function in sorted(files.items()):
            out.append((path, function, ()))
    return out


def _make(task):
    path, function, args = task
    return path, function(*args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ASSETS, help="folder to write into (default: the repository's assets/)")
    parser.add_argument("--check", action="store_true", help="compare with the files in --out instead of writing")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="worker processes")
    options = parser.parse_args()

    work = tasks()
    if options.jobs > 1:
        with multiprocessing.Pool(options.jobs) as pool:
            results = pool.map(_make, work, chunksize=1)
    else:
        results = [_make(task) for task in work]

    stale = []
    for path, data in sorted(results):
        full = os.path.join(options.out, path)
        if options.check:
            try:
                with open(full, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        print(path)
    if options.check:
        for path in stale:
            print("differs from the generator's output: %s" % path)
        print("%d files checked, %d differ" % (len(results), len(stale)))
        return 1 if stale else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())

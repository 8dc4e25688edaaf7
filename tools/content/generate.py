"""Regenerates the game's content under assets/ (run from anywhere: python3 tools/content/generate.py).

Outputs are deterministic; run twice and the files are the same bit for bit.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

import creatures  # noqa: E402
import props  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    return full


def main():
    written = []
    for index, form in enumerate(creatures.FORMS):
        for variant in ("Player", "Enemy"):
            doc = creatures.build(form, index, variant)
            written.append(write("Resources/Models/Creatures/%s_%s.glb" % (form["name"], variant), doc.to_glb()))
    for path, doc in props.all_models():
        written.append(write("Resources/Models/%s.glb" % path, doc.to_glb()))
    for name, data in sounds.all_sounds():
        written.append(write("Resources/Sounds/%s.wav" % name, data))
    for name, canvas in sprites.all_sprites():
        written.append(write("Resources/Sprites/%s.png" % name, canvas.png()))
    for path in written:
        print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()

"""Food, eggs, fences, obstacles, ground tiles and region props: static low-poly models (the
caterpillar also has its Idle and Run animations). Every model stands on y = 0, faces +z and is
about one unit across unless it is a tile. Names match the kinds and content the game refers to.
"""
import math

import shapes
from gltf import Document, MeshBuilder, quat_axis_angle

# One palette for every static model. Plants that are food are darker or brighter than the ground
# of either region (grass, sand) so they stand out from above.
GREEN = dict(leaf=(0.16, 0.55, 0.22), leaf2=(0.11, 0.44, 0.19), wood=(0.55, 0.36, 0.20), berry=(0.90, 0.12, 0.32),
             berry2=(0.55, 0.20, 0.75), fruit=(1.0, 0.72, 0.12), fruit2=(0.86, 0.52, 0.08), stone=(0.64, 0.64, 0.68),
             stone2=(0.50, 0.50, 0.55), grass=(0.44, 0.70, 0.31), grass2=(0.40, 0.65, 0.28),
             tuft=(0.30, 0.60, 0.20), tuft2=(0.52, 0.78, 0.26), sand=(0.94, 0.84, 0.60), sand2=(0.91, 0.79, 0.54),
             dune=(0.88, 0.70, 0.44), cactus=(0.24, 0.58, 0.34), cactus2=(0.18, 0.46, 0.28), flower=(1.0, 0.55, 0.75),
             bush=(0.20, 0.62, 0.16), bush2=(0.13, 0.48, 0.14), pine=(0.06, 0.42, 0.30), pine2=(0.04, 0.33, 0.25),
             frond=(0.42, 0.76, 0.16), frond2=(0.30, 0.62, 0.12), palmwood=(0.66, 0.48, 0.30),
             coconut=(0.42, 0.26, 0.14), nest=(0.62, 0.44, 0.24), shell=(0.97, 0.95, 0.88), spot=(0.55, 0.75, 0.95),
             plank=(0.74, 0.52, 0.28), metal=(0.35, 0.35, 0.38), gold=(1.0, 0.80, 0.20), gold2=(0.95, 0.60, 0.10),
             pip=(0.45, 0.22, 0.08), cat1=(0.72, 0.92, 0.16), cat2=(1.0, 0.60, 0.10), eye=(0.05, 0.05, 0.05),
             red=(0.90, 0.25, 0.20))


def _single(name, build, palette=GREEN):
    doc = Document()
    mb = MeshBuilder()
    build(mb)
    mesh = doc.mesh(name, mb, palette)
    doc.node(name, mesh=mesh)
    return doc


def berries(mb):
    """A low berry bush heavy with red and purple berries, seen mostly from above."""
    shapes.sphere(mb, "leaf", (0, 0.26, 0), (0.34, 0.22, 0.34), rings=3, segments=7)
    shapes.sphere(mb, "leaf2", (0.14, 0.2, -0.12), (0.22, 0.16, 0.22), rings=3, segments=6)
    for i in range(11):
        a = 2 * math.pi * i / 7 if i < 7 else 2 * math.pi * (i - 7) / 4 + 0.4
        r = 0.27 if i < 7 else 0.12
        y = 0.36 + (0.06 * (i % 2) if i < 7 else 0.12)
        shapes.sphere(mb, "berry" if i % 3 else "berry2", (math.cos(a) * r, y, math.sin(a) * r),
                      (0.075, 0.075, 0.075), rings=3, segments=5)


def pineapple(mb):
    shapes.sphere(mb, "fruit", (0, 0.24, 0), (0.17, 0.24, 0.17), rings=4, segments=7)
    for i in range(7):
        a = 2 * math.pi * (i + 0.5) / 7
        shapes.box(mb, "fruit2", (math.cos(a) * 0.155, 0.24, math.sin(a) * 0.155), (0.03, 0.03, 0.03),
                   turn=(0, -math.degrees(a), 45))
    for i in range(6):
        a = 2 * math.pi * i / 6
        shapes.cone(mb, "leaf" if i % 2 else "leaf2", (math.cos(a) * 0.05, 0.58, math.sin(a) * 0.05),
                    (0.045, 0.16, 0.045), sides=4, turn=(math.cos(a) * 25, 0, -math.sin(a) * 25))


def bush(mb):
    for x, z, r in ((0, 0, 0.36), (0.24, 0.1, 0.25), (-0.22, -0.05, 0.27), (0.02, -0.24, 0.23)):
        shapes.sphere(mb, "bush2" if r < 0.3 else "bush", (x, r * 0.9, z), (r, r * 0.85, r), rings=3, segments=7)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        shapes.sphere(mb, "flower", (math.cos(a) * 0.24, 0.5 + 0.08 * (i % 2), math.sin(a) * 0.24),
                      (0.045, 0.03, 0.045), rings=2, segments=5)


def pine(mb):
    shapes.prism(mb, "wood", (0, 0.2, 0), (0.07, 0.2, 0.07), sides=5)
    for i, (y, r) in enumerate(((0.52, 0.44), (0.84, 0.35), (1.12, 0.25))):
        shapes.cone(mb, "pine2" if i % 2 else "pine", (0, y, 0), (r, 0.3, r), sides=8)


def palm(mb):
    for i in range(4):
        shapes.prism(mb, "palmwood" if i % 2 else "wood", (0.035 * i, 0.16 + i * 0.3, 0),
                     (0.075 - i * 0.008, 0.16, 0.075 - i * 0.008), sides=6, top=0.9)
    for i in range(7):
        a = 360.0 * i / 7
        r = math.radians(a)
        shapes.box(mb, "frond" if i % 2 else "frond2", (math.cos(r) * 0.32 + 0.1, 1.2, math.sin(r) * 0.32),
                   (0.09, 0.02, 0.34), turn=(16, -a + 90, 0), top=(0.3, 1.0))
    for i in range(3):
        a = 2 * math.pi * i / 3
        shapes.sphere(mb, "coconut", (0.1 + math.cos(a) * 0.07, 1.14, math.sin(a) * 0.07), (0.06, 0.06, 0.06),
                      rings=3, segments=5)


def egg_food(mb):
    shapes.prism(mb, "nest", (0, 0.05, 0), (0.28, 0.05, 0.28), sides=9, top=1.15)
    for x, z in ((0.1, 0.05), (-0.1, 0.06), (0.0, -0.11)):
        shapes.sphere(mb, "shell", (x, 0.2, z), (0.1, 0.14, 0.1), rings=4, segments=7)
        shapes.sphere(mb, "spot", (x + 0.05, 0.25, z - 0.05), (0.03, 0.03, 0.03), rings=2, segments=4)


def rock(mb):
    shapes.sphere(mb, "stone", (0, 0.28, 0), (0.45, 0.32, 0.38), rings=3, segments=5)
    shapes.sphere(mb, "stone2", (0.25, 0.16, 0.2), (0.22, 0.18, 0.2), rings=3, segments=5)


def rock_ruin(mb):
    for x, z, r in ((0.2, 0.1, 0.15), (-0.2, 0.05, 0.12), (0.0, -0.22, 0.13), (-0.05, 0.2, 0.1)):
        shapes.sphere(mb, "stone2", (x, r * 0.6, z), (r, r * 0.6, r), rings=2, segments=4)


def log(mb):
    shapes.prism(mb, "wood", (0, 0.18, 0), (0.18, 0.5, 0.18), sides=7, turn=(0, 0, 90))
    for x in (0.5, -0.5):
        shapes.prism(mb, "plank", (x, 0.18, 0), (0.14, 0.015, 0.14), sides=7, turn=(0, 0, 90))


def log_ruin(mb):
    for x, a in ((0.25, 20), (-0.25, -25)):
        shapes.prism(mb, "wood", (x, 0.1, 0), (0.1, 0.2, 0.1), sides=6, turn=(0, a, 90))


def crate(mb):
    shapes.box(mb, "plank", (0, 0.3, 0), (0.3, 0.3, 0.3))
    for y in (0.05, 0.55):
        shapes.box(mb, "wood", (0, y, 0), (0.31, 0.04, 0.31))


def crate_ruin(mb):
    for x, z, a in ((0.2, 0, 30), (-0.15, 0.15, -20), (0, -0.2, 70)):
        shapes.box(mb, "plank", (x, 0.03, z), (0.25, 0.025, 0.08), turn=(0, a, 0))


def fence_piece(mb):
    for x in (-0.45, 0.45):
        shapes.box(mb, "wood", (x, 0.45, 0), (0.07, 0.45, 0.07), top=(0.9, 0.9))
    for y in (0.3, 0.65):
        shapes.box(mb, "plank", (0, y, 0), (0.5, 0.07, 0.035))


def fence_ruin(mb):
    for x in (-0.45, 0.45):
        shapes.box(mb, "wood", (x, 0.1, 0), (0.07, 0.1, 0.07))
    shapes.box(mb, "plank", (0.1, 0.04, 0.12), (0.45, 0.04, 0.035), turn=(0, 15, 0))


def ground(mb, a, b):
    # a 10 x 10 tile whose top is at y = 0, with a checker of two tones
    for i in range(4):
        for j in range(4):
            tone = a if (i + j) % 2 == 0 else b
            shapes.box(mb, tone, (-3.75 + i * 2.5, -0.1, -3.75 + j * 2.5), (1.25, 0.1, 1.25))


def tree(mb):
    shapes.prism(mb, "wood", (0, 0.35, 0), (0.1, 0.35, 0.1), sides=6, top=0.8)
    shapes.sphere(mb, "leaf", (0, 0.95, 0), (0.45, 0.38, 0.45), rings=3, segments=7)
    shapes.sphere(mb, "leaf2", (0.25, 0.8, 0.15), (0.25, 0.22, 0.25), rings=3, segments=6)


def grass(mb):
    for i in range(7):
        a = 360.0 * i / 7
        r = math.radians(a)
        shapes.cone(mb, "tuft" if i % 2 else "tuft2", (math.cos(r) * 0.09, 0.14, math.sin(r) * 0.09),
                    (0.045, 0.14, 0.02), sides=3, turn=(math.sin(r) * 18, 0, -math.cos(r) * 18))


def dune(mb):
    shapes.sphere(mb, "dune", (0, 0, 0), (1.2, 0.45, 0.8), rings=4, segments=8)
    shapes.sphere(mb, "sand2", (0.7, 0, 0.35), (0.6, 0.25, 0.45), rings=3, segments=7)


def cactus(mb):
    shapes.prism(mb, "cactus", (0, 0.45, 0), (0.12, 0.45, 0.12), sides=7)
    shapes.sphere(mb, "cactus", (0, 0.9, 0), (0.12, 0.08, 0.12), rings=2, segments=7)
    for x, y, h in ((0.2, 0.5, 0.16), (-0.2, 0.38, 0.12)):
        shapes.box(mb, "cactus2", (x * 0.6, y, 0), (abs(x) * 0.45, 0.05, 0.06))
        shapes.prism(mb, "cactus2", (x, y + h, 0), (0.06, h, 0.06), sides=6)
    shapes.sphere(mb, "flower", (0, 1.0, 0), (0.05, 0.04, 0.05), rings=2, segments=5)


# Pips of the level markers on a 3 x 3 grid, like dice faces, for egg levels 1 to 9.
PIPS = [
    [(0, 0)],
    [(-1, -1), (1, 1)],
    [(-1, -1), (0, 0), (1, 1)],
    [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
    [(-1, -1), (1, -1), (-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1)],
    [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)],
    [(x, y) for y in (-1, 0, 1) for x in (-1, 0, 1)],
]


def region_egg(name, shell, spots, markers=9):
    """The region egg: a shell (the first material of EggMesh, which the egg materials replace) with
    spots, and one marker node per egg level (Marker0..Marker8): marker k is a golden badge on the
    egg's -z side, tilted up towards the game's camera, with k + 1 pips."""
    palette = dict(GREEN, shell=shell, spot=spots)
    doc = Document()
    root = doc.node(name)
    mb = MeshBuilder()
    shapes.sphere(mb, "shell", (0, 0.55, 0), (0.4, 0.55, 0.4), rings=7, segments=10)
    for i in range(7):
        a = 2 * math.pi * (i + 0.25) / 7
        y = 0.78 + 0.14 * (i % 2)
        r = 0.4 * math.sqrt(max(0.0, 1 - ((y - 0.55) / 0.55) ** 2)) - 0.012
        shapes.sphere(mb, "spot", (math.cos(a) * r, y, math.sin(a) * r), (0.075, 0.075, 0.03), rings=3,
                      segments=6, turn=(0, 90 - math.degrees(a), 0))
    doc.node("EggMesh", mesh=doc.mesh("EggMesh", mb, palette), parent=root)
    tilt = math.radians(30)
    normal = (0, math.sin(tilt), -math.cos(tilt))
    up = (0, math.cos(tilt), math.sin(tilt))
    y0 = 0.42
    center = (0, y0, -0.4 * math.sqrt(1 - ((y0 - 0.55) / 0.55) ** 2) + 0.03)
    at = lambda u, v, w: tuple(center[i] + (u, 0, 0)[i] + up[i] * v + normal[i] * w for i in range(3))
    for k in range(markers):
        mk = MeshBuilder()
        shapes.tube(mk, "gold", at(0, 0, -0.02), at(0, 0, 0.03), 0.17, 0.16, sides=10)
        for px, py in PIPS[k]:
            shapes.tube(mk, "pip", at(px * 0.085, py * 0.085, 0.025), at(px * 0.085, py * 0.085, 0.045), 0.032,
                        0.028, sides=6)
        doc.node("Marker%d" % k, mesh=doc.mesh("Marker%d" % k, mk, palette), parent=root)
    return doc


def finish_egg(mb):
    shapes.sphere(mb, "gold", (0, 0.55, 0), (0.4, 0.55, 0.4), rings=6, segments=8)
    for i in range(8):
        a = 2 * math.pi * i / 8
        shapes.box(mb, "gold2", (math.cos(a) * 0.39, 0.55, math.sin(a) * 0.39), (0.05, 0.05, 0.05))


def caterpillar():
    doc = Document()
    root = doc.node("Caterpillar")
    segments = []
    parent = root
    for i in range(5):
        mb = MeshBuilder()
        r = 0.1 if i else 0.12
        shapes.sphere(mb, "cat1" if i % 2 == 0 else "cat2", (0, r, 0), (r, r, r), rings=3, segments=7)
        if i == 0:
            for x in (0.05, -0.05):
                shapes.sphere(mb, "eye", (x, r * 1.4, r * 0.7), (0.025, 0.025, 0.025), rings=2, segments=4)
                shapes.prism(mb, "red", (x, r * 2.1, r * 0.2), (0.01, 0.06, 0.01), sides=3)
        node = doc.node("Segment%d" % i, translation=(0, 0, 0.0 if i == 0 else -0.17),
                        mesh=doc.mesh("Segment%d" % i, mb, GREEN), parent=parent)
        segments.append(node)
        parent = node

    def keys(d, f, n=9):
        return [(d * i / (n - 1), f(i / (n - 1))) for i in range(n)]

    doc.animation("Idle", [(segments[0], "rotation", keys(1.6, lambda t: quat_axis_angle((0, 1, 0),
                                                                                         10 * math.sin(2 * math.pi * t))))])
    doc.animation("Run", [(s, "translation", keys(0.5, lambda t, i=i: (0, 0.04 * max(0.0, math.sin(2 * math.pi * (t + i * 0.2))),
                                                                        0.0 if i == 0 else -0.17)))
                          for i, s in enumerate(segments)])
    return doc


def _sand_tile():
    return _single("GroundTile", lambda mb: ground(mb, "sand", "sand2"))


MODELS = {
    "Food/Berries": lambda: _single("Berries", berries),
    "Food/Pineapples": lambda: _single("Pineapples", pineapple),
    "Food/Bushes": lambda: _single("Bushes", bush),
    "Food/Pines": lambda: _single("Pines", pine),
    "Food/Palms": lambda: _single("Palms", palm),
    "Food/Eggs": lambda: _single("Eggs", egg_food),
    "Food/Caterpillars": caterpillar,
    "Eggs/RegionEgg_Green": lambda: region_egg("RegionEgg_Green", (0.95, 0.97, 0.85), (0.45, 0.78, 0.35)),
    "Eggs/RegionEgg_Sahara": lambda: region_egg("RegionEgg_Sahara", (0.98, 0.90, 0.70), (0.85, 0.55, 0.25)),
    "Eggs/FinishEgg": lambda: _single("FinishEgg", finish_egg),
    "Obstacles/Rock": lambda: _single("Rock", rock),
    "Obstacles/RockRuin": lambda: _single("RockRuin", rock_ruin),
    "Obstacles/Log": lambda: _single("Log", log),
    "Obstacles/LogRuin": lambda: _single("LogRuin", log_ruin),
    "Obstacles/Crate": lambda: _single("Crate", crate),
    "Obstacles/CrateRuin": lambda: _single("CrateRuin", crate_ruin),
    "Fences/FencePiece": lambda: _single("FencePiece", fence_piece),
    "Fences/FencePieceRuin": lambda: _single("FencePieceRuin", fence_ruin),
    "Props/Green/GroundTile": lambda: _single("GroundTile", lambda mb: ground(mb, "grass", "grass2")),
    "Props/Green/Tree": lambda: _single("Tree", tree),
    "Props/Green/Grass": lambda: _single("Grass", grass),
    "Props/Sahara/GroundTile": _sand_tile,
    "Props/Sahara/Dune": lambda: _single("Dune", dune),
    "Props/Sahara/Cactus": lambda: _single("Cactus", cactus),
}


def glb(path):
    """The .glb bytes of the model at `path` (a key of MODELS)."""
    return MODELS[path]().to_glb()

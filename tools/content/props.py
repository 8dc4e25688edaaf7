"""Food, eggs, fences, obstacles, ground tiles and region props: static low-poly models (the
caterpillar also has its Idle and Run animations). Every model stands on y = 0, faces +z and is
about one unit across unless it is a tile. Names match the kinds and content the game refers to.
"""
import math

import shapes
from gltf import Document, MeshBuilder, quat_axis_angle

GREEN = dict(leaf=(0.30, 0.72, 0.28), leaf2=(0.20, 0.55, 0.25), wood=(0.55, 0.36, 0.20), berry=(0.85, 0.12, 0.30),
             fruit=(0.98, 0.75, 0.18), stone=(0.62, 0.62, 0.66), stone2=(0.48, 0.48, 0.52), grass=(0.45, 0.78, 0.32),
             grass2=(0.38, 0.68, 0.28), sand=(0.94, 0.82, 0.55), sand2=(0.88, 0.72, 0.45), cactus=(0.32, 0.62, 0.36),
             shell=(0.97, 0.95, 0.88), spot=(0.55, 0.75, 0.95), plank=(0.72, 0.50, 0.28), metal=(0.35, 0.35, 0.38),
             gold=(1.0, 0.80, 0.20), gold2=(0.95, 0.60, 0.10), body=(0.55, 0.85, 0.25), eye=(0.05, 0.05, 0.05),
             red=(0.90, 0.25, 0.20))


def _single(name, build, palette=GREEN):
    doc = Document()
    mb = MeshBuilder()
    build(mb)
    mesh = doc.mesh(name, mb, palette)
    doc.node(name, mesh=mesh)
    return doc


def berries(mb):
    shapes.prism(mb, "wood", (0, 0.15, 0), (0.03, 0.15, 0.03), sides=4)
    shapes.sphere(mb, "leaf", (0, 0.32, 0), (0.28, 0.18, 0.28), rings=3, segments=6)
    for i in range(7):
        a = 2 * math.pi * i / 7
        shapes.sphere(mb, "berry", (math.cos(a) * 0.22, 0.38 + 0.06 * (i % 2), math.sin(a) * 0.22),
                      (0.07, 0.07, 0.07), rings=3, segments=5)


def pineapple(mb):
    shapes.prism(mb, "fruit", (0, 0.22, 0), (0.16, 0.22, 0.16), sides=7, top=0.75)
    for i in range(5):
        a = 2 * math.pi * i / 5
        shapes.cone(mb, "leaf", (math.cos(a) * 0.04, 0.55, math.sin(a) * 0.04), (0.04, 0.14, 0.04), sides=4,
                    turn=(math.cos(a) * 20, 0, -math.sin(a) * 20))


def bush(mb):
    for x, z, r in ((0, 0, 0.34), (0.22, 0.1, 0.24), (-0.2, -0.05, 0.26), (0.02, -0.22, 0.22)):
        shapes.sphere(mb, "leaf2" if r < 0.3 else "leaf", (x, r * 0.9, z), (r, r * 0.85, r), rings=3, segments=6)


def pine(mb):
    shapes.prism(mb, "wood", (0, 0.2, 0), (0.07, 0.2, 0.07), sides=5)
    for i, (y, r) in enumerate(((0.5, 0.42), (0.8, 0.33), (1.08, 0.24))):
        shapes.cone(mb, "leaf2" if i % 2 else "leaf", (0, y, 0), (r, 0.28, r), sides=7)


def palm(mb):
    for i in range(4):
        shapes.prism(mb, "wood", (0.03 * i, 0.16 + i * 0.3, 0), (0.07 - i * 0.008, 0.16, 0.07 - i * 0.008), sides=5)
    for i in range(6):
        a = 360.0 * i / 6
        r = math.radians(a)
        shapes.box(mb, "leaf", (math.cos(r) * 0.3 + 0.09, 1.22, math.sin(r) * 0.3), (0.06, 0.015, 0.3),
                   turn=(12, -a + 90, 0))


def egg_food(mb):
    shapes.prism(mb, "wood", (0, 0.04, 0), (0.26, 0.04, 0.26), sides=8, top=1.15)
    for x, z in ((0.1, 0.05), (-0.1, 0.06), (0.0, -0.1)):
        shapes.sphere(mb, "shell", (x, 0.22, z), (0.1, 0.14, 0.1), rings=4, segments=6)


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
    for i in range(5):
        a = 360.0 * i / 5
        r = math.radians(a)
        shapes.cone(mb, "grass" if i % 2 else "grass2", (math.cos(r) * 0.08, 0.12, math.sin(r) * 0.08),
                    (0.04, 0.12, 0.02), sides=3, turn=(math.sin(r) * 15, 0, -math.cos(r) * 15))


def dune(mb):
    shapes.sphere(mb, "sand2", (0, 0, 0), (1.2, 0.45, 0.8), rings=4, segments=8)


def cactus(mb):
    shapes.prism(mb, "cactus", (0, 0.45, 0), (0.12, 0.45, 0.12), sides=6)
    shapes.sphere(mb, "cactus", (0, 0.9, 0), (0.12, 0.08, 0.12), rings=2, segments=6)
    for x, y, h in ((0.2, 0.5, 0.16), (-0.2, 0.38, 0.12)):
        shapes.box(mb, "cactus", (x * 0.6, y, 0), (abs(x) * 0.45, 0.05, 0.06))
        shapes.prism(mb, "cactus", (x, y + h, 0), (0.06, h, 0.06), sides=5)


def region_egg(name, shell, spots, markers=9):
    """The region egg: shell and spots, with one marker node per egg level (Marker0..Marker8),
    marker k showing k + 1 dots around the egg's waist."""
    palette = dict(GREEN, shell=shell, spot=spots)
    doc = Document()
    root = doc.node(name)
    mb = MeshBuilder()
    shapes.sphere(mb, "shell", (0, 0.55, 0), (0.4, 0.55, 0.4), rings=6, segments=8)
    for i in range(6):
        a = 2 * math.pi * i / 6
        shapes.sphere(mb, "spot", (math.cos(a) * 0.36, 0.75 + 0.12 * (i % 2), math.sin(a) * 0.36),
                      (0.07, 0.07, 0.07), rings=2, segments=4)
    doc.node("EggMesh", mesh=doc.mesh("EggMesh", mb, palette), parent=root)
    for k in range(markers):
        mk = MeshBuilder()
        for d in range(k + 1):
            a = 2 * math.pi * d / (k + 1)
            shapes.box(mk, "gold", (math.cos(a) * 0.42, 0.42, math.sin(a) * 0.42), (0.035, 0.035, 0.035))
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
        shapes.sphere(mb, "body" if i % 2 == 0 else "leaf", (0, r, 0), (r, r, r), rings=3, segments=6)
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


def all_models():
    sand = dict(GREEN)
    yield "Food/Berries", _single("Berries", berries)
    yield "Food/Pineapples", _single("Pineapples", pineapple)
    yield "Food/Bushes", _single("Bushes", bush)
    yield "Food/Pines", _single("Pines", pine)
    yield "Food/Palms", _single("Palms", palm)
    yield "Food/Eggs", _single("Eggs", egg_food)
    yield "Food/Caterpillars", caterpillar()
    yield "Eggs/RegionEgg_Green", region_egg("RegionEgg_Green", (0.95, 0.97, 0.85), (0.45, 0.78, 0.35))
    yield "Eggs/RegionEgg_Sahara", region_egg("RegionEgg_Sahara", (0.98, 0.90, 0.70), (0.85, 0.55, 0.25))
    yield "Eggs/FinishEgg", _single("FinishEgg", finish_egg)
    yield "Obstacles/Rock", _single("Rock", rock)
    yield "Obstacles/RockRuin", _single("RockRuin", rock_ruin)
    yield "Obstacles/Log", _single("Log", log)
    yield "Obstacles/LogRuin", _single("LogRuin", log_ruin)
    yield "Obstacles/Crate", _single("Crate", crate)
    yield "Obstacles/CrateRuin", _single("CrateRuin", crate_ruin)
    yield "Fences/FencePiece", _single("FencePiece", fence_piece)
    yield "Fences/FencePieceRuin", _single("FencePieceRuin", fence_ruin)
    yield "Props/Green/GroundTile", _single("GroundTile", lambda mb: ground(mb, "grass", "grass2"))
    yield "Props/Green/Tree", _single("Tree", tree)
    yield "Props/Green/Grass", _single("Grass", grass)
    yield "Props/Sahara/GroundTile", _single("GroundTile", lambda mb: ground(mb, "sand", "sand2"), sand)
    yield "Props/Sahara/Dune", _single("Dune", dune)
    yield "Props/Sahara/Cactus", _single("Cactus", cactus)

"""Meshes of the game's effects, drawn with the particles of the same effect (the particle materials
and textures are in materials.py and sprites.py). All are alpha blended (the "Transparent"
shader), lie on or stand over y = 0 and are about one unit across, so the game scales them per
form:

- LevelUpRing: a flat ring on the ground that the level-up burst widens and fades;
- EvolutionColumn: an open, tapering column of light for the small evolution jump;
- DamageBurst: a flat spiky star for the damage flash at death;
- PickUpStar: a thick five-pointed star that pops over eaten food;
- DustPuff: a low lumpy cloud for the dust of running and of broken obstacles;
- DangerArrow: a flat red arrowhead on the ground, pointing along +z, for the danger arrows.
The trail has no mesh: it is a ribbon with the Trail material.
"""
import math

import shapes
from gltf import Document, MeshBuilder

PALETTE = {
    "ring": (1.0, 0.90, 0.40, 0.75),
    "column": (0.55, 0.95, 1.0, 0.45),
    "damage": (0.95, 0.20, 0.16, 0.8),
    "star": (1.0, 0.88, 0.25, 0.95),
    "dust": (0.90, 0.82, 0.66, 0.6),
    "danger": (0.96, 0.16, 0.12, 0.85),
}


def _face(mb, material, points, outward):
    """A convex polygon turned so that its normal points along `outward`."""
    a, b, c = points[0], points[1], points[2]
    n = ((b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
         (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
         (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
    if n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] < 0:
        points = points[::-1]
    for i in range(1, len(points) - 1):
        mb.triangle(material, points[0], points[i], points[i + 1])


def _single(name, build):
    doc = Document()
    mb = MeshBuilder()
    build(mb)
    doc.node(name, mesh=doc.mesh(name, mb, PALETTE))
    return doc


def _ring(mb, material, radius, width, y, height, segments):
    for i in range(segments):
        a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        inner, outer = radius - width / 2, radius + width / 2
        p = lambda r, a, h: (math.cos(a) * r, h, math.sin(a) * r)
        lo, hi = y, y + height
        am = (a0 + a1) / 2
        radial = (math.cos(am), 0, math.sin(am))
        _face(mb, material, [p(inner, a0, hi), p(inner, a1, hi), p(outer, a1, hi), p(outer, a0, hi)], (0, 1, 0))
        _face(mb, material, [p(outer, a0, hi), p(outer, a1, hi), p(outer, a1, lo), p(outer, a0, lo)], radial)
        _face(mb, material, [p(inner, a1, hi), p(inner, a0, hi), p(inner, a0, lo), p(inner, a1, lo)],
              tuple(-c for c in radial))


def level_up_ring(mb):
    _ring(mb, "ring", 0.5, 0.12, 0.02, 0.03, 24)


def evolution_column(mb):
    segments = 12
    for i in range(segments):
        a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        p = lambda r, a, h: (math.cos(a) * r, h, math.sin(a) * r)
        am = (a0 + a1) / 2
        radial = (math.cos(am), 0.1, math.sin(am))
        wall = [p(0.5, a0, 0), p(0.5, a1, 0), p(0.3, a1, 1.6), p(0.3, a0, 1.6)]
        # outside and inside walls, so the column shows from every side
        _face(mb, "column", wall, radial)
        _face(mb, "column", wall, tuple(-c for c in radial))


def _star_points(points, r_out, r_in):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((math.cos(a) * r, math.sin(a) * r))
    return pts


def _flat_star(mb, material, points, r_out, r_in, thickness, upright):
    """A star prism: upright stands in the x-y plane (faces +z), otherwise it lies in x-z."""
    outline = _star_points(points, r_out, r_in)
    half = thickness / 2

    def at(u, v, w):
        return (u, v + r_out, w) if upright else (u, w + half, v)
    front = at(0, -r_out, 1) if upright else (0, 1, 0)
    back = tuple(-c for c in front)
    for i in range(len(outline)):
        (ax, ay), (bx, by) = outline[i], outline[(i + 1) % len(outline)]
        _face(mb, material, [at(0, 0, half), at(ax, ay, half), at(bx, by, half)], front)
        _face(mb, material, [at(0, 0, -half), at(ax, ay, -half), at(bx, by, -half)], back)
        side = at((ax + bx) / 2, (ay + by) / 2 - r_out, 0) if upright else ((ax + bx) / 2, 0, (ay + by) / 2)
        _face(mb, material, [at(ax, ay, half), at(bx, by, half), at(bx, by, -half), at(ax, ay, -half)], side)


def damage_burst(mb):
    _flat_star(mb, "damage", 8, 0.5, 0.2, 0.02, upright=False)


def pick_up_star(mb):
    _flat_star(mb, "star", 5, 0.5, 0.22, 0.14, upright=True)


def dust_puff(mb):
    for x, z, r in ((0.0, 0.0, 0.28), (0.22, 0.08, 0.2), (-0.2, 0.1, 0.22), (0.05, -0.22, 0.18)):
        shapes.sphere(mb, "dust", (x, r * 0.7, z), (r, r * 0.75, r), rings=3, segments=6)


def danger_arrow(mb):
    # the head ahead (+z) and a stem behind, just above the ground
    _face(mb, "danger", [(0.0, 0.03, 0.5), (0.38, 0.03, -0.1), (-0.38, 0.03, -0.1)], (0, 1, 0))
    _face(mb, "danger", [(0.14, 0.03, -0.1), (0.14, 0.03, -0.45), (-0.14, 0.03, -0.45), (-0.14, 0.03, -0.1)],
          (0, 1, 0))


MODELS = {
    "DangerArrow": danger_arrow,
    "LevelUpRing": level_up_ring,
    "EvolutionColumn": evolution_column,
    "DamageBurst": damage_burst,
    "PickUpStar": pick_up_star,
    "DustPuff": dust_puff,
}


def glb(name):
    return _single(name, MODELS[name]).to_glb()

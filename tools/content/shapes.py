"""Convex low-poly primitives added to a gltf.MeshBuilder.

Every primitive is built in its own unit space and mapped by a placement (centre, half sizes,
turn in degrees about x, y, z). Faces are oriented outwards by testing each face against the
primitive's centre, so the primitives need no hand-kept winding.
"""
import math

from gltf import quat_axis_angle, quat_euler


def _rotate(q, v):
    x, y, z, w = q
    vx, vy, vz = v
    # v' = q v q*
    tx = 2 * (y * vz - z * vy)
    ty = 2 * (z * vx - x * vz)
    tz = 2 * (x * vy - y * vx)
    return (vx + w * tx + (y * tz - z * ty), vy + w * ty + (z * tx - x * tz), vz + w * tz + (x * ty - y * tx))


class Place:
    """Unit space to model space: scale by `half`, turn (Euler degrees, or the quaternion `q`), move to `center`."""

    def __init__(self, center=(0, 0, 0), half=(1, 1, 1), turn=(0, 0, 0), q=None):
        self.center = center
        self.half = half
        self.q = q if q is not None else quat_euler(*turn)

    def __call__(self, p):
        s = (p[0] * self.half[0], p[1] * self.half[1], p[2] * self.half[2])
        r = _rotate(self.q, s)
        return (r[0] + self.center[0], r[1] + self.center[1], r[2] + self.center[2])


def _emit(mb, material, faces, place):
    pts = [place(p) for face in faces for p in face]
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    cz = sum(p[2] for p in pts) / len(pts)
    for face in faces:
        world = [place(p) for p in face]
        for i in range(1, len(world) - 1):
            a, b, c = world[0], world[i], world[i + 1]
            n = ((b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
                 (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
                 (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
            fx = (a[0] + b[0] + c[0]) / 3 - cx
            fy = (a[1] + b[1] + c[1]) / 3 - cy
            fz = (a[2] + b[2] + c[2]) / 3 - cz
            if n[0] * fx + n[1] * fy + n[2] * fz < 0:
                b, c = c, b
            mb.triangle(material, a, b, c)


def box(mb, material, center, half, turn=(0, 0, 0), top=(1.0, 1.0), shift=(0.0, 0.0)):
    """A box of half sizes `half`; `top` scales the +y face in x and z and `shift` slides it."""
    tx, tz = top
    sx, sz = shift
    b = [(-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)]
    t = [(-tx + sx, 1, -tz + sz), (tx + sx, 1, -tz + sz), (tx + sx, 1, tz + sz), (-tx + sx, 1, tz + sz)]
    faces = [b, t, [b[0], b[1], t[1], t[0]], [b[1], b[2], t[2], t[1]], [b[2], b[3], t[3], t[2]],
             [b[3], b[0], t[0], t[3]]]
    _emit(mb, material, faces, Place(center, half, turn))


def prism(mb, material, center, half, sides=6, turn=(0, 0, 0), top=1.0):
    """An n-sided prism along y (a cylinder), its top radius scaled by `top` (0 gives a cone)."""
    ring = [(math.cos(2 * math.pi * i / sides), math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    bottom = [(x, -1, z) for x, z in ring]
    if top <= 1e-6:
        apex = (0, 1, 0)
        faces = [bottom] + [[bottom[i], bottom[(i + 1) % sides], apex] for i in range(sides)]
    else:
        upper = [(x * top, 1, z * top) for x, z in ring]
        faces = [bottom, upper] + [[bottom[i], bottom[(i + 1) % sides], upper[(i + 1) % sides], upper[i]]
                                   for i in range(sides)]
    _emit(mb, material, faces, Place(center, half, turn))


def cone(mb, material, center, half, sides=6, turn=(0, 0, 0)):
    prism(mb, material, center, half, sides, turn, top=0.0)


def sphere(mb, material, center, half, rings=4, segments=6, turn=(0, 0, 0)):
    """A low-poly sphere (an ellipsoid with half sizes `half`)."""
    pts = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            row.append((math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta)))
        pts.append(row)
    faces = []
    for r in range(rings):
        for s in range(segments):
            a, b = pts[r][s], pts[r][(s + 1) % segments]
            c, d = pts[r + 1][(s + 1) % segments], pts[r + 1][s]
            if r == 0:
                faces.append([a, c, d])
            elif r == rings - 1:
                faces.append([a, b, d])
            else:
                faces.append([a, b, c, d])
    place = Place(center, half, turn)
    # A sphere is convex but its faces may be near-degenerate at the poles; orient each by the centre.
    _emit(mb, material, faces, place)


def wedge(mb, material, center, half, turn=(0, 0, 0)):
    """A triangular plate (for crests, plates, sails and spikes): thin in x, a triangle in y-z."""
    a, b, c = (0, -1, -1), (0, -1, 1), (0, 1, 0)
    faces = [[(-1, a[1], a[2]), (-1, b[1], b[2]), (-1, c[1], c[2])],
             [(1, a[1], a[2]), (1, b[1], b[2]), (1, c[1], c[2])],
             [(-1, a[1], a[2]), (1, a[1], a[2]), (1, b[1], b[2]), (-1, b[1], b[2])],
             [(-1, b[1], b[2]), (1, b[1], b[2]), (1, c[1], c[2]), (-1, c[1], c[2])],
             [(-1, c[1], c[2]), (1, c[1], c[2]), (1, a[1], a[2]), (-1, a[1], a[2])]]
    _emit(mb, material, faces, Place(center, half, turn))


def tube(mb, material, a, b, r0, r1, sides=6):
    """A tapered prism from point `a` (radius r0) to point `b` (radius r1); r1 = 0 gives a cone."""
    d = (b[0] - a[0], b[1] - a[1], b[2] - a[2])
    length = math.sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])
    if length < 1e-9:
        return
    u = (d[0] / length, d[1] / length, d[2] / length)
    # the turn that takes +y onto u
    axis = (u[2], 0.0, -u[0])
    s = math.sqrt(axis[0] * axis[0] + axis[2] * axis[2])
    angle = math.degrees(math.atan2(s, u[1]))
    q = quat_axis_angle(axis if s > 1e-9 else (1, 0, 0), angle if s > 1e-9 else (0.0 if u[1] > 0 else 180.0))
    center = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2)
    top = r1 / r0 if r0 > 1e-9 else 0.0
    ring = [(math.cos(2 * math.pi * (i + 0.5) / sides), math.sin(2 * math.pi * (i + 0.5) / sides))
            for i in range(sides)]
    bottom = [(x, -1, z) for x, z in ring]
    if top <= 1e-6:
        faces = [bottom] + [[bottom[i], bottom[(i + 1) % sides], (0, 1, 0)] for i in range(sides)]
    else:
        upper = [(x * top, 1, z * top) for x, z in ring]
        faces = [bottom, upper] + [[bottom[i], bottom[(i + 1) % sides], upper[(i + 1) % sides], upper[i]]
                                   for i in range(sides)]
    _emit(mb, material, faces, Place(center, (r0, length / 2, r0), q=q))

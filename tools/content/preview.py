"""A software preview of .glb models (no engine needed): an orthographic three-quarter view of
each model's rest pose, or of one animation at a time, flat shaded, written as one PNG contact
sheet. For checking the generators' output by eye:

    python3 tools/content/preview.py OUT.png MODEL.glb [MODEL.glb ...] [--anim NAME --time T]
"""
import json
import math
import struct
import sys
import zlib


def read_glb(path):
    data = open(path, "rb").read()
    magic, version, total = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67 and version == 2
    jlen, _ = struct.unpack_from("<II", data, 12)
    gltf = json.loads(data[20:20 + jlen])
    blen, _ = struct.unpack_from("<II", data, 20 + jlen)
    binary = data[28 + jlen:28 + jlen + blen]
    return gltf, binary


def accessor(gltf, binary, index):
    acc = gltf["accessors"][index]
    view = gltf["bufferViews"][acc["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[acc["type"]]
    fmt = {5126: "f", 5123: "H", 5125: "I"}[acc["componentType"]]
    count = acc["count"] * width
    values = struct.unpack_from("<%d%s" % (count, fmt), binary, view.get("byteOffset", 0))
    if width == 1:
        return list(values)
    return [tuple(values[i:i + width]) for i in range(0, count, width)]


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qrot(q, v):
    x, y, z, w = q
    tx, ty, tz = 2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + (y * tz - z * ty), v[1] + w * ty + (z * tx - x * tz), v[2] + w * tz + (x * ty - y * tx))


def sample(keys, values, t):
    if t <= keys[0]:
        return values[0]
    for i in range(1, len(keys)):
        if t <= keys[i]:
            u = (t - keys[i - 1]) / (keys[i] - keys[i - 1])
            return tuple(a + (b - a) * u for a, b in zip(values[i - 1], values[i]))
    return values[-1]


def triangles(path, anim=None, time=0.0):
    gltf, binary = read_glb(path)
    pose = {}
    if anim:
        for a in gltf.get("animations", []):
            if a["name"] != anim:
                continue
            for ch in a["channels"]:
                s = a["samplers"][ch["sampler"]]
                keys = accessor(gltf, binary, s["input"])
                vals = accessor(gltf, binary, s["output"])
                t = time % keys[-1] if keys[-1] > 0 else 0
                pose[(ch["target"]["node"], ch["target"]["path"])] = sample(keys, vals, t)
    colors = [tuple(m["pbrMetallicRoughness"]["baseColorFactor"][:3]) for m in gltf.get("materials", [])]
    out = []

    def visit(index, parent):
        node = gltf["nodes"][index]
        t = pose.get((index, "translation"), tuple(node.get("translation", (0, 0, 0))))
        r = pose.get((index, "rotation"), tuple(node.get("rotation", (0, 0, 0, 1))))
        s = pose.get((index, "scale"), tuple(node.get("scale", (1, 1, 1))))
        pt, pr, ps = parent

        def world(p):
            p = (p[0] * s[0], p[1] * s[1], p[2] * s[2])
            p = qrot(r, p)
            p = (p[0] + t[0], p[1] + t[1], p[2] + t[2])
            p = (p[0] * ps[0], p[1] * ps[1], p[2] * ps[2])
            p = qrot(pr, p)
            return (p[0] + pt[0], p[1] + pt[1], p[2] + pt[2])

        if "mesh" in node:
            for prim in gltf["meshes"][node["mesh"]]["primitives"]:
                pos = accessor(gltf, binary, prim["attributes"]["POSITION"])
                idx = accessor(gltf, binary, prim["indices"])
                color = colors[prim["material"]] if "material" in prim else (0.8, 0.8, 0.8)
                for i in range(0, len(idx), 3):
                    out.append(([world(pos[idx[i + k]]) for k in range(3)], color))
        here = (world((0, 0, 0)), qmul(pr, r), (ps[0] * s[0], ps[1] * s[1], ps[2] * s[2]))
        for child in node.get("children", []):
            visit(child, here)

    for root in gltf["scenes"][0]["nodes"]:
        visit(root, ((0, 0, 0), (0, 0, 0, 1), (1, 1, 1)))
    return out


def render(tris, size, scale, yaw=-35, pitch=25):
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def view(p):
        x, y, z = p
        x, z = x * cy - z * sy, x * sy + z * cy
        y, z = y * cp - z * sp, y * sp + z * cp
        return x, y, z

    pixels = [[(0.93, 0.95, 0.98)] * size for _ in range(size)]
    depth = [[1e9] * size for _ in range(size)]
    light = (0.4, 0.8, -0.45)
    for tri, color in tris:
        v = [view(p) for p in tri]
        ax, ay, az = v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]
        bx, by, bz = v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]
        n = (ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx)
        ln = math.sqrt(sum(c * c for c in n)) or 1
        n = tuple(c / ln for c in n)
        if n[2] > 0:
            continue  # facing away (the view looks along +z)
        shade = 0.45 + 0.55 * max(0.0, -(n[0] * light[0] + n[1] * light[1] + n[2] * light[2]))
        rgb = tuple(min(1.0, c * shade) for c in color)
        pts = [(size / 2 + x * scale, size * 0.78 - y * scale, z) for x, y, z in v]
        minx, maxx = max(0, int(min(p[0] for p in pts))), min(size - 1, int(max(p[0] for p in pts)) + 1)
        miny, maxy = max(0, int(min(p[1] for p in pts))), min(size - 1, int(max(p[1] for p in pts)) + 1)
        (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = pts
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(area) < 1e-9:
            continue
        for py in range(miny, maxy + 1):
            for px in range(minx, maxx + 1):
                w0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) / area
                w1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * z0 + w1 * z1 + w2 * z2
                if z < depth[py][px]:
                    depth[py][px] = z
                    pixels[py][px] = rgb
    return pixels


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(int(max(0, min(1, c)) * 255) for px in row for c in px) for row in rows)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main(argv):
    out, rest = argv[0], argv[1:]
    anim, time, cell = None, 0.0, 220
    models = []
    i = 0
    while i < len(rest):
        if rest[i] == "--anim":
            anim = rest[i + 1]
            i += 2
        elif rest[i] == "--time":
            time = float(rest[i + 1])
            i += 2
        else:
            models.append(rest[i])
            i += 1
    cols = min(len(models), 5)
    rows_n = (len(models) + cols - 1) // cols
    sheet = [[(1, 1, 1)] * (cell * cols) for _ in range(cell * rows_n)]
    all_tris = [triangles(m, anim, time) for m in models]
    extent = max(max(abs(c) for tri, _ in tris for p in tri for c in p) for tris in all_tris)
    for k, tris in enumerate(all_tris):
        img = render(tris, cell, cell * 0.42 / extent)
        r0, c0 = (k // cols) * cell, (k % cols) * cell
        for y in range(cell):
            sheet[r0 + y][c0:c0 + cell] = img[y]
    write_png(out, sheet)


if __name__ == "__main__":
    main(sys.argv[1:])

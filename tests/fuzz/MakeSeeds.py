#!/usr/bin/env python3
"""Writes the fuzz seeds that are not copies of shipped files: a small TrueType font (simple and
composite glyphs, a Unicode map, a kerning pair), small PNGs in several colour types, and glTF
models (text and binary, with a mesh, a texture and an animation). Run from the repository root;
the output is committed under tests/fuzz/corpus/."""
import base64
import json
import struct
import zlib
from pathlib import Path

CORPUS = Path("tests/fuzz/corpus")


def table_directory(tables):
    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    header = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1, count * 16 - power * 16)
    offset = 12 + 16 * count
    records, body = b"", b""
    for tag in tags:
        data = tables[tag]
        records += struct.pack(">4sIII", tag.encode(), 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return header + records + body


def simple_glyph(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">HH", len(points) - 1, 0) + bytes([1] * len(points))
    last = 0
    for x in xs:
        out += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        out += struct.pack(">h", y - last)
        last = y
    return out


def composite_glyph(parts):
    out = struct.pack(">hhhhh", -1, 0, 0, 900, 700)
    for k, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002 | (0x0020 if k + 1 < len(parts) else 0)  # word args, xy values, more
        out += struct.pack(">HHhh", flags, glyph, dx, dy)
    return out


def font():
    glyphs = [
        simple_glyph([(50, 0), (50, 700), (450, 700), (450, 0)]),
        simple_glyph([(0, 0), (300, 700), (600, 0)]),
        simple_glyph([(100, 0), (100, 600), (500, 600), (500, 0)]),
        composite_glyph([(1, 0, 0), (2, 300, 100)]),
    ]
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf) // 2)
        glyf += g + b"\0" * (len(g) % 2)
    loca.append(len(glyf) // 2)
    n = len(glyphs)
    segments = [(0x41, 0x42, 1 - 0x41), (0x416, 0x416, 3 - 0x416), (0xFFFF, 0xFFFF, 1)]
    seg = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * seg, 0, seg * 2, 4, 1, seg * 2 - 4)
    sub += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    sub += b"".join(struct.pack(">H", s[0]) for s in segments)
    sub += b"".join(struct.pack(">h", s[2] if s[2] < 0x8000 else s[2] - 0x10000) for s in segments)
    sub += b"\0\0" * seg
    name = "Seed".encode("utf-16-be")
    tables = {
        "head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, 1000, 0, 0, 0, 0,
                            900, 700, 0, 8, 2, 0, 0),
        "hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, 800, -200, 90, 900, 0, 0, 900, 1, 0, 0, 0, 0, 0, 0, 0,
                            n),
        "maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, 8, 2, 8, 2, 2, 0, 0, 0, 0, 0, 0, 2, 1),
        "hmtx": b"".join(struct.pack(">Hh", 600, 50) for _ in range(n)),
        "cmap": struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub,
        "loca": b"".join(struct.pack(">H", o) for o in loca),
        "glyf": glyf,
        "kern": struct.pack(">HHHHHHHHHHHh", 0, 1, 0, 20, 0x0001, 1, 6, 0, 0, 1, 2, -50),
        "name": struct.pack(">HHHHHHHHH", 0, 1, 18, 3, 1, 0x409, 1, len(name), 0) + name,
        "post": struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    return table_directory(tables)


def png(width, height, colour_type, bit_depth, rows, extra=()):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    for tag, data in extra:
        out += chunk(tag, data)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def images():
    return {
        "rgba.png": png(4, 4, 6, 8, [b"".join(bytes([x * 60, y * 60, 128, 255 - x * 40]) for x in range(4))
                                     for y in range(4)]),
        "grey-alpha.png": png(3, 2, 4, 8, [bytes([10, 255, 128, 128, 250, 0]), bytes([0, 0, 90, 90, 180, 255])]),
        "palette.png": png(4, 2, 3, 2, [bytes([0b00011011]), bytes([0b11100100])],
                           [(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])), (b"tRNS", bytes([0, 128]))]),
        "rgb16.png": png(2, 2, 2, 16, [struct.pack(">6H", 0, 65535, 300, 40000, 2, 9) for _ in range(2)]),
    }


def triangle_model(image):
    positions = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
    uvs = struct.pack("<6f", 0, 0, 1, 0, 0, 1)
    indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
    times = struct.pack("<2f", 0, 1)
    moves = struct.pack("<6f", 0, 0, 0, 1, 2, 3)
    data = positions + uvs + indices + times + moves
    views = [(0, 36), (36, 24), (60, 6), (68, 8), (76, 24)]
    model = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Root", "translation": [1, 2, 3], "children": [1]}, {"name": "Child", "mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1], "baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0}],
        "images": [{"uri": "data:image/png;base64," + base64.b64encode(image).decode()}],
        "buffers": [{"byteLength": len(data)}],
        "bufferViews": [{"buffer": 0, "byteOffset": o, "byteLength": n} for o, n in views],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
            {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
            {"bufferView": 3, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
            {"bufferView": 4, "componentType": 5126, "count": 2, "type": "VEC3"},
        ],
        "animations": [{"name": "Move", "samplers": [{"input": 3, "output": 4}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}],
    }
    return model, data


def glb(model, data):
    text = json.dumps(model, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    data += b"\0" * (-len(data) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN\0") + data
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def main():
    (CORPUS / "fonts").mkdir(parents=True, exist_ok=True)
    (CORPUS / "fonts" / "seed.ttf").write_bytes(font())
    (CORPUS / "images").mkdir(parents=True, exist_ok=True)
    for name, data in images().items():
        (CORPUS / "images" / name).write_bytes(data)
    (CORPUS / "models").mkdir(parents=True, exist_ok=True)
    model, data = triangle_model(images()["rgba.png"])
    # The models target reads the first byte as the kind: 'b' a .glb, anything else a .gltf.
    (CORPUS / "models" / "triangle.glb").write_bytes(b"b" + glb(model, data))
    model["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64.b64encode(data).decode()
    (CORPUS / "models" / "triangle.gltf").write_bytes(b"t" + json.dumps(model, indent=1).encode())


if __name__ == "__main__":
    main()

"""A small writer of binary glTF 2.0 (.glb) files for the game's low-poly content.

Meshes are flat shaded: every triangle gets its own three vertices and its face normal. Each
part of a model has one material (a base colour). Node animations are written as linear
rotation, translation and scale channels. The output is deterministic: the same model gives the
same bytes, so the generators can be re-run and diffed.
"""
import json
import math
import struct


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalize(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if length < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / length, v[1] / length, v[2] / length)


def quat_axis_angle(axis, degrees):
    """Quaternion (x, y, z, w) turning `degrees` about `axis` (right-handed, as glTF)."""
    axis = _normalize(axis)
    half = math.radians(degrees) * 0.5
    s = math.sin(half)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_euler(x=0.0, y=0.0, z=0.0):
    """Rotation about x, then y, then z (degrees)."""
    q = quat_axis_angle((1, 0, 0), x)
    q = quat_mul(quat_axis_angle((0, 1, 0), y), q)
    return quat_mul(quat_axis_angle((0, 0, 1), z), q)


class MeshBuilder:
    """Triangles grouped by material name."""

    def __init__(self):
        self.groups = {}

    def triangle(self, material, a, b, c):
        self.groups.setdefault(material, []).append((a, b, c))

    def quad(self, material, a, b, c, d):
        self.triangle(material, a, b, c)
        self.triangle(material, a, c, d)

    def merge(self, other):
        for material, tris in other.groups.items():
            self.groups.setdefault(material, []).extend(tris)

    def empty(self):
        return not self.groups


class Document:
    def __init__(self):
        self.buffer = bytearray()
        self.buffer_views = []
        self.accessors = []
        self.materials = []
        self.material_index = {}
        self.meshes = []
        self.nodes = []
        self.animations = []
        self.scene_roots = []

    # -- raw data --
    def _view(self, data, target=None):
        while len(self.buffer) % 4:
            self.buffer.append(0)
        view = {"buffer": 0, "byteOffset": len(self.buffer), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.buffer.extend(data)
        self.buffer_views.append(view)
        return len(self.buffer_views) - 1

    def _accessor(self, values, kind, component=5126, target=None, minmax=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[kind]
        flat = [c for v in values for c in (v if width > 1 else (v,))]
        fmt = {5126: "f", 5123: "H", 5125: "I"}[component]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        accessor = {"bufferView": self._view(data, target), "componentType": component, "count": len(values),
                    "type": kind}
        if minmax:
            columns = [[v[i] if width > 1 else v for v in values] for i in range(width)]
            accessor["min"] = [round(min(c), 6) for c in columns]
            accessor["max"] = [round(max(c), 6) for c in columns]
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    # -- content --
    def material(self, name, color):
        if name not in self.material_index:
            r, g, b = color[:3]
            a = color[3] if len(color) > 3 else 1.0
            mat = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": [round(r, 4), round(g, 4), round(b, 4),
                                                                              round(a, 4)],
                                                          "metallicFactor": 0.0, "roughnessFactor": 1.0}}
            if a < 1.0:
                mat["alphaMode"] = "BLEND"
            self.materials.append(mat)
            self.material_index[name] = len(self.materials) - 1
        return self.material_index[name]

    def mesh(self, name, builder, palette):
        primitives = []
        for material in sorted(builder.groups):
            tris = builder.groups[material]
            positions, normals = [], []
            for a, b, c in tris:
                n = _normalize(_cross(_sub(b, a), _sub(c, a)))
                for p in (a, b, c):
                    positions.append(tuple(round(x, 5) for x in p))
                    normals.append(tuple(round(x, 5) for x in n))
            indices = list(range(len(positions)))
            primitives.append({
                "attributes": {"POSITION": self._accessor(positions, "VEC3", target=34962, minmax=True),
                               "NORMAL": self._accessor(normals, "VEC3", target=34962)},
                "indices": self._accessor(indices, "SCALAR", 5123 if len(indices) < 65536 else 5125, target=34963),
                "material": self.material(material, palette[material]),
            })
        self.meshes.append({"name": name, "primitives": primitives})
        return len(self.meshes) - 1

    def node(self, name, translation=(0, 0, 0), rotation=(0, 0, 0, 1), scale=(1, 1, 1), mesh=None, parent=None):
        node = {"name": name}
        if any(abs(t) > 1e-9 for t in translation):
            node["translation"] = [round(t, 5) for t in translation]
        if tuple(rotation) != (0, 0, 0, 1):
            node["rotation"] = [round(r, 6) for r in rotation]
        if tuple(scale) != (1, 1, 1):
            node["scale"] = [round(s, 5) for s in scale]
        if mesh is not None:
            node["mesh"] = mesh
        self.nodes.append(node)
        index = len(self.nodes) - 1
        if parent is None:
            self.scene_roots.append(index)
        else:
            self.nodes[parent].setdefault("children", []).append(index)
        return index

    def animation(self, name, tracks):
        """tracks: list of (node index, path, [(time, value), ...]) with path rotation/translation/scale."""
        samplers, channels = [], []
        for node, path, keys in tracks:
            times = [round(t, 4) for t, _ in keys]
            kind = "VEC4" if path == "rotation" else "VEC3"
            values = [tuple(round(c, 6) for c in v) for _, v in keys]
            sampler = {"input": self._accessor(times, "SCALAR", minmax=True),
                       "output": self._accessor(values, kind), "interpolation": "LINEAR"}
            samplers.append(sampler)
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.animations.append({"name": name, "samplers": samplers, "channels": channels})

    def to_glb(self):
        gltf = {"asset": {"version": "2.0", "generator": "evo content tools"},
                "scene": 0, "scenes": [{"nodes": self.scene_roots}], "nodes": self.nodes,
                "meshes": self.meshes, "materials": self.materials, "accessors": self.accessors,
                "bufferViews": self.buffer_views, "buffers": [{"byteLength": len(self.buffer)}]}
        if self.animations:
            gltf["animations"] = self.animations
        text = json.dumps(gltf, separators=(",", ":"), sort_keys=True).encode("utf-8")
        while len(text) % 4:
            text += b" "
        binary = bytes(self.buffer)
        while len(binary) % 4:
            binary += b"\0"
        total = 12 + 8 + len(text) + 8 + len(binary)
        out = struct.pack("<III", 0x46546C67, 2, total)
        out += struct.pack("<II", len(text), 0x4E4F534A) + text
        out += struct.pack("<II", len(binary), 0x004E4942) + binary
        return out

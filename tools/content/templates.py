"""Object templates and levels (`.prefab.json`, the engine's scene-file format with one root): a small
builder for their object lists, and the expansion of a generated model into scene objects.

A model is rebuilt object by object from its glTF node tree, as the engine's model loader would make
it: each node becomes an object with the node's name and placement (mirrored across x into the
engine's left-handed space), and a node with a mesh gets a MeshFilter and a MeshRenderer whose mesh
and materials are the model's own parts ("Models/<path>#<name>"), so instances share them and batch.
The object that holds the model's root nodes is the one an Animator goes on: its clips name the nodes
by their path from those roots.
"""
import json
import math
import struct


def encode(objects):
    return (json.dumps({"objects": objects}, indent=1, sort_keys=True) + "\n").encode("utf-8")


def ref(oid, component=None):
    out = {"ref": oid}
    if component:
        out["component"] = component
    return out


def asset(path):
    return {"asset": path}


def num(v):
    """A number as the files keep it: rounded to 5 decimals, -0 as 0, whole numbers as integers."""
    r = round(float(v), 5)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def vec(values):
    return [num(v) for v in values]


def glb_json(data):
    """The JSON chunk of a binary glTF file."""
    length = struct.unpack("<I", data[12:16])[0]
    return json.loads(data[20:20 + length].decode("utf-8"))


def _euler_of(q):
    """Euler degrees (applied z, x, y) of a unit quaternion (x, y, z, w), as the engine reads them back."""
    x, y, z, w = q
    m10 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    m12 = 2 * (y * z - w * x)
    cos_x = math.sqrt(m10 * m10 + m11 * m11)
    ex = math.atan2(-m12, cos_x)
    ez = math.atan2(m10, m11) if cos_x > 1e-6 else 0.0
    # yaw from q * Rz^-1 * Rx^-1
    rz = (0.0, 0.0, -math.sin(ez / 2), math.cos(ez / 2))
    rx = (-math.sin(ex / 2), 0.0, 0.0, math.cos(ex / 2))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)

    yaw = mul(mul(q, rz), rx)
    ey = 2 * math.atan2(yaw[1], yaw[3])

    def wrap(a):
        d = math.degrees(a) % 360.0
        return 0.0 if abs(d - 360.0) < 1e-9 else d

    return wrap(ex), wrap(ey), wrap(ez)


class Template:
    """The object list of one template or level file. Ids count from 1 in the order objects are added."""

    def __init__(self):
        self.objects = []

    def add(self, name, parent=None, components=(), layer=None, position=None, rotation=None, scale=None,
            active=True):
        oid = len(self.objects) + 1
        obj = {"id": oid, "name": name, "components": list(components)}
        if parent is not None:
            obj["parent"] = parent
        if layer is not None:
            obj["layer"] = layer
        if not active:
            obj["active"] = False
        transform = {}
        if position is not None:
            transform["position"] = vec(position)
        if rotation is not None:
            transform["rotation"] = vec(rotation)
        if scale is not None:
            transform["scale"] = vec(scale if isinstance(scale, (list, tuple)) else (scale, scale, scale))
        if transform:
            obj["transform"] = transform
        self.objects.append(obj)
        return oid

    def component(self, oid, component):
        self.objects[oid - 1]["components"].append(component)

    def model(self, model_path, data, holder, layer=None):
        """The nodes of the model file `data` (glb bytes, Resources/Models/<model_path>.glb) under the
        object `holder`; returns {node name: object id}."""
        doc = glb_json(data)
        nodes = doc["nodes"]
        meshes = doc.get("meshes", [])
        materials = doc.get("materials", [])
        base = "Models/" + model_path + "#"
        made = {}

        def place(index, parent):
            node = nodes[index]
            name = node.get("name", "Node %d" % index)
            t = node.get("translation", [0, 0, 0])
            position = None if t == [0, 0, 0] else (-t[0], t[1], t[2])
            rotation = None
            if "rotation" in node:
                qx, qy, qz, qw = node["rotation"]
                e = _euler_of((qx, -qy, -qz, qw))
                rotation = None if e == (0.0, 0.0, 0.0) else e
            scale = node.get("scale")
            components = []
            if "mesh" in node:
                mesh = meshes[node["mesh"]]
                slots = [asset(base + materials[p["material"]]["name"]) for p in mesh["primitives"]]
                components = [{"type": "Platform.MeshFilter", "mesh": asset(base + mesh["name"])},
                              {"type": "Platform.MeshRenderer", "materials": slots}]
            oid = self.add(name, parent, components, layer=layer, position=position, rotation=rotation, scale=scale)
            made[name] = oid
            for child in node.get("children", []):
                place(child, oid)

        scene = doc.get("scenes", [{"nodes": []}])[doc.get("scene", 0)]
        for root in scene["nodes"]:
            place(root, holder)
        return made

    def encode(self):
        return encode(self.objects)


# Particle systems -----------------------------------------------------------------------------------

def particles(material, duration=1.0, loop=False, lifetime=0.8, speed=2.0, size=0.3, color=(1, 1, 1, 1),
              gravity=0.0, rate=0.0, bursts=((0, 16),), shape="Sphere", radius=0.3, angle=25, grow=None,
              fade=True, play_on_awake=False, world=False, max_particles=200, seed=1):
    """A ParticleSystem component: one burst by default, fading out, shrinking or growing (`grow` =
    (start, end) of the size over the lifetime)."""
    c = {"type": "Platform.ParticleSystem", "material": asset(material), "duration": num(duration), "loop": loop,
         "startLifetime": num(lifetime), "startSpeed": num(speed), "startSize": num(size),
         "startColor": vec(color), "gravityModifier": num(gravity), "rateOverTime": num(rate),
         "bursts": [{"time": num(t), "count": n} for t, n in bursts], "shapeType": shape,
         "shapeRadius": num(radius), "shapeAngle": num(angle), "playOnAwake": play_on_awake,
         "maxParticles": max_particles, "randomSeed": seed,
         "simulationSpace": "World" if world else "Local"}
    if grow is not None:
        c["sizeOverLifetime"] = {"keys": [{"time": 0, "value": num(grow[0])}, {"time": 1, "value": num(grow[1])}]}
    if fade:
        c["colorOverLifetime"] = {"colorKeys": [{"color": [1, 1, 1, 1], "time": 0}],
                                  "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6},
                                                {"alpha": 0, "time": 1}]}
    return c

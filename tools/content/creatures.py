"""The nine creature forms: low-poly models with a movable node hierarchy and their animations.

Every form has the nodes body, neck, head, jaw, tail1..tail3 and legs (legL/legR for two legs,
legFL/legFR/legBL/legBR for four), arms where it has them; features (crests, plates, horns, a
frill, a sail) are part of the head, body or tail meshes. The models face +z, stand on y = 0 and
grow with the form index. Animations: Idle1, Run1, RunEat1, Bite1, Jump1, Death1 and JumpDown.
"""
import math

import shapes
from gltf import Document, MeshBuilder, quat_axis_angle, quat_mul

FORMS = [
    dict(name="Parasaurolophus0", size=0.60, legs=2, arms=True, body=(0.30, 0.26, 0.48), hip=0.50, neck=(0.30, 55),
         head=(0.13, 0.12, 0.24), tail=(0.95, 0.16), features=["crest"]),
    dict(name="Dilophosaurus1", size=0.70, legs=2, arms=True, body=(0.26, 0.24, 0.46), hip=0.55, neck=(0.30, 45),
         head=(0.12, 0.13, 0.26), tail=(1.05, 0.14), features=["double_crest"]),
    dict(name="Stegosaurus2", size=0.80, legs=4, arms=False, body=(0.34, 0.30, 0.62), hip=0.40, neck=(0.18, 10),
         head=(0.10, 0.10, 0.20), tail=(0.90, 0.16), features=["plates", "tail_spikes"]),
    dict(name="Velociraptor3", size=0.88, legs=2, arms=True, body=(0.18, 0.17, 0.42), hip=0.50, neck=(0.26, 40),
         head=(0.09, 0.09, 0.24), tail=(1.30, 0.09), features=["claws"]),
    dict(name="Triceratops4", size=1.00, legs=4, arms=False, body=(0.40, 0.34, 0.62), hip=0.40, neck=(0.12, 5),
         head=(0.22, 0.20, 0.32), tail=(0.60, 0.16), features=["three_horns", "frill"]),
    dict(name="Dimetrodon5", size=1.10, legs=4, arms=False, body=(0.30, 0.20, 0.62), hip=0.26, neck=(0.12, 5),
         head=(0.12, 0.12, 0.26), tail=(0.90, 0.12), features=["sail"]),
    dict(name="Brachiosaurus6", size=1.25, legs=4, arms=False, body=(0.40, 0.36, 0.60), hip=0.65, neck=(1.10, 70),
         head=(0.11, 0.11, 0.22), tail=(0.80, 0.16), features=[]),
    dict(name="Carnotaurus7", size=1.40, legs=2, arms=True, tiny_arms=True, body=(0.30, 0.28, 0.55), hip=0.60,
         neck=(0.28, 35), head=(0.16, 0.16, 0.30), tail=(1.10, 0.16), features=["brow_horns"]),
    dict(name="Tyrannosaurus8", size=1.60, legs=2, arms=True, tiny_arms=True, body=(0.36, 0.34, 0.60), hip=0.65,
         neck=(0.26, 30), head=(0.24, 0.22, 0.42), tail=(1.20, 0.20), features=["big_teeth"]),
]

ANIMATIONS = ["Idle1", "Run1", "RunEat1", "Bite1", "Jump1", "Death1", "JumpDown"]


def _mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def palette(index, variant):
    t = index / 8.0
    if variant == "Player":
        body = _mix((0.36, 0.78, 0.32), (0.18, 0.62, 0.70), t)
        belly = (0.98, 0.88, 0.52)
        accent = _mix((0.98, 0.62, 0.18), (0.30, 0.42, 0.95), t)
    else:
        body = _mix((0.90, 0.30, 0.25), (0.62, 0.24, 0.62), t)
        belly = (0.96, 0.80, 0.62)
        accent = _mix((0.30, 0.16, 0.14), (0.98, 0.82, 0.20), t)
    return {"body": body, "belly": belly, "accent": accent, "eye": (0.06, 0.06, 0.08), "tooth": (0.98, 0.98, 0.94),
            "claw": (0.22, 0.20, 0.18)}


def build(form, index, variant):
    s = form["size"]
    bw, bh, bl = (v * s for v in form["body"])
    hip = form["hip"] * s
    neck_len, neck_angle = form["neck"][0] * s, form["neck"][1]
    hw, hh, hl = (v * s for v in form["head"])
    tail_len, tail_w = form["tail"][0] * s, form["tail"][1] * s
    feats = set(form["features"])
    doc = Document()
    pal = palette(index, variant)
    nodes = {}

    def add(name, builder, translation, parent):
        mesh = None if builder.empty() else doc.mesh(name, builder, pal)
        nodes[name] = doc.node(name, translation=translation, mesh=mesh, parent=parent)
        return nodes[name]

    root = doc.node(form["name"] + "_" + variant)
    nodes["root"] = root

    # body: hip joint at the origin of the body node
    body = MeshBuilder()
    shapes.box(body, "body", (0, bh * 0.55, 0), (bw, bh, bl), top=(0.75, 0.85))
    shapes.box(body, "belly", (0, bh * 0.05, bl * 0.05), (bw * 0.8, bh * 0.55, bl * 0.8))
    if "plates" in feats:
        for i in range(5):
            z = bl * (0.7 - i * 0.35)
            h = bh * (0.55 + 0.35 * math.sin(math.pi * (i + 0.5) / 5))
            shapes.wedge(body, "accent", (0, bh * 1.55 + h * 0.8, z), (0.02 * s + 0.01, h, bl * 0.18))
    if "sail" in feats:
        shapes.wedge(body, "accent", (0, bh * 1.5 + bl * 0.55, 0), (0.02 * s + 0.01, bl * 0.6, bl * 0.95))
    add("body", body, (0, hip, 0), root)

    # legs
    leg_w = max(bw * 0.28, 0.05 * s)
    if form["legs"] == 2:
        legs = [("legL", bw * 0.65, -bl * 0.15), ("legR", -bw * 0.65, -bl * 0.15)]
    else:
        legs = [("legFL", bw * 0.7, bl * 0.65), ("legFR", -bw * 0.7, bl * 0.65),
                ("legBL", bw * 0.7, -bl * 0.65), ("legBR", -bw * 0.7, -bl * 0.65)]
    for name, x, z in legs:
        leg = MeshBuilder()
        shapes.box(leg, "body", (0, -hip * 0.5, 0), (leg_w, hip * 0.5, leg_w * 1.1), top=(1.25, 1.25))
        shapes.box(leg, "belly", (0, -hip + leg_w * 0.3, leg_w * 0.5), (leg_w * 1.1, leg_w * 0.3, leg_w * 1.6))
        if "claws" in feats:
            shapes.cone(leg, "claw", (0, -hip + leg_w * 0.5, leg_w * 2.3), (leg_w * 0.3, leg_w * 0.6, leg_w * 0.3),
                        sides=4, turn=(90, 0, 0))
        add(name, leg, (x, 0, z), nodes["body"])

    # arms
    if form.get("arms"):
        arm_len = bh * (0.45 if form.get("tiny_arms") else 0.9)
        for name, x in (("armL", bw * 0.85), ("armR", -bw * 0.85)):
            arm = MeshBuilder()
            shapes.box(arm, "body", (0, -arm_len * 0.5, arm_len * 0.25), (leg_w * 0.45, arm_len * 0.5, leg_w * 0.45),
                       turn=(-25, 0, 0))
            add(name, arm, (x, bh * 0.45, bl * 0.7), nodes["body"])

    # neck and head
    a = math.radians(neck_angle)
    neck_dir = (0, math.sin(a) * neck_len, math.cos(a) * neck_len)
    neck_w = min(bw, bh) * 0.55
    neck = MeshBuilder()
    shapes.box(neck, "body", (0, neck_dir[1] * 0.5, neck_dir[2] * 0.5), (neck_w, neck_w, neck_len * 0.5 + neck_w * 0.5),
               turn=(-neck_angle, 0, 0), top=(0.85, 0.85))
    add("neck", neck, (0, bh * 0.9, bl * 0.8), nodes["body"])

    head = MeshBuilder()
    shapes.box(head, "body", (0, hh * 0.35, hl * 0.55), (hw, hh * 0.75, hl), top=(0.8, 0.85))
    for x in (hw * 0.95, -hw * 0.95):
        shapes.sphere(head, "eye", (x, hh * 0.65, hl * 0.75), (hw * 0.18, hw * 0.18, hw * 0.18), rings=3, segments=5)
    if "crest" in feats:
        shapes.box(head, "accent", (0, hh * 1.35, -hl * 0.35), (hw * 0.35, hh * 0.3, hl * 1.1), turn=(-35, 0, 0),
                   top=(0.6, 0.7))
    if "double_crest" in feats:
        for x in (hw * 0.45, -hw * 0.45):
            shapes.wedge(head, "accent", (x, hh * 1.45, hl * 0.4), (0.012 + 0.01 * s, hh * 0.55, hl * 0.7))
    if "three_horns" in feats:
        for x in (hw * 0.55, -hw * 0.55):
            shapes.cone(head, "tooth", (x, hh * 1.25, hl * 0.9), (hw * 0.16, hl * 0.45, hw * 0.16), turn=(65, 0, 0))
        shapes.cone(head, "tooth", (0, hh * 0.7, hl * 1.65), (hw * 0.14, hl * 0.25, hw * 0.14), turn=(50, 0, 0))
    if "frill" in feats:
        shapes.box(head, "accent", (0, hh * 1.3, -hl * 0.25), (hw * 1.9, hh * 1.1, hl * 0.08), turn=(-30, 0, 0),
                   top=(1.2, 1.0))
    if "brow_horns" in feats:
        for x, side in ((hw * 0.8, -1), (-hw * 0.8, 1)):
            shapes.cone(head, "accent", (x, hh * 1.2, hl * 0.55), (hw * 0.16, hh * 0.45, hw * 0.16),
                        turn=(0, 0, side * 35))
    add("head", head, neck_dir, nodes["neck"])

    jaw = MeshBuilder()
    shapes.box(jaw, "belly", (0, -hh * 0.2, hl * 0.55), (hw * 0.85, hh * 0.25, hl * 0.85))
    teeth = 4 if "big_teeth" in feats else 3
    for i in range(teeth):
        z = hl * (0.3 + 1.0 * i / teeth)
        for x in (hw * 0.6, -hw * 0.6):
            shapes.cone(jaw, "tooth", (x, hh * 0.12, z), (hw * 0.1, hh * 0.14, hw * 0.1), sides=4)
    add("jaw", jaw, (0, -hh * 0.15, hl * 0.1), nodes["head"])

    # tail: three segments getting thinner
    parent = nodes["body"]
    seg = tail_len / 3
    for i in range(3):
        w = tail_w * (1.0 - i * 0.3)
        tail = MeshBuilder()
        shapes.box(tail, "body", (0, 0, -seg * 0.5), (w, w * 0.9, seg * 0.55), top=(0.75, 0.75))
        if "plates" in feats and i == 0:
            shapes.wedge(tail, "accent", (0, w * 1.6, -seg * 0.5), (0.02 * s + 0.01, w * 0.8, seg * 0.3))
        if "tail_spikes" in feats and i == 2:
            for x, side in ((w, -1), (-w, 1)):
                shapes.cone(tail, "tooth", (x * 1.8, w * 0.6, -seg * 0.7), (w * 0.25, w * 1.3, w * 0.25),
                            turn=(0, 0, side * 70))
        translation = (0, bh * 0.55, -bl * 0.95) if i == 0 else (0, 0, -seg)
        parent = add("tail%d" % (i + 1), tail, translation, parent)

    add_animations(doc, nodes, form, hip, bh)
    return doc


def _keys(duration, f, samples=9):
    return [(duration * i / (samples - 1), f(i / (samples - 1))) for i in range(samples)]


def _rot(axis, degrees_of_t):
    return lambda t: quat_axis_angle(axis, degrees_of_t(t))


def add_animations(doc, nodes, form, hip, bh):
    X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)
    legs = [n for n in ("legL", "legR", "legFL", "legFR", "legBL", "legBR") if n in nodes]
    phase = {"legL": 0.0, "legR": 0.5, "legFL": 0.0, "legBR": 0.0, "legFR": 0.5, "legBL": 0.5}
    wave = lambda t, p=0.0: math.sin(2 * math.pi * (t + p))
    body_y = hip

    def body_bob(amount, cycles=1):
        return (nodes["body"], "translation", _keys(None or 1.0, lambda t: (0, body_y + amount * abs(wave(t * cycles)), 0)))

    def tracks_idle(d):
        return [
            (nodes["body"], "translation", _keys(d, lambda t: (0, body_y + 0.02 * hip * (1 - math.cos(2 * math.pi * t)), 0))),
            (nodes["head"], "rotation", _keys(d, _rot(X, lambda t: 4 * wave(t)))),
            (nodes["tail1"], "rotation", _keys(d, _rot(Y, lambda t: 8 * wave(t)))),
            (nodes["tail2"], "rotation", _keys(d, _rot(Y, lambda t: 8 * wave(t, 0.15)))),
            (nodes["jaw"], "rotation", _keys(d, _rot(X, lambda t: 0))),
        ] + [(nodes[l], "rotation", _keys(d, _rot(X, lambda t: 0))) for l in legs]

    def tracks_run(d, eat):
        tr = [
            (nodes["body"], "translation", _keys(d, lambda t: (0, body_y + 0.06 * hip * abs(wave(t)), 0), 9)),
            (nodes["tail1"], "rotation", _keys(d, _rot(Y, lambda t: 14 * wave(t)))),
            (nodes["tail2"], "rotation", _keys(d, _rot(Y, lambda t: 14 * wave(t, 0.2)))),
            (nodes["tail3"], "rotation", _keys(d, _rot(Y, lambda t: 14 * wave(t, 0.4)))),
            (nodes["neck"], "rotation", _keys(d, _rot(X, lambda t: 4 * wave(2 * t)))),
        ]
        for l in legs:
            tr.append((nodes[l], "rotation", _keys(d, _rot(X, lambda t, p=phase[l]: 35 * wave(t, p)))))
        if eat:
            tr.append((nodes["jaw"], "rotation", _keys(d, _rot(X, lambda t: 28 * max(0.0, wave(2 * t))))))
            tr.append((nodes["head"], "rotation", _keys(d, _rot(X, lambda t: 12 * max(0.0, wave(2 * t))))))
        else:
            tr.append((nodes["jaw"], "rotation", _keys(d, _rot(X, lambda t: 0))))
            tr.append((nodes["head"], "rotation", _keys(d, _rot(X, lambda t: 0))))
        return tr

    def tracks_bite(d):
        return [
            (nodes["head"], "rotation", _keys(d, _rot(X, lambda t: 25 * math.sin(math.pi * t)))),
            (nodes["neck"], "rotation", _keys(d, _rot(X, lambda t: 15 * math.sin(math.pi * t)))),
            (nodes["jaw"], "rotation", _keys(d, _rot(X, lambda t: 35 * math.sin(math.pi * min(1.0, t * 2)) if t < 0.5
                                                     else 35 * math.sin(math.pi * (t - 0.5) * 2) * 0.3))),
        ]

    def tracks_jump(d, down):
        height = 0.9 * hip
        if down:
            lift = lambda t: height * (1 - t) ** 2
        else:
            lift = lambda t: height * math.sin(math.pi * t)
        tr = [(nodes["body"], "translation", _keys(d, lambda t: (0, body_y + lift(t), 0)))]
        for l in legs:
            tr.append((nodes[l], "rotation", _keys(d, _rot(X, lambda t: -30 * math.sin(math.pi * t)))))
        tr.append((nodes["tail1"], "rotation", _keys(d, _rot(X, lambda t: -15 * math.sin(math.pi * t)))))
        return tr

    def tracks_death(d):
        return [
            (nodes["root"], "rotation", _keys(d, _rot(Z, lambda t: 90 * min(1.0, t * 1.6)))),
            (nodes["body"], "translation", _keys(d, lambda t: (0, body_y - 0.35 * bh * min(1.0, t * 1.6), 0))),
            (nodes["head"], "rotation", _keys(d, _rot(X, lambda t: 20 * t))),
            (nodes["jaw"], "rotation", _keys(d, _rot(X, lambda t: 25 * t))),
        ] + [(nodes[l], "rotation", _keys(d, _rot(X, lambda t, i=i: (20 if i % 2 else -20) * t)))
             for i, l in enumerate(legs)]

    doc.animation("Idle1", tracks_idle(2.0))
    doc.animation("Run1", tracks_run(0.6, False))
    doc.animation("RunEat1", tracks_run(0.6, True))
    doc.animation("Bite1", tracks_bite(0.5))
    doc.animation("Jump1", tracks_jump(0.8, False))
    doc.animation("Death1", tracks_death(1.2))
    doc.animation("JumpDown", tracks_jump(0.6, True))

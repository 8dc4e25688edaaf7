"""The nine creature forms: low-poly, flat-shaded models with a movable node hierarchy and their
animations, in the player's and in enemy colours.

Every form has the nodes body, neck, head, jaw, tail1..tail3 and legs (legL/legR for two legs,
legFL/legFR/legBL/legBR for four), and armL/armR where it has arms; the features that tell the
forms apart (crests, plates, spikes, horns, a frill, a sail) belong to the head, body or tail
meshes. The models face +z, stand on y = 0 and grow with the form index (overall scale 0.55 for
form 0 to 1.8 for form 8). Animations: Idle1, Run1, RunEat1, Bite1, Jump1, Death1 and JumpDown.

Readability from the game's camera (high, behind, looking down) decides the shapes: big heads and
eyes, features in a colour of their own that stand out from above (the crest sweeps back over the
neck, plates and brow horns lean outwards, the frill is a wide shield, the sail is thick), and
body colours that stand out from both regions' ground: the player is blue, enemies are red.
"""
import math

import shapes
from gltf import Document, MeshBuilder, quat_axis_angle

# Per form, in units of the form's size: hip (height of the body node), body half sizes, neck
# (length, rise in degrees), head half sizes (width, height, length), tail (length, radius), and
# for four legs the front legs' extra height at the shoulder.
FORMS = [
    dict(name="Parasaurolophus0", size=0.55, legs=2, arms=0.7, hip=0.55, body=(0.27, 0.26, 0.46), neck=(0.30, 50),
         head=(0.12, 0.12, 0.25), tail=(0.95, 0.15), features=["crest", "bill"]),
    dict(name="Dilophosaurus1", size=0.66, legs=2, arms=0.7, hip=0.60, body=(0.24, 0.23, 0.46), neck=(0.32, 42),
         head=(0.12, 0.13, 0.27), tail=(1.05, 0.13), features=["double_crest", "teeth"]),
    dict(name="Stegosaurus2", size=0.78, legs=4, arms=0, hip=0.42, shoulder=-0.10, body=(0.34, 0.32, 0.62),
         neck=(0.22, -8), head=(0.10, 0.10, 0.21), tail=(0.95, 0.16), features=["plates", "tail_spikes"]),
    dict(name="Velociraptor3", size=0.88, legs=2, arms=0.75, hip=0.50, body=(0.16, 0.16, 0.40), neck=(0.28, 48),
         head=(0.09, 0.09, 0.26), tail=(1.40, 0.085), features=["claws", "stripes", "teeth"]),
    dict(name="Triceratops4", size=1.00, legs=4, arms=0, hip=0.40, shoulder=0.0, body=(0.42, 0.36, 0.64),
         neck=(0.14, 0), head=(0.24, 0.22, 0.34), tail=(0.62, 0.17), features=["three_horns", "frill", "beak"]),
    dict(name="Dimetrodon5", size=1.12, legs=4, arms=0, hip=0.26, shoulder=0.0, sprawl=True,
         body=(0.26, 0.17, 0.62), neck=(0.14, 5), head=(0.13, 0.13, 0.28), tail=(0.95, 0.11),
         features=["sail", "teeth"]),
    dict(name="Brachiosaurus6", size=1.22, legs=4, arms=0, hip=0.62, shoulder=0.24, body=(0.38, 0.34, 0.58),
         neck=(1.20, 62), head=(0.11, 0.10, 0.22), tail=(0.85, 0.15), features=["nasal_bump"]),
    dict(name="Carnotaurus7", size=1.58, legs=2, arms=0.35, hip=0.60, body=(0.28, 0.27, 0.55), neck=(0.26, 30),
         head=(0.17, 0.17, 0.29), tail=(1.10, 0.15), features=["brow_horns", "teeth"]),
    dict(name="Tyrannosaurus8", size=1.80, legs=2, arms=0.35, hip=0.62, body=(0.34, 0.33, 0.60), neck=(0.25, 25),
         head=(0.26, 0.24, 0.46), tail=(1.20, 0.20), features=["teeth", "big_teeth"]),
]

ANIMATIONS = ["Idle1", "Run1", "RunEat1", "Bite1", "Jump1", "Death1", "JumpDown"]
VARIANTS = ("Player", "Enemy")

# Feature colours by form: the player's, then the enemies'.
ACCENTS = {
    "Player": [(1.00, 0.58, 0.12), (1.00, 0.36, 0.22), (1.00, 0.62, 0.15), (0.98, 0.82, 0.18), (0.98, 0.45, 0.60),
               (1.00, 0.55, 0.15), (0.98, 0.80, 0.20), (1.00, 0.45, 0.20), (1.00, 0.76, 0.16)],
    "Enemy": [(0.98, 0.86, 0.22), (0.20, 0.16, 0.22), (0.98, 0.84, 0.25), (0.22, 0.16, 0.20), (0.98, 0.84, 0.28),
              (0.98, 0.80, 0.22), (0.30, 0.14, 0.24), (0.98, 0.86, 0.26), (0.24, 0.14, 0.18)],
}


def model_name(index, variant):
    return "%s_%s" % (FORMS[index]["name"], variant)


def _mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def _shade(c, f):
    return tuple(min(1.0, x * f) for x in c)


def palette(index, variant):
    t = index / 8.0
    if variant == "Player":
        body = _mix((0.20, 0.66, 0.98), (0.30, 0.42, 0.98), t)
        belly = (1.00, 0.90, 0.56)
    else:
        body = _mix((0.94, 0.26, 0.22), (0.80, 0.18, 0.46), t)
        belly = (0.98, 0.80, 0.66)
    return {"body": body, "dark": _shade(body, 0.72), "belly": belly, "accent": ACCENTS[variant][index],
            "eye": (1.0, 1.0, 1.0), "pupil": (0.05, 0.05, 0.08), "tooth": (0.98, 0.98, 0.92),
            "claw": (0.22, 0.20, 0.20), "mouth": (0.55, 0.12, 0.16)}


def _eyes(mb, hw, hh, hl, size):
    for side in (1, -1):
        x = side * hw * 0.92
        shapes.sphere(mb, "eye", (x, hh * 0.72, hl * 0.42), (size * 0.75, size, size), rings=3, segments=6)
        shapes.sphere(mb, "pupil", (x + side * size * 0.5, hh * 0.74, hl * 0.48), (size * 0.45, size * 0.6, size * 0.55),
                      rings=3, segments=5)


def build(form, index, variant):
    s = form["size"]
    bw, bh, bl = (v * s for v in form["body"])
    hip = form["hip"] * s
    neck_len, neck_angle = form["neck"][0] * s, form["neck"][1]
    hw, hh, hl = (v * s for v in form["head"])
    tail_len, tail_r = form["tail"][0] * s, form["tail"][1] * s
    feats = set(form["features"])
    four = form["legs"] == 4
    doc = Document()
    pal = palette(index, variant)
    nodes = {}

    def add(name, builder, translation, parent):
        mesh = None if builder.empty() else doc.mesh(name, builder, pal)
        nodes[name] = doc.node(name, translation=translation, mesh=mesh, parent=parent)
        return nodes[name]

    root = doc.node(model_name(index, variant))
    nodes["root"] = root

    # body: the hip joint is the body node's origin; bipeds lean forward-up a little
    body = MeshBuilder()
    lean = 0 if four else -8
    shapes.sphere(body, "body", (0, bh * 0.35, bl * 0.1), (bw, bh, bl), rings=5, segments=8, turn=(lean, 0, 0))
    shapes.sphere(body, "belly", (0, bh * 0.12, bl * 0.18), (bw * 0.86, bh * 0.78, bl * 0.86), rings=4,
                  segments=8, turn=(lean, 0, 0))
    if "plates" in feats:
        for i in range(7):
            t = i / 6.0
            z = bl * (0.75 - 1.6 * t)
            h = bh * (0.55 + 0.55 * math.sin(math.pi * (0.15 + 0.7 * t)))
            side = 1 if i % 2 else -1
            y = bh * 0.35 + bh * math.sqrt(max(0.0, 1 - ((z - bl * 0.1) / bl) ** 2)) * 0.92
            shapes.wedge(body, "accent", (side * bw * 0.16, y + h * 0.55, z), (0.022 * s + 0.008, h, bl * 0.17),
                         turn=(0, 0, side * 16))
    if "sail" in feats:
        spine = 0.03 * s
        for i in range(7):
            t = i / 6.0
            z = bl * (0.62 - 1.2 * t)
            h = bl * 0.95 * math.sin(math.pi * (0.12 + 0.76 * t))
            shapes.tube(body, "dark", (0, bh * 1.0, z), (0, bh * 1.0 + h, z - h * 0.08), spine, spine * 0.4, sides=4)
        shapes.wedge(body, "accent", (0, bh * 1.0 + bl * 0.48, -bl * 0.02), (0.035 * s, bl * 0.5, bl * 0.66))
    if "stripes" in feats:
        for i in range(4):
            z = bl * (0.55 - i * 0.38)
            shapes.box(body, "dark", (0, bh * 1.08, z), (bw * 0.55, bh * 0.12, bl * 0.07), top=(0.6, 1.0))
    add("body", body, (0, hip, 0), root)

    # legs
    if four:
        leg_w = bw * (0.30 if "sprawl" not in feats else 0.24)
        shoulder = form.get("shoulder", 0.0) * s
        legs = [("legFL", 1, bl * 0.62, shoulder), ("legFR", -1, bl * 0.62, shoulder),
                ("legBL", 1, -bl * 0.55, 0.0), ("legBR", -1, -bl * 0.55, 0.0)]
    else:
        leg_w = max(bw * 0.36, 0.05 * s)
        legs = [("legL", 1, -bl * 0.12, 0.0), ("legR", -1, -bl * 0.12, 0.0)]
    for name, side, z, lift in legs:
        leg = MeshBuilder()
        length = hip + lift
        foot_h = leg_w * 0.35
        if "sprawl" in feats:
            knee = (side * leg_w * 2.6, -length * 0.25, 0)
            shapes.tube(leg, "body", (0, 0, 0), knee, leg_w * 1.1, leg_w * 0.85)
            shapes.tube(leg, "body", knee, (side * leg_w * 3.0, -length + foot_h, leg_w * 0.2), leg_w * 0.8, leg_w * 0.6)
            fx = side * leg_w * 3.0
        elif four:
            shapes.tube(leg, "body", (0, leg_w * 0.4, 0), (0, -length + foot_h, 0), leg_w * 1.15, leg_w * 0.9, sides=7)
            fx = 0
        else:
            shapes.sphere(leg, "body", (0, -length * 0.18, 0), (leg_w * 1.2, length * 0.36, leg_w * 1.6), rings=4,
                          segments=7)
            shapes.tube(leg, "body", (0, -length * 0.42, -leg_w * 0.3), (0, -length + foot_h, -leg_w * 0.7),
                        leg_w * 0.72, leg_w * 0.5)
            fx = 0
        if four:
            shapes.prism(leg, "dark", (fx, -length + foot_h * 0.5, leg_w * 0.15), (leg_w * 1.0, foot_h * 0.5, leg_w * 1.1),
                         sides=7)
        else:
            shapes.box(leg, "dark", (0, -length + foot_h * 0.5, leg_w * 0.55), (leg_w * 0.75, foot_h * 0.5, leg_w * 1.5),
                       top=(0.8, 0.85))
            for toe in (-1, 0, 1):
                shapes.cone(leg, "claw", (toe * leg_w * 0.5, -length + foot_h * 0.5, leg_w * 2.15),
                            (leg_w * 0.16, leg_w * 0.4, leg_w * 0.16), sides=4, turn=(90, 0, 0))
        if "claws" in feats:
            shapes.cone(leg, "claw", (leg_w * 0.55 * side, -length + foot_h * 2.4, leg_w * 0.9),
                        (leg_w * 0.18, leg_w * 0.7, leg_w * 0.18), sides=4, turn=(-40, 0, 0))
        add(name, leg, (side * bw * (0.62 if not four else 0.7), lift, z), nodes["body"])

    # arms
    if form["arms"]:
        arm_len = bh * 1.1 * form["arms"]
        arm_w = max(bw * 0.13, 0.018 * s)
        for name, side in (("armL", 1), ("armR", -1)):
            arm = MeshBuilder()
            elbow = (0, -arm_len * 0.45, arm_len * 0.2)
            shapes.tube(arm, "body", (0, 0, 0), elbow, arm_w * 1.2, arm_w)
            shapes.tube(arm, "body", elbow, (0, -arm_len * 0.7, arm_len * 0.55), arm_w, arm_w * 0.8)
            shapes.cone(arm, "claw", (0, -arm_len * 0.72, arm_len * 0.62), (arm_w * 0.5, arm_w * 1.3, arm_w * 0.5),
                        sides=4, turn=(120, 0, 0))
            add(name, arm, (side * bw * 0.78, bh * 0.3, bl * 0.62), nodes["body"])

    # neck and head
    a = math.radians(neck_angle)
    neck_dir = (0, math.sin(a) * neck_len, math.cos(a) * neck_len)
    neck_r = min(bw, bh) * (0.55 if neck_len < bl else 0.42)
    neck = MeshBuilder()
    head_r = max(hw, hh) * 0.7
    shapes.tube(neck, "body", (0, -neck_r * 0.3, -neck_r * 0.6), neck_dir, neck_r, min(neck_r, head_r), sides=7)
    if "plates" in feats:
        shapes.wedge(neck, "accent", (0, neck_r * 0.9, neck_dir[2] * 0.3), (0.02 * s + 0.008, neck_r * 0.6, neck_r * 0.7))
    add("neck", neck, (0, bh * 0.62, bl * 0.72), nodes["body"])

    head = MeshBuilder()
    shapes.box(head, "body", (0, hh * 0.3, hl * 0.35), (hw, hh * 0.7, hl * 0.75), top=(0.85, 0.8))
    snout_w = hw * (1.05 if "bill" in feats else 0.72)
    shapes.box(head, "body", (0, hh * 0.2, hl * 1.05), (snout_w, hh * 0.5, hl * 0.32), top=(0.85, 0.8))
    _eyes(head, hw, hh, hl, max(hw, hh) * 0.26)
    if "bill" in feats:
        shapes.box(head, "belly", (0, hh * -0.12, hl * 1.25), (snout_w * 1.05, hh * 0.14, hl * 0.22))
    if "crest" in feats:
        # a long tube sweeping back and up from the skull, over the neck
        shapes.tube(head, "accent", (0, hh * 0.8, hl * 0.6), (0, hh * 2.3, -hl * 1.35), hh * 0.32, hh * 0.22, sides=5)
    if "double_crest" in feats:
        for side in (1, -1):
            shapes.wedge(head, "accent", (side * hw * 0.42, hh * 1.35, hl * 0.55), (0.018 * s + 0.01, hh * 0.75, hl * 0.7),
                         turn=(0, 0, side * 14))
    if "three_horns" in feats:
        for side in (1, -1):
            shapes.cone(head, "tooth", (side * hw * 0.55, hh * 1.15, hl * 0.95), (hw * 0.17, hl * 0.7, hw * 0.17),
                        turn=(62, 0, 0), sides=6)
        shapes.cone(head, "tooth", (0, hh * 0.75, hl * 1.3), (hw * 0.14, hl * 0.28, hw * 0.14), turn=(35, 0, 0))
    if "frill" in feats:
        shapes.box(head, "accent", (0, hh * 1.25, -hl * 0.35), (hw * 2.0, hh * 1.15, hl * 0.07), turn=(-35, 0, 0),
                   top=(1.25, 1.0))
        # a darker rim, wholly behind the shield so that the two never fight for the same pixels
        shapes.box(head, "dark", (0, hh * 1.2, -hl * 0.47), (hw * 2.15, hh * 1.2, hl * 0.04), turn=(-35, 0, 0),
                   top=(1.25, 1.0))
    if "beak" in feats:
        shapes.cone(head, "dark", (0, hh * 0.0, hl * 1.4), (hw * 0.4, hl * 0.22, hh * 0.3), turn=(100, 0, 0))
    if "brow_horns" in feats:
        for side in (1, -1):
            shapes.cone(head, "accent", (side * hw * 1.15, hh * 1.2, hl * 0.3), (hw * 0.3, hh * 0.95, hw * 0.3),
                        turn=(0, 0, -side * 58), sides=6)
    if "nasal_bump" in feats:
        shapes.sphere(head, "accent", (0, hh * 1.0, hl * 0.55), (hw * 0.55, hh * 0.5, hl * 0.45), rings=3, segments=6)
    add("head", head, neck_dir, nodes["neck"])

    jaw = MeshBuilder()
    shapes.box(jaw, "belly", (0, -hh * 0.22, hl * 0.6), (hw * 0.78, hh * 0.22, hl * 0.82), top=(0.9, 0.95))
    shapes.box(jaw, "mouth", (0, -hh * 0.02, hl * 0.6), (hw * 0.62, hh * 0.04, hl * 0.7))
    if "teeth" in feats:
        teeth = 5 if "big_teeth" in feats else 3
        for i in range(teeth):
            z = hl * (0.2 + 1.05 * i / teeth)
            for side in (1, -1):
                shapes.cone(jaw, "tooth", (side * hw * 0.58, hh * 0.12, z), (hw * 0.1, hh * 0.18, hw * 0.1), sides=4)
    add("jaw", jaw, (0, -hh * 0.1, hl * 0.05), nodes["head"])

    # tail: three segments, thinner and thinner
    parent = nodes["body"]
    seg = tail_len / 3
    radii = [max(tail_r, min(bw, bh) * 0.62), tail_r * 0.8, tail_r * 0.5, tail_r * 0.1]
    for i in range(3):
        r0, r1 = radii[i], radii[i + 1]
        tail = MeshBuilder()
        shapes.tube(tail, "body", (0, 0, r0 * 0.5), (0, 0, -seg), r0, r1, sides=7)
        if "plates" in feats and i < 2:
            shapes.wedge(tail, "accent", (0, r0 * 1.4, -seg * 0.45), (0.02 * s + 0.008, r0 * 0.9, seg * 0.28))
        if "tail_spikes" in feats and i == 2:
            for side in (1, -1):
                for k, zf in enumerate((0.35, 0.75)):
                    shapes.cone(tail, "tooth", (side * r0 * 1.9, r0 * 1.2, -seg * zf), (r0 * 0.28, r0 * 1.5, r0 * 0.28),
                                turn=(-20, 0, -side * 55), sides=5)
        if "stripes" in feats:
            shapes.box(tail, "dark", (0, r0 * 0.7, -seg * 0.5), (r0 * 0.6, r0 * 0.35, seg * 0.12))
        translation = (0, bh * 0.45, -bl * 0.85) if i == 0 else (0, 0, -seg)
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


def glb(index, variant):
    return build(FORMS[index], index, variant).to_glb()

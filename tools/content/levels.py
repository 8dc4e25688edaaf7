"""The levels (Resources/Levels/<name>.prefab.json), laid out from a short description each.

A level is a strip of ground, 30 units wide, cut across by one fence section per evolution the level
expects, so that it holds one zone per form the player passes through (the start form in the first
zone, the next form in the second, ...). The player starts in the first zone; the fence in front of a
zone falls when the player evolves out of that zone's form. Each zone holds the food its form eats
(DIETS), enough to fill the DNA bar with some to spare, plus caterpillars that wander; props line the
edges. Layers: the ground "Ground" (its top at y = 0), fence pieces "Destructable", food "Default"
(the food system puts edible food on "Food").

The root carries LevelData (start form, camera points, start point, tutorial, bonus flag) and
FenceSectionsByDinoLvl (section k = the fence the level's k-th evolution breaks). Camera points:
Cameras/Run (0), Cameras/Chase (1), Cameras/Evolution (2); the run point starts with the highest
priority, so the lobby looks at the egg through it.

Descriptions (LEVELS) name the region, the start form, the number of evolutions expected, a seed for
the placement and optionally "tutorial", "zone_length", "food_per_zone", "spacing" (between food), "start_clear" (no food this near the start), "caterpillars",
"props" and
the lists "enemies" and "obstacles", which placers registered in PLACERS turn into objects (the
enemies' generator registers its own).
"""
import functools
import math
import random

import configs
import props
from templates import Template, asset, num, ref, vec

WIDTH = 30.0
ZONE_LENGTH = 20.0
FENCE_PIECE = 1.5  # width of one fence piece (its model is 1 wide, scaled)

# What each form eats (EAllObjectTypes names): the shipped diets of DinoPreferencesConfig.
DIETS = configs.DIETS
FOOD_KINDS = ["Berries", "Pineapples", "Bushes", "Pines", "Palms", "Eggs", "Caterpillars"]

# Per kind: DNA, percent of the bar per bite, scale of the model, trigger radius.
FOOD = {
    "Berries": dict(dna=8, bar=10, scale=1.1, radius=0.45),
    "Bushes": dict(dna=10, bar=11, scale=1.1, radius=0.5),
    "Pineapples": dict(dna=12, bar=12, scale=1.3, radius=0.45),
    "Eggs": dict(dna=14, bar=12, scale=1.2, radius=0.45),
    "Caterpillars": dict(dna=15, bar=13, scale=2.2, radius=0.35),
    "Pines": dict(dna=16, bar=13, scale=1.3, radius=0.6),
    "Palms": dict(dna=20, bar=14, scale=1.2, radius=0.6),
}

REGIONS = {
    "Green": dict(tile="Props/Green/GroundTile", edge=["Props/Green/Tree", "Props/Green/Tree", "Props/Green/Grass"],
                  scatter="Props/Green/Grass", edge_scale=(1.6, 2.4)),
    "Sahara": dict(tile="Props/Sahara/GroundTile", edge=["Props/Sahara/Cactus", "Props/Sahara/Dune",
                                                         "Props/Sahara/Cactus"],
                   scatter=None, edge_scale=(1.2, 2.0)),
}

LEVELS = {
    "Green_1": dict(region="Green", start=0, evolutions=2, seed=101, tutorial=True),
    "Green_2": dict(region="Green", start=1, evolutions=2, seed=102),
    "Green_3": dict(region="Green", start=2, evolutions=2, seed=103),
    "Green_4": dict(region="Green", start=3, evolutions=2, seed=104),
    "Green_5": dict(region="Green", start=4, evolutions=2, seed=105),
    "Sahara_1": dict(region="Sahara", start=2, evolutions=2, seed=201),
    "Sahara_2": dict(region="Sahara", start=3, evolutions=2, seed=202),
    "Sahara_3": dict(region="Sahara", start=4, evolutions=2, seed=203),
    "Sahara_4": dict(region="Sahara", start=5, evolutions=2, seed=204),
    "Sahara_5": dict(region="Sahara", start=5, evolutions=2, seed=205),
    # Not in LevelsConfig: the stress level of the round-frame benchmark (bench/game), 500 food and 50
    # patrolling enemies that neither eat nor are eaten by the start form.
    "Bench_Stress": dict(region="Green", start=0, evolutions=4, seed=901, zone_length=30, food_per_zone=99, spacing=1.6, start_clear=8.0,
                         caterpillars=1, obstacles=[],
                         enemies=[{"zone": k, "role": "wanderer", "count": 10} for k in range(5)]),
}

# "enemies" / "obstacles" entries of a description -> function(template, root, level, entry, zones).
PLACERS = {}

FORMS = ["Parasaurolophus0", "Dilophosaurus1", "Stegosaurus2", "Velociraptor3", "Triceratops4", "Dimetrodon5",
         "Brachiosaurus6", "Carnotaurus7", "Tyrannosaurus8"]


@functools.lru_cache(maxsize=None)
def _model(path):
    return props.glb(path)


def edible(form):
    """The food kinds (not creatures) form `form` eats."""
    return [k for k in DIETS[form] if k in FOOD_KINDS]


class Zone:
    def __init__(self, index, form, z_min, z_max):
        self.index, self.form, self.z_min, self.z_max = index, form, z_min, z_max


def zones_of(level):
    length = level.get("zone_length", ZONE_LENGTH)
    count = level["evolutions"] + 1
    first = -length * count / 2
    return [Zone(k, min(level["start"] + k, 8), first + k * length, first + (k + 1) * length) for k in range(count)]


def _spots(rng, zone, count, taken, margin=2.0, spacing=2.2, avoid=()):
    """`count` points in the zone, `spacing` apart from each other and from `taken`."""
    out = []
    tries = 0
    while len(out) < count and tries < 4000:
        tries += 1
        x = rng.uniform(-WIDTH / 2 + margin, WIDTH / 2 - margin)
        z = rng.uniform(zone.z_min + margin, zone.z_max - margin)
        if any((x - a) ** 2 + (z - b) ** 2 < spacing ** 2 for a, b in taken + out):
            continue
        if any((x - a) ** 2 + (z - b) ** 2 < r ** 2 for a, b, r in avoid):
            continue
        out.append((x, z))
    if len(out) < count:
        raise ValueError("no room for %d items in zone %d" % (count, zone.index))
    return out


def _food(t, parent, kind, position, rotation, index):
    spec = FOOD[kind]
    caterpillar = kind == "Caterpillars"
    oid = t.add("%s_%d" % (kind, index), parent, position=(position[0], 0, position[1]), rotation=(0, rotation, 0),
                scale=spec["scale"], layer="Default")
    path = "Food/" + kind
    nodes = t.model(path, _model(path), oid)
    renderer = nodes["Segment0" if caterpillar else kind]
    eat = t.add("EatFx", oid, position=(0, 0.3, 0), active=False,
                components=[_eat_fx(kind, index)])
    t.component(oid, {"type": "Platform.SphereCollider", "isTrigger": True, "center": vec((0, spec["radius"], 0)),
                      "radius": num(spec["radius"])})
    t.component(oid, {"type": "Vornek.Quillmore.Components.CAllObjectTypes", "ItemType": kind, "PreferFoodTypes": []})
    t.component(oid, {"type": "Vornek.Quillmore.Components.CFood", "dna": spec["dna"], "profitForBar": spec["bar"],
                      "fx": ref(eat, "Platform.ParticleSystem"),
                      "meshRenderer": ref(renderer, "Platform.MeshRenderer")})
    # the outline hint: white when the player may eat it and is near (ESOutlineControl)
    t.component(oid, {"type": "Platform.Outline", "color": [1, 1, 1, 0], "width": 3, "mode": "Always",
                      "enabled": False})
    t.component(oid, {"type": "Vornek.Quillmore.Components.COutlineData",
                      "_outlineCustom": ref(oid, "Platform.Outline")})
    if caterpillar:
        t.component(oid, {"type": "Platform.Animator", "controller": asset("Models/Food/Caterpillars")})
        t.component(oid, {"type": "Platform.NavMeshAgent", "speed": 1.1, "angularSpeed": 240, "acceleration": 6,
                          "stoppingDistance": 0.3, "radius": 0.15, "height": 0.25, "avoidancePriority": 80})
        t.component(oid, {"type": "Vornek.Quillmore.Food.CaterpillarsMove",
                          "_anim": ref(oid, "Platform.Animator"), "movingOffset": 3.5,
                          "_navMeshAgent": ref(oid, "Platform.NavMeshAgent")})
    return oid


def _eat_fx(kind, index):
    from templates import particles
    material = "Materials/Fx/Dust" if kind in ("Bushes", "Pines", "Palms") else "Materials/Fx/PickUp"
    return particles(material, duration=0.8, lifetime=0.6, speed=1.6, size=0.22, bursts=((0, 10),), radius=0.25,
                     gravity=0.6, grow=(1.0, 0.3), seed=1000 + index)


def _fence(t, parent, level, zone, index):
    """The fence across the end of `zone`; its pieces (CDestructible) in breaking order, from the middle out."""
    section = t.add("FenceSection%d" % index, parent)
    count = int(round(WIDTH / FENCE_PIECE))
    xs = [-WIDTH / 2 + FENCE_PIECE * (i + 0.5) for i in range(count)]
    order = sorted(range(count), key=lambda i: (abs(xs[i]), xs[i]))
    pieces = {}
    for i in range(count):
        oid = t.add("FencePiece%d_%d" % (index, i), section, position=(xs[i], 0, zone.z_max), layer="Destructable",
                    scale=FENCE_PIECE)
        t.model("Fences/FencePiece", _model("Fences/FencePiece"), oid, layer="Destructable")
        t.component(oid, {"type": "Platform.BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 0.2]})
        t.component(oid, {"type": "Vornek.Quillmore.Components.CDestructible",
                          "DestFxTemplate": asset("Prefabs/Fx/FenceBreak"), "_posForDestFx": ref(oid, "Transform"),
                          "_dinoLvlToDestroy": min(zone.form + 1, 8), "_hasRuinModel": True,
                          "RuinTemplate": asset("Prefabs/Ruins/FencePieceRuin")})
        pieces[i] = oid
    return section, [ref(pieces[i], "Vornek.Quillmore.Components.CDestructible") for i in order]


def _ground(t, parent, region, length):
    """The walkable ground (one box on "Ground", its top at y = 0) and the tiles that show it, with a ring
    of tiles beyond its edges for the props."""
    ground = t.add("Ground", parent, layer="Ground",
                   components=[{"type": "Platform.BoxCollider", "center": [0, -0.5, 0],
                                "size": vec((WIDTH, 1, length))}])
    tiles = t.add("Tiles", parent)
    tile = REGIONS[region]["tile"]
    nx = int(math.ceil(WIDTH / 10)) + 2
    nz = int(math.ceil(length / 10)) + 2
    for i in range(nx):
        for j in range(nz):
            x = (i - (nx - 1) / 2) * 10
            z = (j - (nz - 1) / 2) * 10
            oid = t.add("Tile%d_%d" % (i, j), tiles, position=(x, 0, z))
            nodes = t.model(tile, _model(tile), oid)
            # the colour schemes recolour the ground (configs.SCHEMES)
            t.component(nodes["GroundTile"], {"type": "Vornek.Tuv_Tamplate.Components.CColorScheme",
                                              "_id": "%sGround" % region, "_schemeType": "Renderer",
                                              "_targetRenderer": ref(nodes["GroundTile"], "Platform.MeshRenderer")})
    return ground


def _edge_props(t, parent, rng, region, length):
    """Props along both long edges and the far ends, just outside the walkable ground."""
    spec = REGIONS[region]
    group = t.add("Props", parent)
    n = 0
    z = -length / 2 - 4
    while z <= length / 2 + 4:
        for side in (-1, 1):
            path = spec["edge"][n % len(spec["edge"])]
            x = side * (WIDTH / 2 + rng.uniform(1.5, 4.5))
            s = rng.uniform(*spec["edge_scale"])
            oid = t.add("Prop%d" % n, group, position=(x, 0, z + rng.uniform(-1, 1)),
                        rotation=(0, rng.uniform(0, 360), 0), scale=s)
            t.model(path, _model(path), oid)
            n += 1
        z += rng.uniform(3.0, 5.0)
    for end in (-1, 1):
        for k in range(6):
            path = spec["edge"][n % len(spec["edge"])]
            oid = t.add("Prop%d" % n, group, position=(-12.5 + k * 5 + rng.uniform(-1, 1), 0,
                                                       end * (length / 2 + rng.uniform(2, 4))),
                        rotation=(0, rng.uniform(0, 360), 0), scale=rng.uniform(*spec["edge_scale"]))
            t.model(path, _model(path), oid)
            n += 1
    if spec["scatter"]:
        for k in range(24):
            x = rng.uniform(-WIDTH / 2 + 1, WIDTH / 2 - 1)
            z = rng.uniform(-length / 2 + 1, length / 2 - 1)
            oid = t.add("Tuft%d" % k, group, position=(x, 0, z), rotation=(0, rng.uniform(0, 360), 0),
                        scale=rng.uniform(1.0, 1.6))
            t.model(spec["scatter"], _model(spec["scatter"]), oid)


def _cameras(t, parent):
    holder = t.add("Cameras", parent)
    points = []
    for name, priority, follow, tracked in (("Run", 20, (0, 9, -8), (0, 0.5, 2)),
                                            ("Chase", 10, (0, 13, -11), (0, 0.5, 3)),
                                            ("Evolution", 10, (0, 4.5, -6.5), (0, 0.8, 0))):
        points.append(t.add(name, holder, components=[{"type": "Platform.CameraPoint", "priority": priority,
                                                       "followOffset": vec(follow),
                                                       "trackedObjectOffset": vec(tracked)}]))
    t.component(holder, {"type": "Vornek.Quillmore.Components.CCameraPoints",
                         "cameraPoints": [ref(p, "Platform.CameraPoint") for p in points]})
    return holder


def level(name):
    spec = LEVELS[name]
    rng = random.Random(spec["seed"])
    zones = zones_of(spec)
    length = zones[-1].z_max - zones[0].z_min
    t = Template()
    root = t.add(name)
    cameras = _cameras(t, root)
    start = (0.0, zones[0].z_min + 4.0)
    start_point = t.add("StartPoint", root, position=(start[0], 0, start[1]))
    _ground(t, root, spec["region"], length)
    _edge_props(t, root, rng, spec["region"], length)

    food_root = t.add("Food", root)
    taken = [start]
    count = 0
    per_zone = spec.get("food_per_zone", 12)
    for zone in zones:
        kinds = edible(zone.form) or ["Berries"]
        spots = _spots(rng, zone, per_zone, taken, spacing=spec.get("spacing", 2.2), avoid=[(start[0], start[1], spec.get("start_clear", 3.0))])
        taken += spots
        for i, spot in enumerate(spots):
            _food(t, food_root, kinds[i % len(kinds)], spot, rng.uniform(0, 360), count)
            count += 1
        # Caterpillars wander in every zone, whoever eats them.
        caterpillars = spec.get("caterpillars", 1 if "Caterpillars" not in kinds else 0)
        for spot in _spots(rng, zone, caterpillars, taken, margin=5.0):
            taken.append(spot)
            _food(t, food_root, "Caterpillars", spot, rng.uniform(0, 360), count)
            count += 1

    fences = t.add("Fences", root)
    sections = []
    for zone in zones[:-1]:
        sections.append(_fence(t, fences, spec, zone, zone.index))

    for key in ("enemies", "obstacles"):
        for entry in spec.get(key, []):
            if key not in PLACERS:
                raise ValueError("%s: no placer for the level's %s" % (name, key))
            PLACERS[key](t, root, spec, entry, zones)

    t.component(root, {"type": "LevelData", "_playerFormForStartLevel": FORMS[spec["start"]],
                       "_playerFormForEndLevel": FORMS[min(spec["start"] + spec["evolutions"], 8)],
                       "_cameraPoints": ref(cameras, "Vornek.Quillmore.Components.CCameraPoints"),
                       "_hasTutorial": bool(spec.get("tutorial", False)),
                       "_playerStartPoint": ref(start_point, "Transform"), "_isBonusLevel": False})
    t.component(root, {"type": "Vornek.Quillmore.FenceSectionsByDinoLvl",
                       "_fenceSectionsRootGo": [ref(s) for s, _ in sections],
                       "_fenceDatas": [{"_fences": pieces} for _, pieces in sections], "_destDelay": 0.06})
    return t.encode()


def ruin(path, name):
    t = Template()
    root = t.add(name)
    t.model(path, _model(path), root)
    return t.encode()


FILES = {"Resources/Levels/%s.prefab.json" % name: functools.partial(level, name) for name in LEVELS}
FILES["Resources/Prefabs/Ruins/FencePieceRuin.prefab.json"] = functools.partial(ruin, "Fences/FencePieceRuin",
                                                                                 "FencePieceRuin")


# Enemies -------------------------------------------------------------------------------------------------

def prey_of(form):
    """The creature forms that form `form` eats."""
    return [FORMS.index(k) for k in DIETS[form] if k in FORMS]


def predators_of(form):
    """The creature forms that eat form `form`."""
    return [g for g in range(len(FORMS)) if FORMS[form] in DIETS[g]]


def harmless_to(form):
    """Forms that neither eat nor are eaten by form `form` (nor by the next one)."""
    nxt = min(form + 1, 8)
    return [g for g in range(len(FORMS))
            if g not in predators_of(form) + predators_of(nxt) + prey_of(form) + prey_of(nxt) and g != form
            and g <= nxt]


def _place_enemies(t, root, level, entry, zones):
    """entry: {"zone": k, "role": guard | hunter | prey | sleeper | wanderer, "count": n}. The kind: a
    predator of the zone's form for guards and hunters, its prey for prey, a harmless kind for wanderers."""
    import enemies
    rng = random.Random(level["seed"] * 31 + entry["zone"] * 7 + len(entry["role"]))
    zone = zones[entry["zone"]]
    holder = t.add("Enemies_%d_%s" % (entry["zone"], entry["role"]), root)
    role = entry["role"]
    for i in range(entry.get("count", 1)):
        if role in ("guard", "hunter", "sleeper"):
            kinds = predators_of(zone.form)
        elif role == "prey":
            kinds = prey_of(zone.form)
        else:
            kinds = harmless_to(zone.form)
        if not kinds:
            raise ValueError("no %s kind for form %d" % (role, zone.form))
        kind = kinds[i % len(kinds)] if role != "guard" else min(kinds)
        if role == "guard":
            # at the zone's far corners, away from the middle the player crosses
            side = -1 if (i + entry["zone"]) % 2 else 1
            spot = (side * rng.uniform(11.5, 12.5), rng.uniform(zone.z_max - 5.0, zone.z_max - 3.5))
        else:
            spot = (rng.uniform(-WIDTH / 2 + 4, WIDTH / 2 - 4), rng.uniform(zone.z_min + 4, zone.z_max - 4))
        enemies.place_enemy(t, holder, i, kind, "prey" if role == "wanderer" else role, spot, rng.uniform(0, 360),
                            zone.form)


PLACERS["enemies"] = _place_enemies

# The enemies of each level: a harmless wanderer or prey in every zone, guards where the zone's form has
# predators, and a hunter in the last zone of the later levels.
for _name, _spec in LEVELS.items():
    _entries = []
    for _zone in zones_of(_spec):
        if prey_of(_zone.form):
            _entries.append({"zone": _zone.index, "role": "prey", "count": 2})
        elif harmless_to(_zone.form):
            _entries.append({"zone": _zone.index, "role": "wanderer", "count": 1})
        if predators_of(_zone.form) and _zone.index > 0:
            _entries.append({"zone": _zone.index, "role": "guard", "count": 1})
    _last = zones_of(_spec)[-1]
    if predators_of(_last.form) and not _spec.get("tutorial"):
        _entries.append({"zone": _last.index, "role": "hunter", "count": 1})
    _spec.setdefault("enemies", _entries)


# Obstacles -----------------------------------------------------------------------------------------------

# kind: (model, ruin, scale, collider size, the forms above the zone's form needed to break it)
OBSTACLES = {
    "Crate": ("Obstacles/Crate", "CrateRuin", 1.0, (1.0, 1.0, 1.0), 0),
    "Log": ("Obstacles/Log", "LogRuin", 1.0, (2.0, 0.6, 0.7), 1),
    "Rock": ("Obstacles/Rock", "RockRuin", 1.1, (1.3, 1.0, 1.2), 2),
}


def _place_obstacles(t, root, level, entry, zones):
    """entry: {"zone": k, "kind": Crate | Log | Rock, "count": n}: breakable obstacles in the zone; each
    breaks for a creature at least `extra` forms above the zone's (CDestructible._dinoLvlToDestroy)."""
    rng = random.Random(level["seed"] * 17 + entry["zone"] * 5 + len(entry["kind"]))
    zone = zones[entry["zone"]]
    model, ruin_name, scale, size, extra = OBSTACLES[entry["kind"]]
    holder = t.add("Obstacles_%d_%s" % (entry["zone"], entry["kind"]), root)
    for i in range(entry.get("count", 1)):
        side = -1 if (i + entry["zone"]) % 2 else 1
        spot = (side * rng.uniform(6.0, 9.0), rng.uniform(zone.z_min + 4, zone.z_max - 4))
        oid = t.add("%s%d" % (entry["kind"], i), holder, position=(spot[0], 0, spot[1]),
                    rotation=(0, rng.uniform(0, 360), 0), scale=scale, layer="Destructable")
        t.model(model, _model(model), oid, layer="Destructable")
        t.component(oid, {"type": "Platform.BoxCollider", "center": [0, round(size[1] / 2, 3), 0],
                          "size": [round(v, 3) for v in size]})
        t.component(oid, {"type": "Vornek.Quillmore.Components.CDestructible",
                          "DestFxTemplate": asset("Prefabs/Fx/FenceBreak"), "_posForDestFx": ref(oid, "Transform"),
                          "_dinoLvlToDestroy": min(zone.form + extra, 8), "_hasRuinModel": True,
                          "RuinTemplate": asset("Prefabs/Ruins/%s" % ruin_name)})


PLACERS["obstacles"] = _place_obstacles

# Every level but the tutorial has a crate, a log and a rock in each zone.
for _name, _spec in LEVELS.items():
    if not _spec.get("tutorial"):
        _spec.setdefault("obstacles", [{"zone": _zone.index, "kind": kind, "count": 1}
                                       for _zone in zones_of(_spec) for kind in ("Crate", "Log", "Rock")])

for _kind, (_path, _ruin, _s, _size, _extra) in OBSTACLES.items():
    FILES["Resources/Prefabs/Ruins/%s.prefab.json" % _ruin] = functools.partial(ruin, _path + "Ruin", _ruin)

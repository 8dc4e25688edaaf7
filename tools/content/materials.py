"""Material assets (`.material.json`, the render module's format) that the game swaps onto renderers:

- Eggs/Egg0..Egg8: the shell of the region egg and of the finish egg by egg index (the form the
  lobby's bar has reached). Each index has its own pastel hue, running round the colour wheel to
  gold, so the egg tells its level at a glance; it replaces the first material slot of the egg
  mesh (the shell), the spots and the level marker keep theirs.
- Eggs/FinishEgg: the finish egg's own golden shell, before an egg index is applied.
- GrayMat: every slot of a dead enemy's renderers.
- Schemes/<scheme>/<Region>Ground, <Region>Ground2: the two ground materials of a region's tiles under a
  colour scheme (the tiles are tagged "<Region>Ground", configs.SCHEMES).
- Fx/*: the particle and effect materials (alpha blended, with the textures of Sprites/Fx).
"""
import json

EGG_COUNT = 9


def _round(color):
    return [round(c, 4) for c in color]


def _encode(doc):
    return (json.dumps(doc, indent=2) + "\n").encode("utf-8")


EGG_SHELLS = [(0.78, 0.94, 0.70), (0.96, 0.94, 0.58), (1.0, 0.80, 0.55), (0.99, 0.66, 0.60), (0.96, 0.68, 0.86),
              (0.78, 0.70, 0.98), (0.60, 0.78, 1.0), (0.56, 0.92, 0.90), (1.0, 0.85, 0.32)]


def egg_shell(index):
    return EGG_SHELLS[index] + (1.0,)


def egg(index):
    return _encode({"shader": "Lit", "color": _round(egg_shell(index))})


def finish_egg():
    return _encode({"shader": "Lit", "color": _round((1.0, 0.80, 0.20, 1.0))})


def gray():
    return _encode({"shader": "Lit", "color": _round((0.52, 0.53, 0.55, 1.0))})


# name: (texture under Sprites/Fx, tint)
FX = {
    "LevelUp": ("Star", (1.0, 0.86, 0.25, 1.0)),
    "LevelUpRing": ("Ring", (1.0, 0.93, 0.55, 0.9)),
    "SmallEvolution": ("Spark", (0.55, 0.95, 1.0, 1.0)),
    "Damage": ("Puff", (0.95, 0.22, 0.18, 0.9)),
    "PickUp": ("Spark", (1.0, 0.92, 0.45, 1.0)),
    "Dust": ("Dust", (0.90, 0.82, 0.66, 0.8)),
    "Trail": ("Trail", (1.0, 1.0, 1.0, 1.0)),
}


def fx(name):
    texture, tint = FX[name]
    return _encode({"shader": "Transparent", "color": _round(tint), "mainTexture": "../../Sprites/Fx/%s.png" % texture})


# scheme -> region -> the tiles' two colours
SCHEME_GROUNDS = {
    "Evening": {"Green": ((0.56, 0.60, 0.30), (0.49, 0.52, 0.27)), "Sahara": ((0.90, 0.60, 0.42), (0.83, 0.53, 0.37))},
    "Noon": {"Green": ((0.50, 0.82, 0.36), (0.43, 0.74, 0.31)), "Sahara": ((1.0, 0.90, 0.66), (0.95, 0.84, 0.60))},
}


def scheme_ground(color):
    return _encode({"shader": "Lit", "color": _round(tuple(color) + (1.0,))})


def all_materials():
    """(path under Resources/Materials without extension, function, arguments)."""
    for scheme, regions in SCHEME_GROUNDS.items():
        for region, (first, second) in regions.items():
            yield "Schemes/%s/%sGround" % (scheme, region), scheme_ground, (first,)
            yield "Schemes/%s/%sGround2" % (scheme, region), scheme_ground, (second,)
    for k in range(EGG_COUNT):
        yield "Eggs/Egg%d" % k, egg, (k,)
    yield "Eggs/FinishEgg", finish_egg, ()
    yield "GrayMat", gray, ()
    for name in FX:
        yield "Fx/" + name, fx, (name,)

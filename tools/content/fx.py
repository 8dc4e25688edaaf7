"""The particle-effect templates the game spawns (Resources/Prefabs/Fx/*.prefab.json), and the
effects that live inside other templates (the player's, the eggs', the in-round bar's), as object
lists those generators place. Every effect uses the effect materials of Materials/Fx (the textures
of Sprites/Fx) and the effect meshes of Models/Fx; sizes are in units of the effect's object, so the
game's per-form scales size them.

Spawned from the main pool:
- PickUpDna: the DNA pick-up over the player's head (a pop of sparks and a star that rises and fades);
- EggBreak: the region egg breaking when the round starts (shell-coloured puffs and sparks);
- FenceBreak: a fence piece or an obstacle falling (dust);
- EnemyDeath: an eaten enemy (red puffs), for CoreConfig.DinoFx.
Inside other templates (objects returned by the functions below): the player's level-up, small
evolution and damage effects, the egg's evolution effect, the level-up text burst in front of the
camera, and the in-round bar's fullness effect (a UI particle system, in reference pixels).
Pooled effects do not destroy themselves; the one-shot EggBreak, FenceBreak and EnemyDeath carry
DestroyAfterPlay, since nothing returns them.
"""
import functools

from templates import Template, particles

MAT = "Materials/Fx/"


UP = (-90, 0, 0)  # turns a cone's +z up


def _spawned(name, parts, destroy_after_play=False):
    """Effect parts (particle settings, optionally with "rotation") under one root; the first is the
    root's own."""
    def split(part):
        part = dict(part)
        return part.pop("rotation", None), part

    rotation, first = split(parts[0])
    t = Template()
    root = t.add(name, components=[particles(**first, play_on_awake=True)] +
                 ([{"type": "DestroyAfterPlay"}] if destroy_after_play else []), rotation=rotation)
    for i, extra in enumerate(parts[1:]):
        rotation, settings = split(extra)
        t.add("%s%d" % (name, i + 1), root, [particles(**settings, play_on_awake=True)], rotation=rotation)
    return t


def pick_up_dna():
    t = _spawned("PickUpDna", [
        dict(material=MAT + "PickUp", duration=0.6, lifetime=0.6, speed=2.6, size=0.28, bursts=((0, 14),),
             radius=0.15, gravity=0.4, grow=(1.0, 0.2), seed=11),
        dict(material=MAT + "LevelUp", duration=0.8, lifetime=0.8, speed=1.2, size=0.7, bursts=((0, 1),),
             shape="Cone", angle=0, radius=0, grow=(0.6, 1.2), seed=12, rotation=UP),
    ])
    return t.encode()


def egg_break():
    t = _spawned("EggBreak", [
        dict(material=MAT + "Dust", duration=1.0, lifetime=0.9, speed=1.6, size=0.45, bursts=((0, 18),),
             radius=0.3, gravity=0.3, grow=(0.8, 1.6), seed=21),
        dict(material=MAT + "PickUp", duration=0.8, lifetime=0.7, speed=3.0, size=0.18, bursts=((0, 24),),
             radius=0.2, gravity=0.8, grow=(1.0, 0.3), seed=22),
    ], destroy_after_play=True)
    return t.encode()


def fence_break():
    t = _spawned("FenceBreak", [
        dict(material=MAT + "Dust", duration=0.9, lifetime=0.9, speed=1.4, size=0.5, bursts=((0, 12),),
             radius=0.4, gravity=0.1, grow=(0.7, 1.5), seed=31),
    ], destroy_after_play=True)
    return t.encode()


def enemy_death():
    t = _spawned("EnemyDeath", [
        dict(material=MAT + "Damage", duration=0.9, lifetime=0.8, speed=2.0, size=0.45, bursts=((0, 16),),
             radius=0.3, grow=(0.8, 1.4), seed=41),
        dict(material=MAT + "Dust", duration=0.9, lifetime=0.9, speed=0.8, size=0.6, bursts=((0, 6),),
             radius=0.3, grow=(0.8, 1.6), seed=42),
    ], destroy_after_play=True)
    return t.encode()


FILES = {
    "Resources/Prefabs/Fx/PickUpDna.prefab.json": pick_up_dna,
    "Resources/Prefabs/Fx/EggBreak.prefab.json": egg_break,
    "Resources/Prefabs/Fx/FenceBreak.prefab.json": fence_break,
    "Resources/Prefabs/Fx/EnemyDeath.prefab.json": enemy_death,
}


# Effects inside other templates ---------------------------------------------------------------------

def level_up(t, parent, name="FxLevelUp"):
    """The level-up burst: stars rising around the creature."""
    return t.add(name, parent, [particles(MAT + "LevelUp", duration=1.0, lifetime=1.0, speed=1.4, size=0.22,
                                          bursts=((0, 28),), shape="Cone", angle=70, radius=0.3, gravity=-0.2,
                                          grow=(1.0, 0.2), seed=51)], position=(0, 0.3, 0), rotation=UP)


def small_evolution(t, parent, name="FxSmallEvolution"):
    """The small evolution jump: a column of cyan sparks."""
    return t.add(name, parent, [particles(MAT + "SmallEvolution", duration=0.7, lifetime=0.7, speed=1.8, size=0.16,
                                          bursts=((0, 20),), shape="Cone", angle=12, radius=0.35, gravity=-0.3,
                                          grow=(1.0, 0.1), seed=61)], position=(0, 0.1, 0), rotation=UP)


def damage(t, parent, name="FxDamage"):
    """The damage flash at death: red puffs."""
    return t.add(name, parent, [particles(MAT + "Damage", duration=0.8, lifetime=0.7, speed=1.6, size=0.3,
                                          bursts=((0, 14),), radius=0.2, grow=(0.8, 1.5), seed=71)],
                 position=(0, 0.4, 0))


def egg_evolution(t, parent, name="FxEvolution"):
    """The egg's evolution in the lobby: a swirl of stars."""
    return t.add(name, parent, [particles(MAT + "LevelUp", duration=1.0, lifetime=1.0, speed=1.0, size=0.2,
                                          bursts=((0, 24),), shape="Sphere", radius=0.5, gravity=-0.3,
                                          grow=(1.0, 0.2), seed=81)], position=(0, 0.55, 0))


def text_level_up_component():
    return particles(MAT + "LevelUp", duration=1.0, lifetime=0.9, speed=1.5, size=0.12, bursts=((0, 30),),
                     shape="Sphere", radius=0.1, gravity=0.2, grow=(1.0, 0.2), seed=91)


def text_level_up(t, parent, name="TextLevelUpFx"):
    """The level-up burst in front of the camera (a child of the main camera, 3 units ahead)."""
    return t.add(name, parent, [text_level_up_component()], position=(0, 0.4, 3))


def bar_fullness(t, parent, name="FxFullnessBar"):
    """The in-round bar's fullness effect, under a canvas: sizes and speeds in reference pixels."""
    return t.add(name, parent, [{"type": "Platform.UI.RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]},
                                particles(MAT + "LevelUp", duration=0.8, lifetime=0.7, speed=260, size=46,
                                          bursts=((0, 22),), shape="Sphere", radius=20, grow=(1.0, 0.2),
                                          seed=101)])


def _standalone(build, name):
    t = Template()
    build(t, None, name)
    return t.encode()


FILES.update({
    "Resources/Prefabs/Fx/TextLevelUp.prefab.json": functools.partial(_standalone, text_level_up, "TextLevelUpFx"),
    "Resources/Prefabs/Fx/BarFullness.prefab.json": functools.partial(_standalone, bar_fullness, "FxFullnessBar"),
})

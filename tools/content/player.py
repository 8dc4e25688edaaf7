"""The player's object template (Resources/Prefabs/Player.prefab.json): one root on the layer "Player"
with the character mover, the kind and diet, the effects, the outline and CPlayer, and under it:

- Forms/Form0..Form8: the nine form models (Models/Creatures/<form>_Player), only Form0 active. Each
  form object holds its model's root nodes, carries the model's animator controller and a trigger box
  around the creature on the layer "Player" (the collider whose contacts eat food);
- RayPoint: the origin of the movement probe, in front of the creature (CPlayer lifts it to height 1);
- Trail: a ribbon behind the creature (CTrail);
- FxLevelUp, FxSmallEvolution, FxDamage: the effects of CFXes;
- Arrows: the danger arrows (CArrowPoints): three hidden pivots on the ground, each turned at the enemy
  it is given by RotateArrowPivot, each holding a red arrow that the arrows' system places ahead of the
  pivot by the form's offset and scales by the form.
The mover's capsule stands on y = 0 (the player's pivot is at its feet).
"""
import functools

import creatures
import effects
import fx
from templates import Template, asset, ref, vec

MOVER = dict(radius=0.32, height=1.0, center=(0, 0.5, 0), stepOffset=0.2, skinWidth=0.05, slopeLimit=45)


@functools.lru_cache(maxsize=None)
def _creature(index):
    return creatures.glb(index, "Player")


def _trigger_box(form):
    """A box around the form's body, in its own units (the models grow with the form)."""
    s = form["size"]
    bw, bh, bl = form["body"]
    hip = form["hip"]
    width = max(bw * 2.2, 0.5) * s
    height = (hip + bh * 1.5) * s
    length = (bl * 2.0 + form["head"][2] * 1.5) * s
    return {"type": "Platform.BoxCollider", "isTrigger": True, "center": vec((0, height / 2, bl * 0.25 * s)),
            "size": vec((width, height, length))}


ARROW_PIVOTS = 3


def _arrows(t, root):
    holder = t.add("Arrows", root, layer="Player")
    pivots, arrows = [], []
    for k in range(ARROW_PIVOTS):
        pivot = t.add("ArrowPivot%d" % k, holder, layer="Player", active=False,
                      components=[{"type": "Vornek.Corvale.RotateArrowPivot"}])
        arrow = t.add("Arrow", pivot, layer="Player", position=(0, 0.02, 1.2))
        t.model("Fx/DangerArrow", effects.glb("DangerArrow"), arrow, layer="Player")
        pivots.append(pivot)
        arrows.append(arrow)
    sizes = [form["size"] for form in creatures.FORMS]
    t.component(holder, {"type": "Vornek.Quillmore.Components.CArrowPoints",
                         "_arrowPivots": [ref(p, "Transform") for p in pivots],
                         "_arrows": [ref(a, "Transform") for a in arrows],
                         "_rotateArrowPivots": [ref(p, "Vornek.Corvale.RotateArrowPivot") for p in pivots],
                         "_arrowScales": [round(0.7 + 0.45 * s, 3) for s in sizes],
                         "_arrowOffset": [round(0.9 + 1.1 * s, 3) for s in sizes]})
    return holder


def player():
    t = Template()
    root = t.add("Player", layer="Player")
    forms_holder = t.add("Forms", root, layer="Player")
    forms = []
    for index, form in enumerate(creatures.FORMS):
        name = creatures.model_name(index, "Player")
        oid = t.add("Form%d" % index, forms_holder, layer="Player", active=index == 0,
                    components=[{"type": "Platform.Animator",
                                 "controller": asset("Models/Creatures/%s" % name)}, _trigger_box(form)])
        t.model("Creatures/" + name, _creature(index), oid, layer="Player")
        forms.append(oid)
    ray_point = t.add("RayPoint", root, layer="Player", position=(0, 1, 0.45))
    t.add("Trail", root, layer="Player", position=(0, 0.15, -0.1),
                  components=[{"type": "Platform.TrailRenderer", "materials": [asset("Materials/Fx/Trail")],
                               "time": 0.35, "startWidth": 0.35, "endWidth": 0, "minVertexDistance": 0.1,
                               "colorGradient": {"colorKeys": [{"color": [0.75, 0.92, 1, 1], "time": 0}],
                                                 "alphaKeys": [{"alpha": 0.7, "time": 0}, {"alpha": 0, "time": 1}]}},
                              {"type": "Vornek.Quillmore.Components.CTrail"}])
    arrows = _arrows(t, root)
    up = fx.level_up(t, root)
    small = fx.small_evolution(t, root)
    damage = fx.damage(t, root)

    ps = "Platform.ParticleSystem"
    t.component(root, {"type": "Platform.CharacterController", "radius": MOVER["radius"], "height": MOVER["height"],
                       "center": vec(MOVER["center"]), "stepOffset": MOVER["stepOffset"],
                       "skinWidth": MOVER["skinWidth"], "slopeLimit": MOVER["slopeLimit"]})
    t.component(root, {"type": "Vornek.Quillmore.Components.CAllObjectTypes", "ItemType": "Parasaurolophus0",
                       "PreferFoodTypes": []})
    t.component(root, {"type": "Vornek.Quillmore.Components.CFXes", "FXUp": ref(up, ps),
                       "FxUp_SmallEvolution": ref(small, ps), "FxDinoDamage": ref(damage, ps)})
    t.component(root, {"type": "Platform.Outline", "color": [0.08, 0.12, 0.22, 1], "width": 2, "mode": "VisibleOnly"})
    t.component(root, {"type": "Vornek.Tuv_Tamplate.Components.CPlayer", "_rayPoint": ref(ray_point, "Transform"),
                       "AllObjectTypes": ref(root, "Vornek.Quillmore.Components.CAllObjectTypes"),
                       "PlayerSkinsInMainModel": [ref(f) for f in forms],
                       "CharacterController": ref(root, "Platform.CharacterController"),
                       "FXes": ref(root, "Vornek.Quillmore.Components.CFXes")})
    return t.encode()


FILES = {"Resources/Prefabs/Player.prefab.json": player}

"""The enemies: their form models (Resources/Prefabs/Enemies/<form>.prefab.json, CoreConfig.EnemyDinoForms)
and the placer that puts enemies into the levels (registered in levels.PLACERS as "enemies").

A form model is a root holding "Body": the animator of the enemy-coloured model (Models/Creatures/
<form>_Enemy) with the trigger box around the creature (the enemy's collider: what the player eats and
what catches the player), on the layer "Enemy", which meets only the player's layer. Body is scaled by k = r / 2, r being the agent radius the form should have
(the enemy system sizes the agent 2 x Body's scale across and 1 x up, and places the ray point at 2 x
and 5 x it); the model's root node under it is scaled by 1 / k, so the creature keeps its size. Every
mesh renderer of the model carries CColorPart (greyed when the enemy dies).

An enemy in a level: a root on "Default" with its kind (CAllObjectTypes), CFood (an enemy is eaten like
food), a navigation agent, CEnemy (tuning, start state), an outline with COutlineData, and under it the
placeholder form (replaced at set-up) and the ray point of the flight's ground test.
"""
import functools

import creatures
import player
from templates import Template, ref

FORMS = [form["name"] for form in creatures.FORMS]

# The player's speed at the start of each form (configs.core: 6 + 0.55 form).
PLAYER_SPEED = [6.0 + 0.55 * index for index in range(len(FORMS))]


def agent_radius(index):
    form = creatures.FORMS[index]
    return round(max(form["body"][0] * form["size"] * 1.4, 0.25), 3)


def body_scale(index):
    return round(agent_radius(index) / 2, 4)


@functools.lru_cache(maxsize=None)
def _creature(index):
    return creatures.glb(index, "Enemy")


def form_model(index):
    name = creatures.model_name(index, "Enemy")
    k = body_scale(index)
    box = player._trigger_box(creatures.FORMS[index])
    box["center"] = [round(v / k, 4) for v in box["center"]]
    box["size"] = [round(v / k, 4) for v in box["size"]]
    t = Template()
    root = t.add(FORMS[index])
    body = t.add("Body", root, scale=k, layer="Enemy",
                 components=[{"type": "Platform.Animator", "controller": {"asset": "Models/Creatures/%s" % name}}, box])
    nodes = t.model("Creatures/" + name, _creature(index), body)
    t.objects[nodes[name] - 1].setdefault("transform", {})["scale"] = [round(1 / k, 5)] * 3
    for oid in nodes.values():
        obj = t.objects[oid - 1]
        if any(c["type"] == "Platform.MeshRenderer" for c in obj["components"]):
            t.component(oid, {"type": "Vornek.Pallwick.Components.CColorPart"})
    return t.encode()


def form_path(index):
    return "Prefabs/Enemies/%s" % FORMS[index]


# Roles: a guard stands on its point and chases a player it can eat when it comes near; a hunter
# wanders and chases; prey wanders and flees from a player that can eat it.
ROLES = {
    "guard": dict(start="StartIdle", attention=6.5, follow=0.8, patrol=0.0, radius=0.0),
    "hunter": dict(start="StartPatrol", attention=6.0, follow=0.72, patrol=0.3, radius=7.0),
    "prey": dict(start="StartPatrol", attention=7.0, follow=0.75, patrol=0.3, radius=6.0),
    "sleeper": dict(start="SuperIdle", attention=6.0, follow=0.72, patrol=0.3, radius=6.0),
}


def place_enemy(t, parent, index, form, role, position, rotation, zone_form):
    """One enemy of form `form` in `role`; its speeds follow the player's speed in the zone's form."""
    spec = ROLES[role]
    speed = PLAYER_SPEED[zone_form]
    oid = t.add("Enemy%d_%s" % (index, FORMS[form]), parent, position=(position[0], 0, position[1]),
                rotation=(0, rotation, 0), layer="Default")
    placeholder = t.add("Placeholder", oid)
    ray = t.add("RayPoint", oid, position=(0, 1, 1))
    t.component(oid, {"type": "Vornek.Quillmore.Components.CAllObjectTypes", "ItemType": FORMS[form],
                      "PreferFoodTypes": []})
    t.component(oid, {"type": "Vornek.Quillmore.Components.CFood", "dna": 18 + 2 * form, "profitForBar": 16})
    t.component(oid, {"type": "Platform.NavMeshAgent", "speed": round(speed * spec["patrol"], 3), "acceleration": 14,
                      "angularSpeed": 360, "stoppingDistance": 2, "radius": agent_radius(form),
                      "height": 1.0, "avoidancePriority": 50})
    t.component(oid, {"type": "Vornek.Quillmore.Components.CEnemy", "AttentionDistance": spec["attention"],
                      "SpeedForFollow": round(speed * spec["follow"], 3),
                      "SpeedForPatrol": round(speed * spec["patrol"], 3), "RadiusForPatrol": spec["radius"],
                      "AllObjectTypes": ref(oid, "Vornek.Quillmore.Components.CAllObjectTypes"),
                      "NavMeshAgent": ref(oid, "Platform.NavMeshAgent"), "enemyBaseForm": ref(placeholder),
                      "eStartState": spec["start"], "rayPoint": ref(ray)})
    t.component(oid, {"type": "Platform.Outline", "color": [1, 1, 1, 0], "width": 3, "mode": "Always",
                      "enabled": False})
    t.component(oid, {"type": "Vornek.Quillmore.Components.COutlineData",
                      "_outlineCustom": ref(oid, "Platform.Outline")})
    return oid


FILES = {"Resources/%s.prefab.json" % form_path(index): functools.partial(form_model, index)
         for index in range(len(FORMS))}

"""Animator controllers (`.controller.json`, the animation module's format) for the creature models
and the caterpillar. Each controller sits next to its model and takes its clips from it
("<model>.glb#<animation>"), so it stays in step with the generator's animations.

Creature states: Idle1 and Run1 loop; Run1 and RunEat1 are scaled by the float parameter
"RunSpeed" (default 1), which the game sets per form. The one-shot states return by themselves:
a bite while running (RunEat1) fades back into Run1 and a bite while standing (Bite1) into Idle1,
both over the last part of the clip (normalised fades, so they keep their share of the clip at any
RunSpeed). Jump1, JumpDown and Death1 hold their last pose until the game cross-fades elsewhere.
The caterpillar starts in Run (it walks as soon as it is placed) and has Idle for its rests.
"""
import json

import creatures

RUN_SPEED = "RunSpeed"
# Normalised exit time and fade length of the one-shot states that return to a loop.
RETURN_EXIT = 0.8
RETURN_FADE = 0.2


def _back_to(state):
    return [{"to": state, "hasExitTime": True, "exitTime": RETURN_EXIT, "duration": RETURN_FADE,
             "fixedDuration": False}]


def _encode(doc):
    return (json.dumps(doc, indent=2, sort_keys=False) + "\n").encode("utf-8")


def creature(model_file):
    """The controller of one creature model file (e.g. "Parasaurolophus0_Player.glb")."""
    clip = lambda name: "%s#%s" % (model_file, name)
    states = []
    for name in creatures.ANIMATIONS:
        state = {"name": name, "clip": clip(name)}
        if name in ("Run1", "RunEat1"):
            state["speedParameter"] = RUN_SPEED
        state["loop"] = name in ("Idle1", "Run1")
        if name == "RunEat1":
            state["transitions"] = _back_to("Run1")
        elif name == "Bite1":
            state["transitions"] = _back_to("Idle1")
        states.append(state)
    return _encode({"parameters": [{"name": RUN_SPEED, "type": "Float", "default": 1}],
                    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle1", "states": states}]})


def caterpillar(model_file):
    states = [{"name": name, "clip": "%s#%s" % (model_file, name), "loop": True} for name in ("Run", "Idle")]
    return _encode({"parameters": [], "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Run",
                                                  "states": states}]})

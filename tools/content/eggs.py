"""The eggs' object templates (Resources/Prefabs/Eggs/): the region eggs RegionEgg_Green and
RegionEgg_Sahara (CEgg: the shell EggMesh, the level markers Marker0..Marker8, the looks
Materials/Eggs/Egg0..Egg8, the breaking effect Prefabs/Fx/EggBreak and the evolution effect) and the
finish egg FinishEgg (CEggForFinish). Both stand on y = 0; their scale by region level grows a little
with every level.
"""
import functools

import fx
import props
from templates import Template, asset, num, ref

EGG_SCALES = [num(1.25 + 0.08 * level) for level in range(12)]
FINISH_SCALES = [num(1.2 + 0.06 * level) for level in range(12)]
LOOKS = [asset("Materials/Eggs/Egg%d" % k) for k in range(9)]


@functools.lru_cache(maxsize=None)
def _model(path):
    return props.glb(path)


def region_egg(region):
    name = "RegionEgg_" + region
    t = Template()
    root = t.add(name)
    nodes = t.model("Eggs/" + name, _model("Eggs/" + name), root)
    evolution = fx.egg_evolution(t, root)
    markers = [ref(nodes["Marker%d" % k]) for k in range(9)]
    t.component(root, {"type": "Vornek.Quillmore.Components.CEgg",
                       "_eggMeshRenderer": ref(nodes["EggMesh"], "Platform.MeshRenderer"),
                       "_fx": asset("Prefabs/Fx/EggBreak"),
                       "_fxEvolution": ref(evolution, "Platform.ParticleSystem"),
                       "_eggMaterials": LOOKS, "_levelSprites": markers, "_eggsScale": EGG_SCALES})
    return t.encode()


def finish_egg():
    t = Template()
    root = t.add("FinishEgg")
    nodes = t.model("Eggs/FinishEgg", _model("Eggs/FinishEgg"), root)
    t.component(root, {"type": "Vornek.Quillmore.Components.CEggForFinish",
                       "_eggMeshRenderer": ref(nodes["FinishEgg"], "Platform.MeshRenderer"),
                       "_eggMaterials": LOOKS, "_eggsScale": FINISH_SCALES})
    return t.encode()


FILES = {
    "Resources/Prefabs/Eggs/RegionEgg_Green.prefab.json": functools.partial(region_egg, "Green"),
    "Resources/Prefabs/Eggs/RegionEgg_Sahara.prefab.json": functools.partial(region_egg, "Sahara"),
    "Resources/Prefabs/Eggs/FinishEgg.prefab.json": finish_egg,
}

"""The game's configuration assets (assets/Resources/Configs/*.asset.json): core tuning, effects,
cameras, levels, diets, DNA thresholds, icons and colour schemes, tuned for a 60 s round.

Tables by form have nine entries (forms 0 to 8, whose sizes come from creatures.FORMS), the player's
speed 27 (three per form: after an evolution and after each of the two small evolution jumps), the
finish-egg zooms one per region level; every region-keyed table covers Green and Sahara, five levels
each. The object templates they refer to are those of player.py, eggs.py, fx.py and
the enemies' form models of enemies.py.
"""
import json

import creatures

REGIONS = ["Green", "Sahara"]
LEVELS_PER_REGION = 5
FORMS = [form["name"] for form in creatures.FORMS]
SIZES = [form["size"] for form in creatures.FORMS]
FOOD_KINDS = ["Berries", "Pineapples", "Bushes", "Pines", "Palms", "Eggs", "Caterpillars"]

# The kinds each form may eat: early forms eat berries, pineapples, bushes and caterpillars; higher
# forms pines, palms, eggs and the smaller creatures.
DIETS = [
    ["Berries", "Bushes"],
    ["Berries", "Bushes", "Caterpillars"],
    ["Berries", "Pineapples", "Bushes", "Caterpillars"],
    ["Pineapples", "Bushes", "Caterpillars", "Parasaurolophus0"],
    ["Pineapples", "Pines", "Caterpillars", "Parasaurolophus0", "Dilophosaurus1"],
    ["Pines", "Palms", "Eggs", "Dilophosaurus1", "Stegosaurus2"],
    ["Pines", "Palms", "Eggs", "Stegosaurus2", "Velociraptor3"],
    ["Palms", "Eggs", "Velociraptor3", "Triceratops4", "Dimetrodon5"],
    ["Palms", "Eggs", "Triceratops4", "Dimetrodon5", "Brachiosaurus6", "Carnotaurus7"],
]

# DNA that completes each region level (the first five entries, one per level) and each of the lobby
# bar's eight steps (0 to 7), which read the same table: a need for every step.
DNA = {"Green": [60, 90, 120, 150, 180, 210, 240, 270], "Sahara": [100, 140, 180, 220, 260, 300, 340, 380]}


def _encode(doc):
    return (json.dumps(doc, indent=1, sort_keys=True) + "\n").encode("utf-8")


def _r(value):
    return round(value, 3)


def _by_region(values):
    return [{"key": region, "value": values[region]} for region in REGIONS]


def core():
    speeds = []
    for index in range(len(FORMS)):
        for step in range(3):
            speeds.append(_r(6.0 + 0.55 * index + 0.35 * step))
    return _encode({
        "type": "CoreConfig",
        "_secondsForTimer": 60,
        "levelRewards": [],
        "rateUsFrequency": 5,
        "NotificationsPermissionLevel": 1,
        "_winScreenDelay": 0.75,
        "_looseScreenDelay": 0.25,
        "_showRestartOnGameScreen": False,
        "_gameStart": "StartOnTap",
        "ShowUI": True,
        "_pointerVisibleDistance": 0,
        "grayMat": {"asset": "Materials/GrayMat"},
        "eggs": _by_region({region: {"asset": "Prefabs/Eggs/RegionEgg_%s" % region} for region in REGIONS}),
        "_eggForFinishTemplate": {"asset": "Prefabs/Eggs/FinishEgg"},
        "_playerTemplate": {"asset": "Prefabs/Player"},
        "_fxesDNK": [{"asset": "Prefabs/Fx/PickUpDna"} for _ in FORMS],
        "DinoFx": {"asset": "Prefabs/Fx/EnemyDeath"},
        "_enemyDinoForms": [{"asset": "Prefabs/Enemies/%s" % name} for name in FORMS],
        "_playerSpeed": speeds,
        "_playerSpeedRunAnimationLimit": [_r(1.0 + 0.04 * i) for i in range(len(FORMS))],
        "_distanceForFoodOutline": [_r(6.0 + 2.5 * size) for size in SIZES],
        "_smallEvolutionScales": [_r(1.15 - 0.005 * i) for i in range(len(FORMS))],
        "_maxBarIterationInOnePlaySession": 4,
        "_storePageAddress": "https://play.google.com/store/apps/details",
    })


def fx():
    return _encode({
        "type": "FXConfig",
        "fx_LevelUp_Scale": 2,
        "dino_DamageFX_Scale": 2,
        "enemyDino_DamageFX_Scale": [_r(1.2 * size) for size in SIZES],
        "playerDino_FxDNK_Scale": [_r(0.8 + 0.4 * size) for size in SIZES],
        "playerDino_FxDNK_Height": [_r(1.2 + 1.1 * size) for size in SIZES],
        # by the lobby bar step 0 to 7
        "FenceFXScaleValues": _by_region({
            "Green": {"fenceFxScales": [1, 1, 2, 2, 2, 3, 3, 3]},
            "Sahara": {"fenceFxScales": [1, 2, 2, 2, 3, 3, 3, 4]},
        }),
    })


def camera():
    def offsets(height, distance):
        return [[0, _r(height * (0.7 + 0.55 * size)), _r(-distance * (0.7 + 0.55 * size))] for size in SIZES]

    tracked = [[0, _r(0.6 * size), 0] for size in SIZES]
    return _encode({
        "type": "CameraSettingsConfig",
        "camerasPoint1_FollowOffset": offsets(11, 9),
        "camerasPoint1_TrackedObjectOffset": tracked,
        "camerasPoint2_FollowOffset": offsets(15, 12),
        "camerasPoint2_TrackedObjectOffset": tracked,
        "camerasPoint3_FollowOffset": offsets(7, 8),
        "camerasPoint3_TrackedObjectOffset": tracked,
        # by region level: the egg of a later level is bigger, so the camera stands further off
        "followOffset_ForFinishEgg_ZoomNear": [[0, _r(4.5 + 0.4 * level), _r(-5.5 - 0.4 * level)]
                                               for level in range(LEVELS_PER_REGION)],
        "trackedObjectOffset_ForFinishEgg_ZoomNear": [[0, _r(0.6 + 0.1 * level), 0]
                                                      for level in range(LEVELS_PER_REGION)],
    })


def levels():
    return _encode({
        "type": "LevelsConfig",
        "interval": [0, 1],
        "levelSpawnPosition": [0, 0, 0],
        "Levels": _by_region({region: {"levels": ["%s_%d" % (region, i + 1) for i in range(LEVELS_PER_REGION)]}
                              for region in REGIONS}),
    })


def diets():
    return _encode({
        "type": "DinoPreferencesConfig",
        "_listDinoPreference": [{"types": diet} for diet in DIETS],
    })


def dna():
    return _encode({
        "type": "Quillmore.Configs.DnaConfig",
        "dnaForEvolution": _by_region({region: {"dNAs": DNA[region]} for region in REGIONS}),
    })


def icons():
    # Food sprites by kind: the creatures (kinds 0 to 8) by their icons, then the food kinds.
    food = [{"asset": "Sprites/Icons/%s_Active" % name} for name in FORMS]
    food += [{"asset": "Sprites/Food/%s" % kind} for kind in FOOD_KINDS]
    return _encode({
        "type": "Quillmore.Configs.IconsConfig",
        "_foodSprites": food,
        "_activeDinoImages": [{"asset": "Sprites/Icons/%s_Active" % name} for name in FORMS],
        "_disabledDinoImages": [{"asset": "Sprites/Icons/%s_Disabled" % name} for name in FORMS],
    })


# The colour schemes, one per level in turn: the scene's own look, then a warm evening and a hazy
# desert noon.
SCHEMES = {
    "Day": {},
    "Evening": {
        "_useDefaultLight": False,
        "_lightSettings": {"LightColor": [1.0, 0.78, 0.58, 1], "LightAngle": [28, 220, 0], "LightIntensity": 0.95,
                           "LightIndirectMultiplier": 0.8},
        "_useDefaultEnvironmentLight": False,
        "_environmentLightSettings": {"AmbientIntensity": 0.8},
        "_useDefaultShadows": False,
        "_shadowsSettings": {"ShadowsType": 2, "ShadowsColor": [0.45, 0.36, 0.52, 1], "ShadowsStrength": 0.8},
        "_useDefaultFog": False,
        "_fogSettings": {"Fog": True, "FogColor": [0.93, 0.72, 0.58, 1], "FogMode": 1, "FogDensity": 0.01,
                         "FogStart": 35, "FogEnd": 120},
    },
    "Noon": {
        "_useDefaultLight": False,
        "_lightSettings": {"LightColor": [1.0, 0.96, 0.86, 1], "LightAngle": [62, 160, 0], "LightIntensity": 1.15,
                           "LightIndirectMultiplier": 1.1},
        "_useDefaultFog": False,
        "_fogSettings": {"Fog": True, "FogColor": [0.96, 0.9, 0.78, 1], "FogMode": 3, "FogDensity": 0.008,
                         "FogStart": 0, "FogEnd": 300},
    },
}


# The ground tiles' own materials (the "Day" scheme restores them) by region.
TILE_MATERIALS = {"Green": ["Models/Props/Green/GroundTile#grass", "Models/Props/Green/GroundTile#grass2"],
                  "Sahara": ["Models/Props/Sahara/GroundTile#sand", "Models/Props/Sahara/GroundTile#sand2"]}


def _ground_entries(name):
    import materials
    entries = []
    for region in REGIONS:
        if name in materials.SCHEME_GROUNDS:
            slots = ["Materials/Schemes/%s/%sGround" % (name, region), "Materials/Schemes/%s/%sGround2" % (name, region)]
        else:
            slots = TILE_MATERIALS[region]
        entries.append({"_id": "%sGround" % region, "_materials": [{"asset": path} for path in slots]})
    return entries


def scheme(name):
    doc = {"type": "ColorSchemeConfig", "_imageColorSchemes": [], "_textColorSchemes": [],
           "_rendererColorSchemes": _ground_entries(name)}
    doc.update(SCHEMES[name])
    return _encode(doc)


def schemes():
    return _encode({
        "type": "ColorSchemesConfig",
        "changeLogic": "ChangeWithLevelProgression",
        "interval": 1,
        "_colorSchemes": [{"asset": "Configs/ColorSchemes/%s" % name} for name in SCHEMES],
    })


def files():
    """(path under assets/, function, arguments) of every configuration asset."""
    out = [
        ("Resources/Configs/CoreConfig.asset.json", core, ()),
        ("Resources/Configs/FXConfig.asset.json", fx, ()),
        ("Resources/Configs/CameraSettingsConfig.asset.json", camera, ()),
        ("Resources/Configs/LevelsConfig.asset.json", levels, ()),
        ("Resources/Configs/DinoPreferencesConfig.asset.json", diets, ()),
        ("Resources/Configs/DnaConfig.asset.json", dna, ()),
        ("Resources/Configs/IconsConfig.asset.json", icons, ()),
        ("Resources/Configs/ColorSchemesConfig.asset.json", schemes, ()),
    ]
    out += [("Resources/Configs/ColorSchemes/%s.asset.json" % name, scheme, (name,)) for name in SCHEMES]
    return out

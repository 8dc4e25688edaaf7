"""The game's scenes and the publisher SDK's template.

- "Loader" (assets/Scenes/Loader.scene.json), the first scene: a canvas above everything with a
  background, the loading label and an alpha group, and the loader (AppLoader) on it; a camera that
  clears the screen until "GameProd" has loaded.
- "GameProd" (assets/Scenes/GameProd.scene.json): the application core (AppCore with the SDK's
  start-up component) and every manager with its references on one object, the main pool and the GUI
  pool (the GUI templates that exist), the static canvas with its fade cover and the dynamic canvas, the
  main camera with its camera brain and the level-up text effect in front of it, the directional
  light, and the floating joystick of MInput (its base and knob under an alpha group on the static
  canvas, below the fade cover).
- Resources/Sdk/PublisherSdk.prefab.json: the object the publisher SDK starts from.
"""
import fx
import gui
import screens
from gui import Doc, group, image, rect, text

# The GUI templates of the GUI pool (Resources/Gui/<name>): the game's screens, the toasts and the blocker.
GUI_POOL = screens.GUI_CLASSES + ["ScreenMessage", "Modal"]


def loader_scene():
    doc = Doc()
    doc.add("Main Camera", components=[{"type": "Platform.Camera", "clearFlags": "SolidColor",
                                        "backgroundColor": [0.07, 0.09, 0.13, 1]}], position=[0, 1, -10])
    root = doc.add("Loader", components=[
        rect(),
        {"type": "Platform.UI.Canvas", "sortingOrder": 1000},
        {"type": "Platform.UI.CanvasScaler", "uiScaleMode": "ConstantPixelSize", "referenceResolution": [1080, 1920]},
        group(1, True)])
    doc.add("Background", root, [rect(), image([0.07, 0.09, 0.13, 1], raycast=True)])
    label = doc.add("LoadingText", root, [rect((0, 0.5), (1, 0.5), (0, -40), (-80, 420)),
                                          text("Loading", 84, gui.WHITE, bold=True)])
    doc.objects[root - 1]["components"].append(
        {"type": "AppLoader", "_loadingText": {"ref": label, "component": "Platform.UI.Text"}})
    return doc.encode()


def sdk_template():
    doc = Doc()
    doc.add("PublisherSdk", components=[{"type": "Platform.Sdk.PublisherSdk"}])
    return doc.encode()


def _config(name):
    return {"asset": "Configs/" + name}


def game_scene():
    doc = Doc()
    camera = doc.add("Main Camera", components=[
        {"type": "Platform.Camera", "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.72, 0.86, 1],
         "fieldOfView": 50, "farClipPlane": 400},
        {"type": "Platform.CameraBrain", "defaultBlendTime": 1}], position=[0, 12, -10])
    doc.objects[camera - 1]["tag"] = "MainCamera"
    level_up_text = doc.add("TextLevelUpFx", camera, [fx.text_level_up_component()], position=[0, 0.4, 3])
    light = doc.add("Directional Light", components=[{"type": "Platform.Light", "intensity": 1.05, "shadows": "Soft",
                                                      "shadowStrength": 0.75}])
    doc.objects[light - 1]["transform"] = {"rotation": [50, -30, 0]}

    pools = doc.add("Pools")
    main_pool = doc.add("MainPool", pools, [{"type": "Platform.SpawnPool", "poolName": "MainPool"}])
    gui_pool = doc.add("GuiPool", pools, [{"type": "Platform.SpawnPool", "poolName": "GuiPool",
                                           "templates": [{"asset": "Gui/" + name} for name in GUI_POOL]}])

    canvas = doc.add("StaticCanvas", components=[
        rect(),
        {"type": "Platform.UI.Canvas", "sortingOrder": 0},
        {"type": "Platform.UI.CanvasScaler", "uiScaleMode": "ConstantPixelSize", "referenceResolution": [1080, 1920]},
        {"type": "Platform.UI.GraphicRaycaster"}, group()])
    # the floating joystick (MInput places its base and knob in screen pixels)
    joystick = doc.add("Joystick", canvas, [rect(), group(0, False)])
    stick_area = doc.add("StickArea", joystick, [rect((0, 0), (0, 0), (0, 0), (340, 340)),
                                                 image([1, 1, 1, 0.85], {"asset": "Sprites/JoystickBase"})])
    stick = doc.add("Stick", stick_area, [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)),
                                          image([1, 1, 1, 1], {"asset": "Sprites/JoystickKnob"})])
    cover = doc.add("FadeCover", canvas, [rect(), image([0, 0, 0, 1]), group(1, False)])
    doc.objects[canvas - 1]["components"].append(
        {"type": "StaticCanvas", "fadeCanvasGroup": {"ref": cover, "component": "Platform.UI.CanvasGroup"}})
    dynamic = doc.add("DynamicCanvas", components=[
        rect(),
        {"type": "Platform.UI.Canvas", "sortingOrder": 20},
        {"type": "Platform.UI.CanvasScaler", "uiScaleMode": "ConstantPixelSize", "referenceResolution": [1080, 1920]}])
    persistent = doc.add("Persistent", dynamic, [rect()])
    temporary = doc.add("Temporary", dynamic, [rect()])
    doc.objects[dynamic - 1]["components"].append(
        {"type": "DynamicCanvas",
         "_persistentContainer": {"ref": persistent, "component": "Platform.UI.RectTransform"},
         "_temporaryContainer": {"ref": temporary, "component": "Platform.UI.RectTransform"}})

    core = doc.add("AppCore")
    music = doc.add("Music", core, [{"type": "Platform.AudioSource", "loop": True}])
    sounds = doc.add("Sounds", core, [{"type": "Platform.AudioSource"}])
    ref = lambda oid, component: {"ref": oid, "component": component}
    doc.objects[core - 1]["components"] = [
        {"type": "Vornek.Quillmore.AppCore.CustomSDKInitializer", "oxlipSDKObject": {"asset": "Sdk/PublisherSdk"}},
        {"type": "AppCore", "customSDKInitializer": ref(core, "Vornek.Quillmore.AppCore.CustomSDKInitializer")},
        {"type": "MConfig", "_coreConfig": _config("CoreConfig"), "_fxConfig": _config("FXConfig"),
         "_cameraSettingsConfig": _config("CameraSettingsConfig"), "_levelsConfig": _config("LevelsConfig"),
         "_dinoPreferencesConfig": _config("DinoPreferencesConfig"), "_dnaConfig": _config("DnaConfig"),
         "_iconsConfig": _config("IconsConfig")},
        {"type": "MGame"},
        {"type": "Vornek.Quillmore.AppManagers.MWorld"},
        {"type": "MData"},
        {"type": "MSound", "_soundsConfig": _config("CFG_Sounds"),
         "_musicSource": ref(music, "Platform.AudioSource"), "_soundSource": ref(sounds, "Platform.AudioSource")},
        {"type": "MVibrations", "_vibrationsConfig": _config("CFG_Vibrations")},
        {"type": "MRateUs"},
        {"type": "MPool", "_spawnPool": ref(main_pool, "Platform.SpawnPool"),
         "_guiPool": ref(gui_pool, "Platform.SpawnPool")},
        {"type": "MGui", "_config": ref(core, "MConfig"), "_staticCanvas": ref(canvas, "StaticCanvas"),
         "_dynamicCanvas": ref(dynamic, "DynamicCanvas")},
        {"type": "MCamera", "_mainCamera": ref(camera, "Platform.Camera"),
         "_textLevelUpFx": ref(level_up_text, "Platform.ParticleSystem")},
        {"type": "MTools"},
        {"type": "MArrows"},
        {"type": "MAdvertising"},
        {"type": "MAnalytics"},
        {"type": "MInput", "_useJoyStick": True, "_display": "ShowOnInput", "_maxMagnitude": 150,
         "_joystickGroup": ref(joystick, "Platform.UI.CanvasGroup"),
         "_stick": ref(stick, "Platform.UI.RectTransform"),
         "_stickArea": ref(stick_area, "Platform.UI.RectTransform")},
        {"type": "MColorSchemes", "_schemesConfig": _config("ColorSchemesConfig"),
         "_directionalLight": ref(light, "Platform.Light")},
    ]
    return doc.encode()


FILES = {
    "Scenes/Loader.scene.json": loader_scene,
    "Scenes/GameProd.scene.json": game_scene,
    "Resources/Sdk/PublisherSdk.prefab.json": sdk_template,
}

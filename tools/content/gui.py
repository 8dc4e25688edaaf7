"""The UI kit's demo content: the GUI templates of the GUI pool (assets/Resources/Gui/), their animator
controllers and clips, and the scene "UiKitDemo" that shows them (assets/Scenes/UiKitDemo.scene.json).

Templates are laid out for a 1080 x 1920 reference screen (the static canvas scales by width / 1080).
Each GUI template's root fills its parent (anchors 0..1, no offsets), as the GUI manager places it.
One template per demo class, named after the class: KitDemoTopPanel (no animation), KitDemoScreen
(alpha cross-fade), KitDemoAnimatedScreen (animator "open"/"close"), KitDemoDialog (popup tweener),
KitDemoGentleDialog (sampled legacy clips); ScreenMessage (toasts) with its row template MessageRow;
and Modal, the blocker behind dialogs.
"""
import json

FONT = {"asset": "Fonts/DejaVuSans"}
BOLD = {"asset": "Fonts/DejaVuSans-Bold"}
PANEL = {"asset": "Sprites/Panel"}
WHITE = [1, 1, 1, 1]
INK = [0.12, 0.16, 0.24, 1]

GUI_CLASSES = ["KitDemoTopPanel", "KitDemoScreen", "KitDemoAnimatedScreen", "KitDemoDialog", "KitDemoGentleDialog",
               "ScreenMessage", "Modal"]


def _encode(doc):
    return (json.dumps(doc, indent=1, sort_keys=True) + "\n").encode("utf-8")


class Doc:
    """Builds the object list of one scene or template file."""

    def __init__(self):
        self.objects = []

    def add(self, name, parent=None, components=(), active=True, position=None, scale=None):
        oid = len(self.objects) + 1
        obj = {"id": oid, "name": name, "components": list(components)}
        if parent is not None:
            obj["parent"] = parent
        if not active:
            obj["active"] = False
        transform = {}
        if position is not None:
            transform["position"] = position
        if scale is not None:
            transform["scale"] = scale
        if transform:
            obj["transform"] = transform
        self.objects.append(obj)
        return oid

    def encode(self):
        return _encode({"objects": self.objects})


def rect(anchor_min=(0, 0), anchor_max=(1, 1), position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "Platform.UI.RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}


def centred(x, y, width, height):
    return rect((0.5, 0.5), (0.5, 0.5), (x, y), (width, height))


def image(color, sprite=None, raycast=False, sliced=False):
    c = {"type": "Platform.UI.Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["imageType"] = "Sliced" if sliced else "Simple"
    return c


def text(value, size, color=INK, bold=False, alignment="MiddleCenter"):
    return {"type": "Platform.UI.Text", "text": value, "font": BOLD if bold else FONT, "fontSize": size,
            "color": color, "alignment": alignment, "raycastTarget": False}


def group(alpha=1, raycasts=True):
    return {"type": "Platform.UI.CanvasGroup", "alpha": alpha, "blocksRaycasts": raycasts}


def calls(target, component, method):
    return {"persistentCalls": [{"target": {"ref": target, "component": component}, "method": method}]}


def button(doc, parent, label, y, target, component, method, color=(0.20, 0.47, 0.85, 1), width=640):
    oid = doc.add(label, parent, [centred(0, y, width, 150), image(list(color), raycast=True),
                                  {"type": "Platform.UI.Button", "onClick": calls(target, component, method)}])
    doc.add("Label", oid, [rect(), text(label, 56, WHITE, bold=True)])
    return oid


def controller_fields(kind, root, **extra):
    fields = {"_animationType": kind, "m_CanvasGroup": {"ref": root, "component": "Platform.UI.CanvasGroup"}}
    fields.update(extra)
    return fields


# ---------------------------------------------------------------------------------------------------
# GUI templates

def top_panel():
    doc = Doc()
    root = doc.add("KitDemoTopPanel", components=[rect(), group()])
    doc.objects[0]["components"].append(dict(type="KitDemoTopPanel", **controller_fields("None", root)))
    bar = doc.add("Bar", root, [rect((0, 1), (1, 1), (0, 0), (0, 180), (0.5, 1)), image(INK)])
    doc.add("Title", bar, [rect(), text("UI kit demo", 64, WHITE, bold=True)])
    return doc.encode()


def _screen(cls, title, background, buttons, kind, extra_components=()):
    doc = Doc()
    root = doc.add(cls, components=[rect(), group(), image(background, raycast=True)] + list(extra_components))
    doc.objects[0]["components"].append(dict(type=cls, **controller_fields(kind, root)))
    doc.add("Title", root, [rect((0, 1), (1, 1), (0, -400), (0, 160), (0.5, 1)), text(title, 88, INK, bold=True)])
    for index, (label, method) in enumerate(buttons):
        button(doc, root, label, 200 - index * 220, root, cls, method)
    return doc.encode()


def screen():
    return _screen("KitDemoScreen", "First screen", [0.86, 0.91, 0.96, 1],
                   [("Open a dialog", "OpenDialog"), ("Show a toast", "ShowToast"), ("Next screen", "NextScreen")],
                   "CrossFade")


def animated_screen():
    animator = {"type": "Platform.Animator", "controller": {"asset": "Gui/KitDemoAnimatedScreen"}}
    return _screen("KitDemoAnimatedScreen", "Second screen", [0.96, 0.91, 0.82, 1],
                   [("Open a dialog", "OpenGentleDialog"), ("Back", "PreviousScreen")], "Animator", [animator])


def _window(doc, root, title, body, with_close):
    window = doc.add("Window", root, [centred(0, 0, 860, 760), group(), image(WHITE, PANEL, raycast=True, sliced=True)])
    title_id = doc.add("Title", window, [rect((0, 1), (1, 1), (0, -60), (-80, 140), (0.5, 1)),
                                         text(title, 72, INK, bold=True)])
    body_id = doc.add("Body", window, [rect((0, 0.5), (1, 0.5), (0, 40), (-120, 240)), text(body, 48, INK)])
    close_id = None
    if with_close:
        close_id = button(doc, window, "Close", -250, root, doc.objects[0]["components"][-1]["type"], "Close",
                          color=(0.85, 0.35, 0.25, 1), width=420)
    return window, title_id, body_id, close_id


def dialog():
    doc = Doc()
    root = doc.add("KitDemoDialog", components=[rect(), group()])
    doc.objects[0]["components"].append(dict(type="KitDemoDialog", **controller_fields(
        "PopupTweener", root, _popupTweener={"ref": root, "component": "GuiPopupTweener"})))
    window, title_id, body_id, close_id = _window(doc, root, "A dialog", "Tap outside the window\nto close it", True)
    doc.objects[0]["components"].append({
        "type": "GuiPopupTweener", "animationTime": 0.4, "delayBetweenElements": 0.12, "startScale": 0.3,
        "elements": [{"ref": i, "component": "Transform"} for i in (window, title_id, body_id, close_id)],
        "animationCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 3.2},
                                    {"time": 0.7, "value": 1.08, "inTangent": 0, "outTangent": 0},
                                    {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}})
    return doc.encode()


def gentle_dialog():
    doc = Doc()
    root = doc.add("KitDemoGentleDialog", components=[rect(), group()])
    doc.objects[0]["components"].append(dict(type="KitDemoGentleDialog", **controller_fields(
        "GentleAnimation", root, _gentleAnimation={"ref": root, "component": "GentleAnimation"})))
    doc.objects[0]["components"] += [
        {"type": "Platform.Animation", "clips": [{"asset": "Gui/Clips/GentleOpen"}, {"asset": "Gui/Clips/GentleClose"}]},
        {"type": "GentleAnimation"}]
    _window(doc, root, "Another dialog", "The back key closes it", False)
    return doc.encode()


def modal():
    doc = Doc()
    root = doc.add("Modal", components=[rect(), image([0.02, 0.03, 0.08, 0.62], raycast=True)])
    doc.objects[0]["components"] += [
        {"type": "Platform.UI.Button", "transition": "None", "onClick": calls(root, "Modal", "OnClicked")},
        {"type": "Modal"}]
    return doc.encode()


def screen_message():
    doc = Doc()
    root = doc.add("ScreenMessage", components=[rect(), group(1, False)])
    messages = doc.add("Messages", root, [
        rect((0.5, 0), (0.5, 0), (0, 440), (900, 0), (0.5, 0)),
        {"type": "Platform.UI.VerticalLayoutGroup", "spacing": 12, "childAlignment": "LowerCenter",
         "childControlWidth": True, "childForceExpandWidth": True, "childControlHeight": False,
         "childForceExpandHeight": False},
        {"type": "Platform.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}])
    connection = doc.add("Connection", root, [rect((1, 1), (1, 1), (-40, -210), (520, 110), (1, 1)),
                                              image([0.05, 0.07, 0.12, 0.85])], active=False)
    label = doc.add("Label", connection, [rect((0, 0), (1, 1), (50, 0), (-140, 0)),
                                          text("Connecting...", 40, WHITE, alignment="MiddleLeft")])
    icon = doc.add("Icon", connection, [rect((0, 0.5), (0, 0.5), (60, 0), (80, 80))], active=False)
    radio = doc.add("Radio", icon, [centred(-20, -14, 24, 24), image([0.35, 0.85, 0.55, 1]), group(0, False)])
    waves = []
    for index in range(3):
        waves.append(doc.add("Wave%d" % (index + 1), icon,
                             [centred(4 + index * 16, -20 + index * 8, 10, 24 + index * 16),
                              image([0.35, 0.85, 0.55, 1]), group(0, False)]))
    doc.objects[icon - 1]["components"].append({
        "type": "ConnectingIcon", "_radioIcon": {"ref": radio, "component": "Platform.UI.CanvasGroup"},
        "_waveIcons": [{"ref": w, "component": "Platform.UI.CanvasGroup"} for w in waves],
        "_radioDelay": 0.2, "_radioFadeInTime": 0.3, "_waveFadeTime": 0.2, "_waveStayTime": 0.4,
        "_waveFullPeriod": 1.2, "_waveDelays": [0, 0.15, 0.3]})
    doc.objects[connection - 1]["components"].append({
        "type": "ConnectionElement", "_label": {"ref": label, "component": "Platform.UI.Text"},
        "_connectingIcon": {"ref": icon, "component": "ConnectingIcon"}})
    doc.objects[0]["components"].append(dict(type="ScreenMessage", **controller_fields(
        "CrossFade", root, _messageElemTemplate={"asset": "Gui/MessageRow"},
        _layoutRoot={"ref": messages, "component": "Platform.UI.RectTransform"},
        _connectionElement={"ref": connection, "component": "ConnectionElement"})))
    return doc.encode()


def message_row():
    doc = Doc()
    root = doc.add("MessageRow", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 110)),
                                             image([0.05, 0.07, 0.12, 0.85]), group(0, False),
                                             {"type": "Platform.Animator", "controller": {"asset": "Gui/MessageRow"}}])
    label = doc.add("Text", root, [rect((0, 0), (1, 1), (0, 0), (-60, 0)), text("", 44, [1, 0.3, 0.25, 1])])
    doc.objects[0]["components"].append({
        "type": "MessageElement", "_messageText": {"ref": label, "component": "Platform.UI.Text"},
        "_animator": {"ref": root, "component": "Platform.Animator"}})
    return doc.encode()


# ---------------------------------------------------------------------------------------------------
# Animator controllers and clips

def _clip(name, length, curves, events=()):
    doc = {"name": name, "length": length, "wrapMode": "Once", "curves": curves}
    if events:
        doc["events"] = list(events)
    return _encode(doc)


def _curve(path, type_, prop, keys):
    return {"path": path, "type": type_, "property": prop, "keys": keys}


def screen_open_clip():
    return _clip("open", 0.4, [_curve("", "Platform.UI.CanvasGroup", "alpha", [[0, 0], [0.4, 1]]),
                               _curve("", "Platform.UI.RectTransform", "anchoredPosition.x", [[0, 360], [0.4, 0]])])


def screen_close_clip():
    return _clip("close", 0.3, [_curve("", "Platform.UI.CanvasGroup", "alpha", [[0, 1], [0.3, 0]]),
                                _curve("", "Platform.UI.RectTransform", "anchoredPosition.x", [[0, 0], [0.3, -360]])])


def screen_idle_clip():
    return _clip("shown", 0.1, [_curve("", "Platform.UI.CanvasGroup", "alpha", [[0, 1], [0.1, 1]]),
                                _curve("", "Platform.UI.RectTransform", "anchoredPosition.x", [[0, 0], [0.1, 0]])])


def animated_screen_controller():
    trigger = lambda name, to: {"to": to, "conditions": [{"parameter": name, "mode": "If"}], "duration": 0}
    return _encode({
        "parameters": [{"name": "open", "type": "Trigger"}, {"name": "close", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Shown", "states": [
            {"name": "Shown", "clip": "Clips/ScreenShown.anim.json", "loop": True,
             "transitions": [trigger("open", "Open"), trigger("close", "Close")]},
            {"name": "Open", "clip": "Clips/ScreenOpen.anim.json", "loop": False,
             "transitions": [trigger("close", "Close"),
                             {"to": "Shown", "hasExitTime": True, "exitTime": 1, "duration": 0}]},
            {"name": "Close", "clip": "Clips/ScreenClose.anim.json", "loop": False,
             "transitions": [trigger("open", "Open")]}]}]})


def _alpha_clip(name, length, start, end, kill=False):
    events = [{"time": length, "function": "Kill"}] if kill else []
    return _clip(name, length, [_curve("", "Platform.UI.CanvasGroup", "alpha", [[0, start], [length, end]])], events)


def row_show_clip():
    return _alpha_clip("show", 0.25, 0, 1)


def row_shown_clip():
    return _alpha_clip("shown", 0.1, 1, 1)


def row_hide_clip():
    return _alpha_clip("hide", 0.3, 1, 0, kill=True)


def row_quick_hide_clip():
    return _alpha_clip("quick_hide", 0.1, 1, 0, kill=True)


def message_row_controller():
    trigger = lambda name, to: {"to": to, "conditions": [{"parameter": name, "mode": "If"}], "duration": 0}
    hiding = [trigger("hide", "Hide"), trigger("quick_hide", "QuickHide")]
    return _encode({
        "parameters": [{"name": n, "type": "Trigger"} for n in ("show", "hide", "quick_hide")],
        "layers": [{"name": "Base Layer", "defaultState": "Waiting", "states": [
            {"name": "Waiting", "loop": True, "transitions": [trigger("show", "Show")] + hiding},
            {"name": "Show", "clip": "Clips/RowShow.anim.json", "loop": False,
             "transitions": hiding + [{"to": "Shown", "hasExitTime": True, "exitTime": 1, "duration": 0}]},
            {"name": "Shown", "clip": "Clips/RowShown.anim.json", "loop": True, "transitions": hiding},
            {"name": "Hide", "clip": "Clips/RowHide.anim.json", "loop": False,
             "transitions": [trigger("quick_hide", "QuickHide")]},
            {"name": "QuickHide", "clip": "Clips/RowQuickHide.anim.json", "loop": False}]}]})


def gentle_open_clip():
    keys = [[0, 0.6], [0.2, 1.06], [0.3, 1]]
    return _clip("GentleOpen", 0.3, [_curve("Window", "Transform", "localScale.x", keys),
                                     _curve("Window", "Transform", "localScale.y", keys),
                                     _curve("Window", "Platform.UI.CanvasGroup", "alpha", [[0, 0], [0.15, 1]])])


def gentle_close_clip():
    keys = [[0, 1], [0.2, 0.7]]
    return _clip("GentleClose", 0.2, [_curve("Window", "Transform", "localScale.x", keys),
                                      _curve("Window", "Transform", "localScale.y", keys),
                                      _curve("Window", "Platform.UI.CanvasGroup", "alpha", [[0, 1], [0.2, 0]])])


# ---------------------------------------------------------------------------------------------------
# The scene

def demo_scene():
    doc = Doc()
    doc.add("Main Camera", components=[{"type": "Platform.Camera", "clearFlags": "SolidColor",
                                        "backgroundColor": [0.1, 0.12, 0.16, 1]}], position=[0, 1, -10])
    managers = doc.add("Managers")
    pools = doc.add("Pools")
    main_pool = doc.add("MainPool", pools, [{"type": "Platform.SpawnPool", "poolName": "MainPool"}])
    gui_pool = doc.add("GuiPool", pools, [{"type": "Platform.SpawnPool", "poolName": "GuiPool",
                                           "templates": [{"asset": "Gui/" + name} for name in GUI_CLASSES]}])
    canvas = doc.add("StaticCanvas", components=[
        {"type": "Platform.UI.Canvas", "sortingOrder": 0},
        {"type": "Platform.UI.CanvasScaler", "uiScaleMode": "ConstantPixelSize", "referenceResolution": [1080, 1920]},
        {"type": "Platform.UI.GraphicRaycaster"}, group()])
    cover = doc.add("FadeCover", canvas, [rect(), image([0, 0, 0, 1]), group(1, False)])
    doc.objects[canvas - 1]["components"].append(
        {"type": "StaticCanvas", "fadeCanvasGroup": {"ref": cover, "component": "Platform.UI.CanvasGroup"}})
    dynamic = doc.add("DynamicCanvas", components=[
        {"type": "Platform.UI.Canvas", "sortingOrder": 20},
        {"type": "Platform.UI.CanvasScaler", "uiScaleMode": "ConstantPixelSize", "referenceResolution": [1080, 1920]}])
    persistent = doc.add("Persistent", dynamic, [rect()])
    temporary = doc.add("Temporary", dynamic, [rect()])
    doc.objects[dynamic - 1]["components"].append(
        {"type": "DynamicCanvas",
         "_persistentContainer": {"ref": persistent, "component": "Platform.UI.RectTransform"},
         "_temporaryContainer": {"ref": temporary, "component": "Platform.UI.RectTransform"}})
    doc.objects[managers - 1]["components"] = [
        {"type": "MPool", "_spawnPool": {"ref": main_pool, "component": "Platform.SpawnPool"},
         "_guiPool": {"ref": gui_pool, "component": "Platform.SpawnPool"}},
        {"type": "KitDemoConfig"},
        {"type": "MGui", "_config": {"ref": managers, "component": "KitDemoConfig"},
         "_staticCanvas": {"ref": canvas, "component": "StaticCanvas"},
         "_dynamicCanvas": {"ref": dynamic, "component": "DynamicCanvas"}},
        {"type": "KitDemo", "autoplay": True}]
    return doc.encode()


FILES = {
    "Resources/Gui/KitDemoTopPanel.prefab.json": top_panel,
    "Resources/Gui/KitDemoScreen.prefab.json": screen,
    "Resources/Gui/KitDemoAnimatedScreen.prefab.json": animated_screen,
    "Resources/Gui/KitDemoAnimatedScreen.controller.json": animated_screen_controller,
    "Resources/Gui/Clips/ScreenOpen.anim.json": screen_open_clip,
    "Resources/Gui/Clips/ScreenClose.anim.json": screen_close_clip,
    "Resources/Gui/Clips/ScreenShown.anim.json": screen_idle_clip,
    "Resources/Gui/KitDemoDialog.prefab.json": dialog,
    "Resources/Gui/KitDemoGentleDialog.prefab.json": gentle_dialog,
    "Resources/Gui/Clips/GentleOpen.anim.json": gentle_open_clip,
    "Resources/Gui/Clips/GentleClose.anim.json": gentle_close_clip,
    "Resources/Gui/Modal.prefab.json": modal,
    "Resources/Gui/ScreenMessage.prefab.json": screen_message,
    "Resources/Gui/MessageRow.prefab.json": message_row,
    "Resources/Gui/MessageRow.controller.json": message_row_controller,
    "Resources/Gui/Clips/RowShow.anim.json": row_show_clip,
    "Resources/Gui/Clips/RowShown.anim.json": row_shown_clip,
    "Resources/Gui/Clips/RowHide.anim.json": row_hide_clip,
    "Resources/Gui/Clips/RowQuickHide.anim.json": row_quick_hide_clip,
    "Scenes/UiKitDemo.scene.json": demo_scene,
}

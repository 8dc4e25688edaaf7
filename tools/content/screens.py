"""The game's GUI templates of the GUI pool (assets/Resources/Gui/): the lobby, the in-round and end-of-round
screens, the top panel with its settings panel, the rate-us dialog and the cheats panel, and the cheat menu
with its row template (which the cheats panel opens; they are not GUIs of the pool).

Layout: a portrait phone. The static canvas draws 1080 units across the screen (scale width / 1080), so a
screen is 1080 units wide and 1920 (9:16) to 2400 (9:20) units tall; every template fills its parent and puts
its content under a SafeArea rectangle fitted to the device's safe area, anchoring what belongs at the top to
the top and what belongs at the bottom to the bottom. Buttons are at least 130 units (about 9 mm on a phone)
in both directions. The persistent top strip takes the top 210 units of the safe area: level in the middle,
money on the right, settings (or restart during a round) on the left, the cheats button under the money.
"""
import gui

FONT = gui.FONT
BOLD = gui.BOLD
WHITE = [1, 1, 1, 1]
INK = [0.16, 0.18, 0.26, 1]
MUTED = [0.42, 0.45, 0.52, 1]
GREEN = [0.30, 0.78, 0.30, 1]
BLUE = [0.22, 0.55, 0.95, 1]
YELLOW = [1.0, 0.76, 0.16, 1]
SHADOW = [0, 0, 0, 0.35]

# The GUI classes this module makes templates for, in the order of the GUI pool.
GUI_CLASSES = ["LobbyScreen", "GameScreen", "GameEndScreen", "TopPanel", "RateUsScreen", "CheatsScreen"]

# Tablet and icons of the lobby's DNA bar, in the bar's own units.
BAR_WIDTH = 596
FLY_ICONS = 8


def sprite(name):
    return {"asset": "Sprites/" + name}


def ref(oid, component):
    return {"ref": oid, "component": component}


def at(anchor, x, y, width, height, pivot=None):
    """A rectangle anchored at one point of its parent (0..1 each way), offset by (x, y)."""
    return gui.rect(anchor, anchor, (x, y), (width, height), pivot or anchor)


def top(x, y, width, height):
    return at((0.5, 1), x, y, width, height)


def bottom(x, y, width, height):
    return at((0.5, 0), x, y, width, height)


def img(color=WHITE, name=None, raycast=False, sliced=False, filled=False):
    c = {"type": "Platform.UI.Image", "color": list(color), "raycastTarget": raycast}
    if name:
        c["sprite"] = sprite(name)
        c["imageType"] = "Sliced" if sliced else "Simple"
    if filled:
        c.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0})
    return c


def label(value, size, color=INK, bold=True, alignment="MiddleCenter"):
    c = gui.text(value, size, list(color), bold, alignment)
    c["horizontalOverflow"] = "Overflow"
    return c


def shadow(distance=(3, -5), color=SHADOW):
    return {"type": "Platform.UI.Shadow", "effectColor": list(color), "effectDistance": list(distance)}


def controller(doc, root, cls, kind, **fields):
    component = {"type": cls, "_animationType": kind, "m_CanvasGroup": ref(root, "Platform.UI.CanvasGroup")}
    component.update(fields)
    doc.objects[root - 1]["components"].append(component)


def root_object(doc, cls, blocks=True, background=None):
    components = [gui.rect(), gui.group(1, blocks)]
    if background:
        components.append(img(background, raycast=True))
    return doc.add(cls, components=components)


def safe_area(doc, parent):
    return doc.add("SafeArea", parent, [gui.rect(), {"type": "SafeAreaFitter"}])


def pill_button(doc, parent, name, rect, color, caption, size=80, target=None, method=None, component="SpecialButton"):
    """A tinted pill with a caption; its SpecialButton (or plain button) is the object's component."""
    button = {"type": component}
    if target is not None:
        button["onClick"] = gui.calls(target[0], target[1], method)
    oid = doc.add(name, parent, [rect, img(color, "ButtonPill", raycast=True, sliced=True), button])
    doc.add("Caption", oid, [gui.rect((0, 0), (1, 1), (0, 6), (0, 0)), label(caption, size, WHITE), shadow()])
    return oid


def icon_button(doc, parent, name, rect, sprite_name, active=True):
    return doc.add(name, parent, [rect, img(WHITE, sprite_name, raycast=True), {"type": "SpecialButton"}],
                   active=active)


def hud_pill(doc, parent, name, rect):
    return doc.add(name, parent, [rect, img([1, 1, 1, 1], "HudPill", sliced=True)])


def form_icon(doc, parent, name, x, y, icon):
    """A creature icon on a white disc (showing `icon` until the screen sets its own); returns the icon's id."""
    disc = doc.add(name + "Disc", parent, [gui.centred(x, y, 176, 176), img(WHITE, "JoystickKnob")])
    return doc.add(name, disc, [gui.centred(0, 4, 150, 150), img(WHITE, "Icons/" + icon)])


def dna_bar(doc, parent, y, current_name, next_name):
    """The frame, the fill and the two form icons of a DNA bar; returns (bar, fill, current, next)."""
    bar = doc.add("DnaBar", parent, [top(0, y, 960, 240)])
    doc.add("Frame", bar, [gui.centred(0, 0, 640, 84), img(WHITE, "ProgressBarFrame", sliced=True)])
    fill = doc.add("Fill", bar, [gui.centred(0, 0, BAR_WIDTH, 50), img(WHITE, "ProgressBarFill", filled=True)])
    current = form_icon(doc, bar, current_name, -390, 0, "Parasaurolophus0_Active")
    following = form_icon(doc, bar, next_name, 390, 0, "Dilophosaurus1_Disabled")
    return bar, fill, current, following


# ---------------------------------------------------------------------------------------------------
# The lobby

def lobby_screen():
    doc = gui.Doc()
    root = root_object(doc, "LobbyScreen", blocks=True)
    area = safe_area(doc, root)

    bar, fill, current, following = dna_bar(doc, area, -300, "CurrentForm", "NextForm")
    doc.objects[bar - 1]["components"].append({"type": "Vornek.Quillmore.Components.CDNABar"})
    doc.objects[bar - 1]["active"] = False
    tablet = doc.add("Tablet", bar, [gui.rect((0.5, 0.5), (0.5, 0.5), (-BAR_WIDTH / 2, 38), (150, 100), (0.5, 0)),
                                     img(WHITE, "Tablet")])
    percent = doc.add("Percent", tablet, [gui.rect((0, 0.26), (1, 1), (0, 0), (0, 0)), label("0%", 44)])
    doc.add("Caption", bar, [gui.centred(0, -96, 600, 60), label("EVOLUTION", 40, WHITE), shadow()])

    reward = doc.add("Reward", area, [top(0, -640, 420, 140)])
    dna_image = doc.add("DnaIcon", reward, [gui.centred(-95, 0, 120, 120), img(WHITE, "DnaIcon")], active=False)
    dna_count = doc.add("Count", reward, [gui.centred(70, 0, 240, 120), label("+0", 88, WHITE, alignment="MiddleLeft"),
                                          shadow()], active=False)
    burst = doc.add("FlyIcons", reward, [gui.centred(-95, 0, 0, 0)])
    icons = [doc.add("FlyIcon%d" % (i + 1), burst, [gui.centred(0, 0, 84, 84), img(WHITE, "DnaIcon")], active=False)
             for i in range(FLY_ICONS)]

    play = pill_button(doc, area, "PlayButton", bottom(0, 230, 600, 200), GREEN, "PLAY", 104)

    controller(doc, root, "LobbyScreen", "CrossFade",
               _playBtn=ref(play, "SpecialButton"),
               _dnaImage=ref(dna_image, "Platform.UI.Image"),
               _dnaCountTxt=ref(dna_count, "Platform.UI.Text"),
               _currentDinoImage=ref(current, "Platform.UI.Image"),
               _nextDinoImage=ref(following, "Platform.UI.Image"),
               _dnaFillImg=ref(fill, "Platform.UI.Image"),
               _dnaBarObj=ref(bar, "Vornek.Quillmore.Components.CDNABar"),
               _dnaCounterTablet=ref(tablet, "Platform.UI.RectTransform"),
               _dnaCounterTextTablet=ref(percent, "Platform.UI.Text"),
               _dnaImages=[ref(i, "Transform") for i in icons],
               _blastRadius=230, _timeIncrease=0.08, _fxDuration=0.35,
               _tabletStartPositionX=-BAR_WIDTH / 2, _tabletFinishPositionX=BAR_WIDTH / 2)
    return doc.encode()


# ---------------------------------------------------------------------------------------------------
# The round screens

def game_screen():
    doc = gui.Doc()
    root = root_object(doc, "GameScreen", blocks=True)
    area = safe_area(doc, root)

    # The countdown display: CTimer writes the time and swaps the clocks; the whole pill pulses.
    timer = hud_pill(doc, area, "Timer", top(0, -170, 330, 104))
    blue = doc.add("ClockBlue", timer, [gui.centred(-110, 2, 76, 76), img(WHITE, "ClockBlue")])
    red = doc.add("ClockRed", timer, [gui.centred(-110, 2, 76, 76), img(WHITE, "ClockRed")], active=False)
    time = doc.add("Time", timer, [gui.centred(40, 0, 200, 90), label("01:00", 60, WHITE)])
    doc.objects[timer - 1]["components"].append({
        "type": "Vornek.Quillmore.Components.CTimer", "_timeTxt": ref(time, "Platform.UI.Text"),
        "_clockBlueUI": ref(blue, "Platform.UI.Image"), "_clockRedUI": ref(red, "Platform.UI.Image"),
        "_parentText": ref(timer, "Platform.UI.RectTransform")})

    # The round's DNA bar: CBarData, driven by the bar system; hidden until the start egg has broken.
    bar, fill, current, following = dna_bar(doc, area, -300, "PlayerForm", "NextForm")
    ring = doc.add("FinishCircle", bar, [gui.centred(390, 0, 230, 230), img(YELLOW, "Fx/Ring")], active=False)
    foods = doc.add("Diet", bar, [gui.centred(0, -92, 600, 84)])
    slots = [doc.add("Food%d" % (i + 1), foods, [gui.centred(-220 + i * 110, 0, 84, 84), img(WHITE)], active=False)
             for i in range(5)]
    doc.objects[bar - 1]["components"].append({
        "type": "Vornek.Quillmore.Components.CBarData", "_playerDino": ref(current, "Platform.UI.Image"),
        "_playerNextDino": ref(following, "Platform.UI.Image"), "_fillImg": ref(fill, "Platform.UI.Image"),
        "_foodImages": [ref(i, "Platform.UI.Image") for i in slots],
        "_backPanelImg": ref(bar, "Platform.UI.RectTransform"), "_finishCircle": ref(ring, "Platform.UI.Image")})

    bonus = doc.add("BonusLevel", area, [top(0, -620, 900, 130), label("BONUS LEVEL!", 96, YELLOW), shadow()],
                    active=False)

    tutorial = doc.add("SteeringTutorial", area, [bottom(0, 560, 0, 0), gui.group(0, False)])
    finger = doc.add("Finger", tutorial, [gui.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (128, 160), (0.42, 0.95)),
                                          img(WHITE, "TutorialFinger")])
    doc.add("Hint", tutorial, [gui.centred(0, -330, 900, 90), label("DRAG TO MOVE", 60, WHITE), shadow()])
    doc.objects[tutorial - 1]["components"].append({
        "type": "InfinityTutorial", "_canvasGroup": ref(tutorial, "Platform.UI.CanvasGroup"),
        "_fingerTransform": ref(finger, "Platform.UI.RectTransform"), "_lemniscateRadius": 150, "_height": 1.2,
        "_speed": 3})

    controller(doc, root, "GameScreen", "CrossFade",
               _infinityTutorial=ref(tutorial, "InfinityTutorial"),
               _bar=ref(bar, "Vornek.Quillmore.Components.CBarData"),
               _bonusLevel=ref(bonus, "Platform.UI.Text"))
    return doc.encode()


def game_end_screen():
    doc = gui.Doc()
    root = root_object(doc, "GameEndScreen", blocks=True, background=[0.03, 0.05, 0.10, 0.55])
    area = safe_area(doc, root)

    card = doc.add("Card", area, [gui.centred(0, 140, 880, 860), img(WHITE, "Panel", sliced=True)])
    doc.add("Title", card, [gui.centred(0, 320, 780, 120), label("RESULTS", 92, INK)])
    doc.add("DnaLabel", card, [gui.centred(0, 200, 780, 70), label("DNA COLLECTED", 46, MUTED)])
    doc.add("DnaIcon", card, [gui.centred(-170, 90, 150, 150), img(WHITE, "DnaIcon")])
    shadow_text = doc.add("DnaCountShadow", card, [gui.centred(86, 82, 340, 140),
                                                   label("+0", 116, [0.10, 0.22, 0.45, 0.45], alignment="MiddleLeft")])
    count = doc.add("DnaCount", card, [gui.centred(80, 90, 340, 140), label("+0", 116, BLUE, alignment="MiddleLeft")])
    doc.add("Divider", card, [gui.centred(0, -40, 700, 6), img([0.80, 0.72, 0.55, 1])])
    doc.add("FoodLabel", card, [gui.centred(0, -110, 780, 70), label("FOOD EATEN", 46, MUTED)])
    doc.add("FoodIcon", card, [gui.centred(-170, -240, 130, 130), img(WHITE, "Food/Berries")])
    percent = doc.add("Percent", card, [gui.centred(80, -240, 340, 140), label("0%", 116, GREEN, alignment="MiddleLeft"),
                                        shadow((3, -5), [0.10, 0.35, 0.10, 0.35])])

    button = pill_button(doc, area, "ContinueButton", bottom(0, 230, 620, 200), BLUE, "CONTINUE", 88)

    controller(doc, root, "GameEndScreen", "CrossFade",
               _percentOffset=15, _percentMultiplier=1, _maxPercent=100,
               _percentTxt=ref(percent, "Platform.UI.Text"),
               _dnaCountTxtShadow=ref(shadow_text, "Platform.UI.Text"),
               _dnaCountTxt=ref(count, "Platform.UI.Text"),
               _continueButton=ref(button, "SpecialButton"))
    return doc.encode()


# ---------------------------------------------------------------------------------------------------
# The top panel and its settings

def _toggle_row(doc, panel, name, caption, icon, y):
    row = doc.add(name, panel, [gui.centred(0, y, 580, 110)])
    doc.add("Icon", row, [gui.centred(-240, 0, 76, 76), img(INK, icon)])
    doc.add("Label", row, [gui.centred(-40, 0, 290, 90), label(caption, 40, INK, alignment="MiddleLeft")])
    switch = doc.add("Toggle", row, [gui.centred(200, 0, 160, 88), img(WHITE, "ToggleOff", raycast=True)])
    on = doc.add("On", switch, [gui.rect(), img(WHITE, "ToggleOn")])
    doc.objects[switch - 1]["components"].append(
        {"type": "Platform.UI.Toggle", "isOn": True, "graphic": ref(on, "Platform.UI.Image"),
         "targetGraphic": ref(switch, "Platform.UI.Image")})
    return switch


def top_panel():
    doc = gui.Doc()
    root = root_object(doc, "TopPanel", blocks=True)
    area = safe_area(doc, root)

    level = hud_pill(doc, area, "Level", top(0, -40, 360, 112))
    level_text = doc.add("Caption", level, [gui.rect(), label("LEVEL 1", 56, WHITE), shadow()])
    progress = doc.add("LevelProgress", area, [top(0, -166, 360, 36), img(WHITE, "ProgressBarFrame", sliced=True)],
                       active=False)
    progress_fill = doc.add("Fill", progress, [gui.rect((0, 0), (1, 1), (0, 0), (-16, -14)),
                                               img(WHITE, "ProgressBarFill", filled=True)])

    money = hud_pill(doc, area, "Money", at((1, 1), -36, -40, 280, 112))
    doc.add("Coin", money, [gui.rect((0, 0.5), (0, 0.5), (58, 0), (86, 86)), img(WHITE, "Coin")])
    money_text = doc.add("Amount", money, [gui.rect((0, 0), (1, 1), (48, 0), (-136, 0)),
                                           label("0", 56, WHITE, alignment="MiddleRight"), shadow()])

    settings = doc.add("Settings", area, [at((0, 1), 36, -36, 130, 130)])
    settings_button = icon_button(doc, settings, "SettingsButton", gui.rect(), "ButtonSettings")
    panel = doc.add("SettingsPanel", settings, [gui.rect((0, 1), (0, 1), (0, -150), (640, 560), (0, 1)),
                                                img(WHITE, "Panel", raycast=True, sliced=True)], active=False)
    doc.add("Title", panel, [gui.centred(0, 200, 580, 90), label("SETTINGS", 56, INK)])
    sound = _toggle_row(doc, panel, "Sound", "SOUND", "IconSound", 80)
    vibration = _toggle_row(doc, panel, "Vibration", "VIBRATION", "IconVibration", -40)
    rate = pill_button(doc, panel, "RateButton", gui.centred(0, -185, 440, 140), YELLOW, "RATE US", 60)
    doc.objects[settings - 1]["components"].append({
        "type": "SettingsMenu", "settingsButton": ref(settings_button, "SpecialButton"),
        "settingsMenu": {"ref": panel}, "soundToggle": ref(sound, "Platform.UI.Toggle"),
        "vibroToggle": ref(vibration, "Platform.UI.Toggle"), "rateUsButton": ref(rate, "SpecialButton")})

    restart = icon_button(doc, area, "RestartButton", at((0, 1), 36, -36, 130, 130), "ButtonRestart", active=False)

    controller(doc, root, "TopPanel", "None",
               _settings=ref(settings, "Platform.UI.RectTransform"),
               _moneyText=ref(money_text, "Platform.UI.Text"),
               _levelProgressBar=ref(progress, "Platform.UI.RectTransform"),
               _levelProgressFill=ref(progress_fill, "Platform.UI.Image"),
               _levelProgressText=ref(level_text, "Platform.UI.Text"),
               _restartButton=ref(restart, "SpecialButton"))
    return doc.encode()


def rate_us_screen():
    doc = gui.Doc()
    root = root_object(doc, "RateUsScreen", blocks=True)
    window = doc.add("Window", root, [gui.centred(0, 0, 900, 860), gui.group(),
                                      img(WHITE, "Panel", raycast=True, sliced=True)])
    title = doc.add("Title", window, [gui.centred(0, 300, 820, 110), label("ENJOYING THE GAME?", 62, INK)])
    stars = doc.add("Stars", window, [gui.centred(0, 150, 700, 130)])
    for i in range(5):
        doc.add("Star%d" % (i + 1), stars, [gui.centred(-240 + i * 120, 0, 112, 112), img(WHITE, "Star")])
    body = doc.add("Body", window, [gui.centred(0, -10, 800, 140),
                                    label("Tap RATE and tell us what\nyou think in the store!", 46, MUTED, bold=False)])
    rate = pill_button(doc, window, "RateButton", gui.centred(0, -190, 560, 170), YELLOW, "RATE", 80)
    back = doc.add("BackButton", window, [gui.centred(0, -335, 440, 110), img([1, 1, 1, 0], raycast=True),
                                          {"type": "SpecialButton", "transition": "None"}])
    doc.add("Caption", back, [gui.rect(), label("NOT NOW", 46, MUTED)])
    doc.objects[root - 1]["components"].append({
        "type": "GuiPopupTweener", "animationTime": 0.35, "delayBetweenElements": 0.06, "startScale": 0.4,
        "elements": [ref(i, "Transform") for i in (window, title, stars, body, rate, back)],
        "animationCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 3.2},
                                    {"time": 0.7, "value": 1.08, "inTangent": 0, "outTangent": 0},
                                    {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}})
    controller(doc, root, "RateUsScreen", "PopupTweener",
               _popupTweener=ref(root, "GuiPopupTweener"),
               backButton=ref(back, "SpecialButton"), rateUsButton=ref(rate, "SpecialButton"))
    return doc.encode()


# ---------------------------------------------------------------------------------------------------
# The cheats panel, its menu and the menu's row

def cheats_screen():
    doc = gui.Doc()
    root = root_object(doc, "CheatsScreen", blocks=True)
    area = safe_area(doc, root)
    # Drawn above the cheat menu (which sorts at 100), so that the button also closes it.
    button = doc.add("CheatsButton", area, [at((1, 1), -36, -176, 160, 84),
                                            {"type": "Platform.UI.Canvas", "overrideSorting": True, "sortingOrder": 101},
                                            {"type": "Platform.UI.GraphicRaycaster"},
                                            img([1, 1, 1, 0.25], "HudPill", True, True),
                                            {"type": "Platform.UI.Button",
                                             "onClick": gui.calls(root, "CheatsScreen", "OnCheatMenu")}])
    doc.add("Caption", button, [gui.rect(), label("CHEATS", 34, WHITE)])
    controller(doc, root, "CheatsScreen", "None", _button=ref(button, "Platform.UI.Button"),
               _cheatMenuTemplate={"asset": "Gui/CheatMenu"})
    return doc.encode()


def cheat_menu():
    doc = gui.Doc()
    root = doc.add("CheatMenu", components=[
        gui.rect(), {"type": "Platform.UI.Canvas", "overrideSorting": True, "sortingOrder": 100},
        {"type": "Platform.UI.GraphicRaycaster"}, img([0.02, 0.03, 0.07, 0.94], raycast=True)])
    area = safe_area(doc, root)
    header = doc.add("Header", area, [gui.rect((0, 1), (1, 1), (0, -36), (-72, 130), (0.5, 1))])
    doc.add("Title", header, [gui.rect((0, 0), (1, 1), (10, 0), (-20, 0)), label("CHEATS", 60, WHITE, alignment="MiddleLeft")])
    lock = doc.add("Lock", header, [gui.rect((1, 0.5), (1, 0.5), (-170, 0), (130, 130), (1, 0.5)),
                                    img([1, 1, 1, 0.5], "Lock", raycast=True),
                                    {"type": "Platform.UI.Button", "onClick": gui.calls(root, "CheatMenu", "OnLockMenu")}])
    close = doc.add("Close", header, [gui.rect((1, 0.5), (1, 0.5), (0, 0), (130, 130), (1, 0.5)),
                                      img([0.85, 0.30, 0.25, 1], "ButtonPill", raycast=True, sliced=True),
                                      {"type": "Platform.UI.Button", "onClick": gui.calls(root, "CheatMenu", "Close")}])
    doc.add("Caption", close, [gui.rect(), label("X", 64, WHITE)])
    items = doc.add("Items", area, [
        gui.rect((0, 1), (1, 1), (0, -300), (-72, 0), (0.5, 1)),
        {"type": "Platform.UI.VerticalLayoutGroup", "spacing": 18, "childAlignment": "UpperCenter",
         "childControlWidth": True, "childForceExpandWidth": True, "childControlHeight": False,
         "childForceExpandHeight": False},
        {"type": "Platform.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}])
    block = doc.add("InputBlock", area, [gui.rect((0, 0), (1, 0), (0, 60), (-72, 190), (0.5, 0)),
                                         img([0.12, 0.15, 0.24, 1], "HudPill", sliced=True)], active=False)
    field = doc.add("Field", block, [gui.rect((0, 0.5), (1, 0.5), (-80, 0), (-240, 130)),
                                     img(WHITE, "HudPill", raycast=True, sliced=True)])
    typed = doc.add("Text", field, [gui.rect((0, 0), (1, 1), (0, 0), (-60, 0)), label("", 52, WHITE, False, "MiddleLeft")])
    hint = doc.add("Placeholder", field, [gui.rect((0, 0), (1, 1), (0, 0), (-60, 0)),
                                          label("Type a value", 52, [1, 1, 1, 0.4], False, "MiddleLeft")])
    doc.objects[field - 1]["components"].append({"type": "Platform.UI.InputField",
                                                 "textComponent": ref(typed, "Platform.UI.Text"),
                                                 "placeholder": ref(hint, "Platform.UI.Text")})
    submit = doc.add("Submit", block, [gui.rect((1, 0.5), (1, 0.5), (-24, 0), (140, 130), (1, 0.5)),
                                       img(GREEN, "ButtonPill", raycast=True, sliced=True),
                                       {"type": "Platform.UI.Button",
                                        "onClick": gui.calls(root, "CheatMenu", "OnInputSubmit")}])
    doc.add("Caption", submit, [gui.rect(), label("OK", 56, WHITE)])
    bot = doc.add("BotBlock", area, [gui.rect()], active=False)
    doc.objects[root - 1]["components"].append({
        "type": "CheatMenu", "_itemTemplate": {"asset": "Gui/CheatItem"},
        "_itemsContainer": {"ref": items}, "_lockMenuImage": ref(lock, "Platform.UI.Image"),
        "_inputBlock": {"ref": block}, "_botBlock": {"ref": bot}, "botBlockToggles": [],
        "_inputText": ref(typed, "Platform.UI.Text")})
    return doc.encode()


def cheat_item():
    doc = gui.Doc()
    root = doc.add("CheatItem", components=[gui.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 130)),
                                            img([0.30, 0.40, 0.62, 1], "ButtonPill", raycast=True, sliced=True),
                                            {"type": "Platform.UI.Button"}])
    title = doc.add("Title", root, [gui.rect((0, 0), (1, 1), (0, 6), (-60, 0)), label("", 50, WHITE), shadow()])
    doc.objects[0]["components"].append({"type": "CheatItemView", "_title": ref(title, "Platform.UI.Text"),
                                         "_button": ref(root, "Platform.UI.Button"),
                                         "_image": ref(root, "Platform.UI.Image")})
    return doc.encode()


FILES = {
    "Resources/Gui/LobbyScreen.prefab.json": lobby_screen,
    "Resources/Gui/GameScreen.prefab.json": game_screen,
    "Resources/Gui/GameEndScreen.prefab.json": game_end_screen,
    "Resources/Gui/TopPanel.prefab.json": top_panel,
    "Resources/Gui/RateUsScreen.prefab.json": rate_us_screen,
    "Resources/Gui/CheatsScreen.prefab.json": cheats_screen,
    "Resources/Gui/CheatMenu.prefab.json": cheat_menu,
    "Resources/Gui/CheatItem.prefab.json": cheat_item,
}

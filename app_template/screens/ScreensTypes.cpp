/*
 * Tells the type registry about the screens and small components of this folder: the base each one
 * is created under, its fields, and for SpecialButton a method callable by name.
 * RegisterScreensTypes is the entry; it runs the four local Register functions once, after the
 * registrations of the UI kit and the DNA types. The field tables are lambdas that a FieldVisitor
 * calls with a live object, so one list serves every visitor mode. Tables of the GuiController
 * screens first offer the visitor to ReleaseWhenDead, which can replace the field walk by dropping
 * the screen's manager references.
 */
#include "app_template/screens/ScreensTypes.h"

#include "app_template/screens/ArrowsTutorial.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/InfinityTutorial.h"
#include "app_template/screens/LevelToggle.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/RateUsScreen.h"
#include "app_template/screens/SettingsMenu.h"
#include "app_template/screens/SpecialButton.h"
#include "app_template/screens/TopPanel.h"
#include "app_template/screens/Tutorial.h"
#include "gameplay/dna/CBarData.h"
#include "gameplay/dna/CDNABar.h"
#include "gameplay/dna/DnaTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;

namespace {

// Runtime references to managers are let go of once the screen is destroyed, so that a screen and
// the managers that hold it do not keep each other's memory.
template <class T>
bool ReleaseWhenDead(T& screen, FieldVisitor& v) {
    // Both conditions must hold: the visitor is in ReleaseDead mode and the screen is no longer
    // alive. A living screen in that mode gets false and has its fields visited as usual. True
    // tells the calling table to stop. T has to offer IsAlive and a public
    // ReleaseRuntimeReferences, or the call does not compile.
    if (v.mode() != FieldVisitor::Mode::ReleaseDead || screen.IsAlive()) return false;
    screen.ReleaseRuntimeReferences();
    return true;
}

// OnLongPress is registered by name because SpecialButton schedules and cancels its long press
// through that string; the name here and kLongPressMethod in SpecialButton.cpp must stay equal.
// The table lists the editor-set fields, while runtime state such as held, the lock owners and the
// computed scales stays out of it.
void RegisterButton() {
    RegisterType<SpecialButton, ui::Button>("SpecialButton")
        .Fields([](SpecialButton& b, FieldVisitor& v) {
            v("LockOnBatch", b.LockOnBatch);
            v("HandlesLongPress", b.HandlesLongPress);
            v("LongPressTimeout", b.LongPressTimeout);
            v("ClickSound", b.ClickSound);
            v("VibroType", b.VibroType);
            v("ScaleTarget", b.ScaleTarget);
            v("onLongPress", b.onLongPress);
            v("EnableAnimation", b.EnableAnimation);
            v("AnimationPivot", b.AnimationPivot);
            v("_settingMinAnimationScale", b._settingMinAnimationScale);
            v("_settingNormalAnimationScale", b._settingNormalAnimationScale);
            v("_settingMaxAnimationScale", b._settingMaxAnimationScale);
        })
        .Method("OnLongPress", &SpecialButton::OnLongPress);
}

// The two moving hands name Tutorial as their base and list just their own fields; _canvasGroup
// stands in Tutorial's table. Tutorial is registered ahead of them.
void RegisterTutorials() {
    RegisterType<Tutorial, Behaviour>("Tutorial").Fields([](Tutorial& t, FieldVisitor& v) {
        v("_canvasGroup", t._canvasGroup);
    });
    RegisterType<InfinityTutorial, Tutorial>("InfinityTutorial").Fields([](InfinityTutorial& t, FieldVisitor& v) {
        v("_fingerTransform", t._fingerTransform);
        v("_lemniscateRadius", t._lemniscateRadius);
        v("_height", t._height);
        v("_speed", t._speed);
    });
    RegisterType<ArrowsTutorial, Tutorial>("ArrowsTutorial").Fields([](ArrowsTutorial& t, FieldVisitor& v) {
        v("_fingerTransform", t._fingerTransform);
        v("_distance", t._distance);
        v("_speed", t._speed);
        v("_direction", t._direction);
    });
}

void RegisterRoundScreens() {
    RegisterType<LobbyScreen, GuiController>("LobbyScreen").Fields([](LobbyScreen& s, FieldVisitor& v) {
        // Has to come before the first field: on true the table returns at once and no field of
        // the dead screen is visited. The managers and configurations the lobby holds are absent
        // from the list below, so this call is where the table deals with them. A new runtime
        // reference belongs in ReleaseRuntimeReferences, a new editor-set field in the list.
        if (ReleaseWhenDead(s, v)) return;
        v("_playBtn", s._playBtn);
        v("_dnaImage", s._dnaImage);
        v("_dnaCountTxt", s._dnaCountTxt);
        v("_currentDinoImage", s._currentDinoImage);
        v("_nextDinoImage", s._nextDinoImage);
        v("_dnaFillImg", s._dnaFillImg);
        v("_dnaBarObj", s._dnaBarObj);
        v("_dnaCounterTablet", s._dnaCounterTablet);
        v("_dnaCounterTextTablet", s._dnaCounterTextTablet);
        // The whole vector goes to the visitor as one field, unlike the single references around
        // it.
        v("_dnaImages", s._dnaImages);
        v("_blastRadius", s._blastRadius);
        v("_timeIncrease", s._timeIncrease);
        v("_fxDuration", s._fxDuration);
        v("_tabletStartPositionX", s._tabletStartPositionX);
        v("_tabletFinishPositionX", s._tabletFinishPositionX);
    });
    RegisterType<GameScreen, GuiController>("GameScreen").Fields([](GameScreen& s, FieldVisitor& v) {
        if (ReleaseWhenDead(s, v)) return;
        v("_infinityTutorial", s._infinityTutorial);
        v("_bar", s._bar);
        v("_bonusLevel", s._bonusLevel);
    });
    RegisterType<GameEndScreen, GuiController>("GameEndScreen").Fields([](GameEndScreen& s, FieldVisitor& v) {
        if (ReleaseWhenDead(s, v)) return;
        v("_percentOffset", s._percentOffset);
        v("_percentMultiplier", s._percentMultiplier);
        v("_maxPercent", s._maxPercent);
        v("_percentTxt", s._percentTxt);
        v("_dnaCountTxtShadow", s._dnaCountTxtShadow);
        v("_dnaCountTxt", s._dnaCountTxt);
        v("_continueButton", s._continueButton);
    });
}

void RegisterPanels() {
    RegisterType<TopPanel, GuiController>("TopPanel").Fields([](TopPanel& p, FieldVisitor& v) {
        if (ReleaseWhenDead(p, v)) return;
        v("_settings", p._settings);
        v("_moneyText", p._moneyText);
        v("_levelProgressBar", p._levelProgressBar);
        v("_levelProgressFill", p._levelProgressFill);
        v("_levelProgressText", p._levelProgressText);
        v("_restartButton", p._restartButton);
    });
    // A plain Behaviour, not a GuiController, and so is LevelToggle below: their tables have no
    // release step and visit the fields in every mode.
    RegisterType<SettingsMenu, Behaviour>("SettingsMenu").Fields([](SettingsMenu& m, FieldVisitor& v) {
        v("settingsButton", m.settingsButton);
        v("settingsMenu", m.settingsMenu);
        v("soundToggle", m.soundToggle);
        v("vibroToggle", m.vibroToggle);
        v("rateUsButton", m.rateUsButton);
    });
    RegisterType<RateUsScreen, GuiController>("RateUsScreen").Fields([](RateUsScreen& s, FieldVisitor& v) {
        if (ReleaseWhenDead(s, v)) return;
        v("backButton", s.backButton);
        v("rateUsButton", s.rateUsButton);
    });
    RegisterType<LevelToggle, Behaviour>("LevelToggle").Fields([](LevelToggle& t, FieldVisitor& v) {
        v("states", t.states);
        v("levelNum", t.levelNum);
    });
}

}  // namespace

void RegisterScreensTypes() {
    // The static local's initialiser runs on the first call and later calls skip it, also when
    // several threads arrive together. If a registration throws, done stays uninitialised and the
    // next call starts again from the top. The value itself is not used.
    static const bool done = [] {
        // The other folders' types go in ahead of the screens, whose tables refer to them: the
        // lobby's _dnaBarObj, for one, is a CDNABar.
        RegisterUiKitTypes();
        RegisterDnaTypes();
        RegisterButton();
        RegisterTutorials();
        RegisterRoundScreens();
        RegisterPanels();
        return true;
    }();
    (void)done;
}

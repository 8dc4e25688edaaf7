// The GUI manager's stack: the display modes, the events, the closing forms and the look-ups.
#include "platform/core/ArgumentMissingError.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/MathPrinters.h"
#include "tests/ui_kit/gui/GuiFixture.h"
#include "ui_kit/gui/Modal.h"

using namespace platform;

namespace guitests {
namespace {

// Adds the colour tag that the manager puts around its log texts, so that the tests can compare
// whole lines.
std::string Gray(const std::string& text) {
    return "<color=#adadad>" + text + "</color>";
}

// Hiding a screen moves it and leaves it active, so its anchored position is what shows whether it
// is in view.
Vector2 Position(GuiControllerBase& controller) {
    return ui::RectTransform::Of(controller.transform())->anchoredPosition();
}

// Starts with the default templates. Tests that need other templates or a broken setup use
// MGuiContent, which leaves the build to them.
struct MGuiStack : GuiTest {
    MGuiStack() { Start(); }
};

TEST_F(MGuiStack, InitialisationBindsTheCanvasToShowUIAndAddsTheBackKeyListener) {
    EXPECT_EQ(gui->GuiManager.Value(), static_cast<IGuiManager*>(gui));
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener"}));
    auto* alpha = canvasObject->GetComponent<ui::CanvasGroup>();
    EXPECT_EQ(alpha->alpha(), 1.0f);
    // ShowUI works through the alpha of the whole canvas: it goes to 0 and back to 1 without any
    // GUI being opened or closed.
    config->showUI.SetValue(false);
    EXPECT_EQ(alpha->alpha(), 0.0f);
    config->showUI.SetValue(true);
    EXPECT_EQ(alpha->alpha(), 1.0f);
    EXPECT_EQ(gui->LastOpenedGui(), "");
    EXPECT_EQ(gui->OpenedGui(), nullptr);
}

TEST_F(MGuiStack, AScreenGoesBelowTheOldestPersistentGuiWithoutTopChanged) {
    FollowEvents();
    auto* lobby = gui->Show<LobbyScreen>(DisplayMode::Screen);
    EXPECT_EQ(TakeJournal(), (Lines{"top LobbyScreen", "added LobbyScreen"})) << "into an empty stack: on top";
    EXPECT_EQ(TakeLog(), Lines{"Log: " + Gray("Show GUI: LobbyScreen with mode Screen")})
        << "the class registered as Vornek.Corvale.Gui.LobbyScreen, from the template LobbyScreen";
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    gui->Show<CheatsPanel>(DisplayMode::Persistent);
    TakeJournal();
    TakeLog();

    auto* game = gui->Show<GameScreen>(DisplayMode::Screen);
    // The "top CheatsPanel" line belongs to the closing of LobbyScreen: a close reports the
    // current top even when it has not changed. The "added" line comes last, after the old screen
    // is gone.
    EXPECT_EQ(TakeJournal(), (Lines{"top CheatsPanel", "removed LobbyScreen", "added GameScreen"}))
        << "the old screen closes; the new one raises no TopChanged";
    EXPECT_EQ(TakeLog(), (Lines{"Log: " + Gray("Show GUI: GameScreen with mode Screen"),
                                "Log: " + Gray("Close GUI: LobbyScreen")}));
    EXPECT_EQ(Stack(), (Lines{"GameScreen:Screen", "TopPanel:Persistent", "CheatsPanel:Persistent"}));
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "GameScreen", "TopPanel", "CheatsPanel"}));
    EXPECT_EQ(NameOf(gui->GetStackLast()), "CheatsPanel");
    // LobbyScreen has no animation, so it is back under the pool and inactive as soon as Show
    // returns.
    EXPECT_EQ(lobby->transform().parent(), &guiPoolObject->transform());
    EXPECT_FALSE(lobby->sceneObject()->activeSelf());

    // The screen is placed filling the canvas, whatever the template's own rectangle.
    auto* rect = ui::RectTransform::Of(game->transform());
    EXPECT_EQ(rect->offsetMin(), Vector2::zero());
    EXPECT_EQ(rect->offsetMax(), Vector2::zero());
    EXPECT_EQ(game->transform().localScale(), Vector3::one());
    EXPECT_EQ(gui->GetCurrentMaxSortingOrder(), 0) << "screens have no own layers";
    EXPECT_FALSE(gui->HasOpenWindows());
    EXPECT_FALSE(gui->ModalWindowOpened());
    EXPECT_EQ(top->GetDisplayMode(), DisplayMode::Persistent);

    TakeLog();
    // Closing a GUI that has already left the stack does not throw. The usual close line is still
    // written first and the warning follows it.
    gui->Close(lobby, true);
    EXPECT_EQ(TakeLog(), (Lines{"Log: " + Gray("Close GUI: LobbyScreen"),
                                "Warning: " + Gray("Cannot close screen Vornek.Corvale.Gui.LobbyScreen. It's not in "
                                                   "the GUI stack")}))
        << "the short class name, then the full one";
}

TEST_F(MGuiStack, DialogsInAddFrontHideEachOtherAndComeBackWhenTheUpperCloses) {
    gui->Show<GameScreen>(DisplayMode::Screen);
    auto* first = gui->Show<RateUsDialog>(DisplayMode::DialogAddFront);
    // Each dialog takes two sorting orders, the lower one for the blocker. The first dialog is at
    // 10 + 2 = 12 with the blocker at 11, the second at 14 with the blocker at 13.
    EXPECT_EQ(OrderOf(*first), kBaseOrder + 2);
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), kBaseOrder + 1);
    FollowEvents();
    auto* second = gui->Show<OtherDialog>(DisplayMode::DialogAddFront);
    EXPECT_EQ(TakeJournal(), (Lines{"hide RateUsDialog", "top OtherDialog", "added OtherDialog"}));
    // A hidden dialog keeps its place in the stack and among the canvas's children; its layer is
    // what gets disabled. That is how it can return without a new show.
    EXPECT_TRUE(first->IsHidden());
    EXPECT_FALSE(LayerEnabled(*first));
    EXPECT_EQ(OrderOf(*second), kBaseOrder + 4);
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), kBaseOrder + 3);
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "GameScreen", "RateUsDialog", "Modal", "OtherDialog"}));
    EXPECT_TRUE(gui->HasOpenWindows());
    EXPECT_EQ(gui->GetCurrentMaxSortingOrder(), 4);

    const int opens = first->opens;
    gui->Close(second, true);
    // The lower dialog is made visible before TopChanged names it, and the removal is reported
    // last. Listeners to TopChanged therefore find the new top already shown.
    EXPECT_EQ(TakeJournal(), (Lines{"unhide RateUsDialog", "top RateUsDialog", "removed OtherDialog"}));
    EXPECT_TRUE(LayerEnabled(*first));
    EXPECT_EQ(first->opens, opens + 1) << "its open animation is replayed";
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "GameScreen", "Modal", "RateUsDialog"}));
    // The second dialog's two orders are given up again, so the blocker drops from 13 to 11.
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), kBaseOrder + 1);

    gui->Close(first, true);
    EXPECT_EQ(TakeJournal(), (Lines{"top GameScreen", "removed RateUsDialog"}));
    EXPECT_EQ(Blocker(), nullptr) << "the blocker goes back to the pool with the last dialog";
    EXPECT_EQ(guiPool->freeCount("Modal"), 1u);
}

TEST_F(MGuiStack, DialogHideScreenMovesTheScreensOutOfViewUntilTheLastDialogCloses) {
    auto* game = gui->Show<GameScreen>(DisplayMode::Screen);
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    TakeJournal();
    auto* dialog = gui->Show<RateUsDialog>(DisplayMode::DialogHideScreen);
    // FollowEvents was not called, so the journal holds only the hide and unhide lines of the GUIs
    // themselves.
    EXPECT_EQ(TakeJournal(), (Lines{"hide GameScreen"}));
    // The screen is pushed 5000 units to the side. The persistent panel is not affected by this
    // mode.
    EXPECT_EQ(Position(*game), Vector2(5000, 0));
    EXPECT_FALSE(top->IsHidden());
    auto* other = gui->Show<OtherDialog>(DisplayMode::Dialog);
    const int opens = game->opens;
    // The dialog closed here is not the one that hid the screen. The screen waits for the last
    // dialog, whichever one that is, and it comes back only with the next close.
    gui->Close(other, false);
    EXPECT_TRUE(game->IsHidden()) << "a dialog is still shown";
    gui->Close(dialog, false);
    EXPECT_EQ(TakeJournal(), (Lines{"unhide GameScreen"}));
    EXPECT_EQ(Position(*game), Vector2(0, 0));
    EXPECT_EQ(game->opens, opens + 1);
    EXPECT_EQ(Blocker(), nullptr);
}

TEST_F(MGuiStack, DialogCloseOthersHidesThenClosesTheOtherDialogsAndDropsToTheBaseOrder) {
    gui->Show<RateUsDialog>(DisplayMode::Dialog);
    gui->Show<OtherDialog>(DisplayMode::Dialog);
    FollowEvents();
    // A RateUsDialog is already open, so the pool supplies a second copy. The new dialog joins the
    // stack first, and the two old ones are closed after it.
    auto* dialog = gui->Show<RateUsDialog>(DisplayMode::DialogCloseOthers);
    EXPECT_EQ(TakeJournal(),
              (Lines{"hide RateUsDialog", "hide OtherDialog", "top RateUsDialog",
                     // each closed dialog is shown again as it goes back to the pool
                     "unhide RateUsDialog", "top RateUsDialog", "removed RateUsDialog", "unhide OtherDialog",
                     "top RateUsDialog", "removed OtherDialog", "added RateUsDialog"}));
    EXPECT_EQ(Stack(), (Lines{"RateUsDialog:DialogCloseOthers"}));
    // Two numbers differ here on purpose. During setup the new dialog is the third, giving 3 * 2 =
    // 6, which SortingOrder() still reports. Once the others are gone its canvas is placed as a
    // lone dialog, at 10 + 2 = 12.
    EXPECT_EQ(OrderOf(*dialog), kBaseOrder + 2);
    EXPECT_EQ(dialog->SortingOrder(), 6) << "set up above the two dialogs it closed";
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), kBaseOrder + 1);
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "Modal", "RateUsDialog"}));
}

// Unlike DialogAddFront, this mode hides nothing: the lower dialog stays enabled, and the single
// blocker sits between the two at 10 + 3 = 13.
TEST_F(MGuiStack, DialogModeLeavesTheDialogsBelowVisibleWithTheBlockerBetween) {
    auto* lower = gui->Show<RateUsDialog>(DisplayMode::Dialog);
    auto* upper = gui->Show<OtherDialog>(DisplayMode::Dialog);
    EXPECT_FALSE(lower->IsHidden());
    EXPECT_TRUE(LayerEnabled(*lower));
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "RateUsDialog", "Modal", "OtherDialog"}));
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), kBaseOrder + 3);
    EXPECT_EQ(Blocker()->GetComponent<Modal>()->DialogController(), upper);
    gui->Close(upper, true);
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "Modal", "RateUsDialog"}));
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), kBaseOrder + 1);
    // Closing the upper dialog must also rebind the blocker, otherwise a tap on it would still be
    // meant for the closed one.
    EXPECT_EQ(Blocker()->GetComponent<Modal>()->DialogController(), lower);
}

TEST_F(MGuiStack, ClosingWaitsForTheAnimationAndASecondCloseOnlyWarns) {
    gui->Show<TopPanel>(DisplayMode::Persistent);
    auto* fading = gui->Show<FadeDialog>(DisplayMode::Dialog);
    // Gives the opening cross-fade time to finish, so that the close below starts from a fully
    // open dialog.
    host.Advance(0.5);
    FollowEvents();
    TakeLog();
    gui->Close(fading, true);
    // A close has two stages. The stack entry goes at once, so look-ups no longer find the dialog;
    // the events, the blocker's removal and the return to the pool wait for the animation.
    EXPECT_EQ(NameOf(gui->GetStackLast()), "TopPanel") << "removed from the stack at once";
    EXPECT_EQ(gui->TryGet<FadeDialog>(), nullptr);
    gui->Close(fading, true);
    // A null controller is refused before anything is logged, so this call adds no line to the log
    // below.
    EXPECT_THROW(gui->Close(nullptr, true), ArgumentMissingError);
    EXPECT_EQ(TakeLog(), (Lines{"Log: " + Gray("Close GUI: FadeDialog"), "Log: " + Gray("Close GUI: FadeDialog"),
                                "Warning: " + Gray("Cannot close screen FadeDialog. It's not in the GUI stack")}));
    host.StepFrames(2);
    EXPECT_EQ(TakeJournal(), Lines{}) << "events come after the close animation";
    EXPECT_NE(Blocker(), nullptr);
    host.Advance(0.5);
    // Each event comes once although Close was called twice; the second call did not queue another
    // completion.
    EXPECT_EQ(TakeJournal(), (Lines{"top TopPanel", "removed FadeDialog"}));
    EXPECT_EQ(Blocker(), nullptr);
    EXPECT_FALSE(fading->sceneObject()->activeSelf());
    EXPECT_EQ(fading->transform().parent(), &guiPoolObject->transform());
    EXPECT_EQ(TakeLog(), Lines{});
}

// A close normally waits for the animation to report its end. A destroyed or inactive object
// cannot play one, so the manager has to finish the close itself, or the events and the blocker
// would hang for ever.
TEST_F(MGuiStack, AGuiThatCannotPlayItsCloseAnimationClosesAtOnce) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> spoil;
    };
    const std::vector<Case> cases = {
        {"destroyed", [](SceneObject& o) { Object::DestroyImmediate(&o); }},
        {"deactivated", [](SceneObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one manager, so each begins by emptying the stack the previous case
        // left.
        gui->CloseAll();
        gui->Show<TopPanel>(DisplayMode::Persistent);
        gui->Show<RateUsDialog>(DisplayMode::DialogAddFront);
        auto* fading = gui->Show<FadeDialog>(DisplayMode::DialogAddFront);
        host.Advance(0.5);
        c.spoil(*fading->sceneObject());
        FollowEvents();
        TakeJournal();
        TakeLog();
        gui->Close(fading, true);
        // No frame passes between Close and this check: the dialog below is shown again and the
        // events are raised inside the call.
        EXPECT_EQ(TakeJournal(), (Lines{"unhide RateUsDialog", "top RateUsDialog", "removed FadeDialog"}));
        EXPECT_EQ(TakeLog(), Lines{"Log: " + Gray("Close GUI: FadeDialog")});
        EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "TopPanel", "Modal", "RateUsDialog"}));
        // The next round calls FollowEvents again; with the old subscriptions still in place each
        // event would be journalled twice.
        gui->TopChanged.Clear();
        gui->OnGuiStackChanged.Clear();
    }
}

TEST_F(MGuiStack, GuisDestroyedInTheStackTakeNoPartInPlacing) {
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    gui->Show<CheatsPanel>(DisplayMode::Persistent);
    auto* lower = gui->Show<RateUsDialog>(DisplayMode::Dialog);
    // These objects are destroyed behind the manager's back, so their entries stay in the stack
    // while their objects are gone from the canvas.
    Object::DestroyImmediate(top->sceneObject().get());
    Object::DestroyImmediate(lower->sceneObject().get());
    TakeLog();

    gui->Show<GameScreen>(DisplayMode::Screen);
    // TopPanel is the oldest persistent entry but is dead, so the screen goes in front of
    // CheatsPanel, the oldest live one. The dead entries keep their places.
    EXPECT_EQ(Stack(),
              (Lines{"TopPanel:Persistent", "GameScreen:Screen", "CheatsPanel:Persistent", "RateUsDialog:Dialog"}))
        << "below the oldest live persistent GUI";
    // The blocker of the destroyed dialog is still there, and the next dialog takes it over.
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "GameScreen", "CheatsPanel", "Modal"}));

    auto* upper = gui->Show<OtherDialog>(DisplayMode::Dialog);
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "GameScreen", "CheatsPanel", "Modal", "OtherDialog"}));
    EXPECT_EQ(Blocker()->GetComponent<Modal>()->DialogController(), upper);
    EXPECT_EQ(Blocker()->GetComponent<ui::Canvas>()->sortingOrder(), OrderOf(*upper) - 1);
    EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{});
}

TEST_F(MGuiStack, BadArgumentsChangeNothing) {
    gui->Show<GameScreen>(DisplayMode::Screen);
    gui->Show<RateUsDialog>(DisplayMode::Dialog);
    // Values on both sides of the enum's range are tried, through the typed and the typeid form.
    // The mode is checked before a copy is taken or the stack is touched.
    EXPECT_THROW(gui->Show<TopPanel>(static_cast<DisplayMode>(9)), std::invalid_argument);
    EXPECT_THROW(gui->Show(typeid(TopPanel), static_cast<DisplayMode>(-1)), std::invalid_argument);
    EXPECT_THROW(gui->CloseAll(std::function<bool(GuiControllerBase&)>()), ArgumentMissingError);
    EXPECT_EQ(Stack(), (Lines{"GameScreen:Screen", "RateUsDialog:Dialog"}));
    EXPECT_NE(Blocker(), nullptr);
    // The three spawned copies are GameScreen, RateUsDialog and the blocker, so the refused calls
    // took nothing from the pool.
    EXPECT_EQ(guiPool->spawnedCount(), 3u);
}

TEST_F(MGuiStack, TheActionAnAnimatedCloseLeavesInOnCloseActsOnce) {
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    // The animated close stores its finishing action in OnClose. TopPanel has no animation and is
    // closed at once, but the action remains on the copy that the pool hands out again.
    gui->Close(top, true);
    ASSERT_EQ(gui->Show<TopPanel>(DisplayMode::Persistent), top);
    FollowEvents();
    TakeLog();
    top->CloseImmediate();  // closes without animation, then raises the OnClose left from the first close
    // One close means one pair of events, one log line and one free copy. If the leftover action
    // acted again, the GUI would be reported and given back twice.
    EXPECT_EQ(TakeJournal(), (Lines{"top none", "removed TopPanel"}));
    EXPECT_EQ(TakeLog(), Lines{"Log: " + Gray("Close GUI: TopPanel")});
    EXPECT_EQ(guiPool->freeCount("TopPanel"), 1u);
}

// The cases leave an empty stack, the screen alone, and the screen with the persistent panel.
// FadeDialog is included so that one of the closed GUIs still has an animation to play.
TEST_F(MGuiStack, CloseAllFormsRaiseNoEventsAndRemoveTheBlocker) {
    struct Case {
        const char* name;
        std::function<void(MGui&)> close;
        Lines stack;
    };
    const std::vector<Case> cases = {
        {"all", [](MGui& m) { m.CloseAll(); }, {}},
        {"by predicate",
         [](MGui& m) { m.CloseAll([](GuiControllerBase& c) { return c.GetDisplayMode() != DisplayMode::Screen; }); },
         {"GameScreen:Screen"}},
        {"the dialogs",
         [](MGui& m) { m.CloseAll([](GuiControllerBase& c) { return IsDialogMode(c.GetDisplayMode()); }); },
         {"GameScreen:Screen", "TopPanel:Persistent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui->CloseAll();
        gui->Show<GameScreen>(DisplayMode::Screen);
        gui->Show<TopPanel>(DisplayMode::Persistent);
        gui->Show<FadeDialog>(DisplayMode::Dialog);
        gui->Show<RateUsDialog>(DisplayMode::Dialog);
        host.Advance(0.5);
        FollowEvents();
        c.close(*gui);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(Blocker(), nullptr) << "also when dialogs remain";
        // Lets FadeDialog finish its animation, after which its events could still arrive and its
        // copy goes back to the pool.
        host.Advance(0.5);
        EXPECT_EQ(TakeJournal(), Lines{});
        // The count equals the stack size exactly, so the blocker has been returned too.
        EXPECT_EQ(guiPool->spawnedCount(), c.stack.size()) << "the closed GUIs are back in the pool";
        gui->TopChanged.Clear();
        gui->OnGuiStackChanged.Clear();
    }
}

// Unlike CloseAll, this form raises events: one "removed" for each closed GUI, in stack order, and
// then a single TopChanged at the end.
TEST_F(MGuiStack, CloseAllExceptKeepsTheExactClassesListed) {
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    gui->Show<CheatsPanel>(DisplayMode::Persistent);
    gui->Show<LobbyScreen>(DisplayMode::Screen);
    gui->Show<SpecialLobby>(DisplayMode::Persistent);
    gui->Show<FadeScreen>(DisplayMode::Persistent);
    gui->Show<RateUsDialog>(DisplayMode::Dialog);
    host.Advance(0.5);
    FollowEvents();
    // The classes are compared by exact type: SpecialLobby derives from LobbyScreen, yet listing
    // LobbyScreen does not keep it.
    gui->CloseAllExcept({typeid(TopPanel), typeid(CheatsPanel), typeid(LobbyScreen)});
    EXPECT_EQ(TakeJournal(),
              (Lines{"removed SpecialLobby", "removed FadeScreen", "removed RateUsDialog", "top CheatsPanel"}))
        << "a class derived from a listed one is closed; no hidden GUI is shown again";
    EXPECT_EQ(Stack(), (Lines{"LobbyScreen:Screen", "TopPanel:Persistent", "CheatsPanel:Persistent"}));
    EXPECT_EQ(Blocker(), nullptr);
    // Three kept GUIs and FadeScreen make four. FadeScreen has already left the stack, but its
    // copy stays spawned until its animation ends.
    EXPECT_EQ(guiPool->spawnedCount(), 4u) << "the fading GUI still plays its close animation";
    host.Advance(0.5);
    EXPECT_EQ(guiPool->spawnedCount(), 3u);
    EXPECT_FALSE(top->AnimationDisabled());

    // Listing Modal keeps the blocker; the immediate form closes fading GUIs at once and marks
    // the kept ones too.
    auto* fade = gui->Show<FadeDialog>(DisplayMode::Dialog);
    host.Advance(0.5);
    // The blocker can be listed like a GUI class although it is not in the stack. No time passes
    // before the checks, so the fading dialog has to be inactive already.
    gui->ImmediatelyCloseAllExcept({typeid(TopPanel), typeid(Modal)});
    EXPECT_EQ(Stack(), (Lines{"TopPanel:Persistent"}));
    EXPECT_NE(Blocker(), nullptr);
    EXPECT_FALSE(fade->sceneObject()->activeSelf());
    EXPECT_TRUE(fade->AnimationDisabled());
    // The immediate form disables the animation of every GUI in the stack before it picks which to
    // close, so a kept GUI is marked as well. The ordinary form left this flag unset above.
    EXPECT_TRUE(top->AnimationDisabled());
}

TEST_F(MGuiStack, OpenedGuiKeepsTheTenNewestNamesNewestFirst) {
    const std::vector<std::function<void()>> shows = {
        [&] { gui->Show<TopPanel>(DisplayMode::Persistent); }, [&] { gui->Show<CheatsPanel>(DisplayMode::Persistent); },
        [&] { gui->Show<GameScreen>(DisplayMode::Screen); },   [&] { gui->Show<LobbyScreen>(DisplayMode::Screen); },
        [&] { gui->Show<RateUsDialog>(DisplayMode::Dialog); }, [&] { gui->Show<OtherDialog>(DisplayMode::Dialog); },
    };
    // Twelve shows run through the six classes twice. Only ten names are kept, so the first two,
    // TopPanel and CheatsPanel from the first pass, drop out, and the list ends with the
    // GameScreen of show 2.
    for (int i = 0; i < 12; ++i) shows[i % shows.size()]();
    gui->Show(typeid(TopPanel), DisplayMode::Persistent);  // the plain form records nothing
    ASSERT_NE(gui->OpenedGui(), nullptr);
    EXPECT_EQ(*gui->OpenedGui(), (Lines{"OtherDialog", "RateUsDialog", "LobbyScreen", "GameScreen", "CheatsPanel",
                                        "TopPanel", "OtherDialog", "RateUsDialog", "LobbyScreen", "GameScreen"}));
    EXPECT_EQ(gui->LastOpenedGui(), "OtherDialog");
}

// The callback runs for a GUI that had to be created and not for one that is found.
TEST_F(MGuiStack, TryGetOrCreateReusesAShownGuiSilently) {
    int initCalls = 0;
    auto* top = gui->TryGetOrCreate<TopPanel>(DisplayMode::Persistent, [&](TopPanel&) { ++initCalls; });
    EXPECT_EQ(initCalls, 1);
    FollowEvents();
    TakeLog();
    EXPECT_EQ(gui->TryGetOrCreate<TopPanel>(DisplayMode::Persistent, [&](TopPanel&) { ++initCalls; }), top);
    // The mode asked for counts only when a GUI is created: the panel stays Persistent although
    // Screen is requested here.
    EXPECT_EQ(gui->TryGetOrCreate(typeid(TopPanel), DisplayMode::Screen, {}), top);
    EXPECT_EQ(initCalls, 1);
    EXPECT_EQ(TakeLog(), Lines{});
    EXPECT_EQ(TakeJournal(), Lines{});
    EXPECT_EQ(Stack(), (Lines{"TopPanel:Persistent"}));
}

TEST_F(MGuiStack, LookUps) {
    auto* lobby = gui->Show<LobbyScreen>(DisplayMode::Screen);
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    auto* special = gui->Show<SpecialLobby>(DisplayMode::Persistent);
    auto* rate = gui->Show<RateUsDialog>(DisplayMode::Dialog);
    auto* other = gui->Show<OtherDialog>(DisplayMode::Dialog);

    // SpecialLobby is a LobbyScreen too, so two GUIs match; the look-up goes from the bottom of
    // the stack and takes the first.
    EXPECT_EQ(gui->TryGet<LobbyScreen>(), lobby) << "the oldest that is a T";
    EXPECT_EQ(gui->TryGet<SpecialLobby>(), special);
    EXPECT_EQ(gui->TryGet<CheatsPanel>(), nullptr);
    EXPECT_EQ(gui->TryGet(typeid(LobbyScreen)), lobby);
    // The look-up by type also accepts bases and interfaces, so IRated finds the dialog although
    // the interface has no link to the GUI classes.
    EXPECT_EQ(gui->TryGet(typeid(IRated)), rate) << "an implemented interface";
    EXPECT_EQ(gui->TryGet(typeid(GuiController)), lobby);
    EXPECT_EQ(gui->GetAll<LobbyScreen>(), (std::vector<LobbyScreen*>{lobby, special}));
    EXPECT_EQ(gui->GetStackLast(), other);
    // GetStackLast searches from the top, so of the two persistent GUIs it gives the newer.
    EXPECT_EQ(gui->GetStackLast(DisplayMode::Persistent), special);
    EXPECT_EQ(gui->GetStackLast(DisplayMode::DialogAddFront), nullptr);
    EXPECT_EQ(gui->GetStack(DisplayMode::Persistent), (std::vector<GuiControllerBase*>{top, special}));
    EXPECT_TRUE(gui->ModalWindowOpened());
    // Two open dialogs at two orders each give 4. The value is relative and leaves out the
    // canvas's own 10.
    EXPECT_EQ(gui->GetCurrentMaxSortingOrder(), 4);

    // The waiting form looks at once and then once a frame until one is shown.
    std::vector<GuiControllerBase*> found;
    gui->TryGet<TopPanel>([&](TopPanel& t) { found.push_back(&t); }, false);
    // CheatsPanel is not shown yet. Of its two requests, with false and with true, just one goes
    // on waiting, which is why the later show adds a single entry.
    gui->TryGet<CheatsPanel>([&](CheatsPanel& c) { found.push_back(&c); }, false);
    gui->TryGet<TopPanel>([&](TopPanel& t) { found.push_back(&t); }, true);
    gui->TryGet<CheatsPanel>([&](CheatsPanel& c) { found.push_back(&c); }, true);
    EXPECT_EQ(found, (std::vector<GuiControllerBase*>{top, top})) << "a shown GUI is found by the first look";
    host.StepFrames(3);
    auto* cheats = gui->Show<CheatsPanel>(DisplayMode::Persistent);
    // Showing the GUI does not complete the wait by itself; the callback runs at the look in the
    // next frame.
    EXPECT_EQ(found.size(), 2u);
    host.Step();
    EXPECT_EQ(found, (std::vector<GuiControllerBase*>{top, top, cheats}));
    host.StepFrames(2);
    EXPECT_EQ(found.size(), 3u) << "the wait ends with the first find";

    // A destroyed GUI is no longer found by TryGet<T>.
    Object::DestroyImmediate(special->sceneObject().get());
    EXPECT_EQ(gui->TryGet<SpecialLobby>(), nullptr);
    EXPECT_EQ(gui->TryGet<LobbyScreen>(), lobby);

    // Close<T> closes every T.
    gui->Close<LobbyScreen>();
    // The entry of the destroyed SpecialLobby is gone as well: Close by class clears it from the
    // stack even though TryGet no longer finds it.
    EXPECT_EQ(Stack(),
              (Lines{"TopPanel:Persistent", "RateUsDialog:Dialog", "OtherDialog:Dialog", "CheatsPanel:Persistent"}));
    gui->CloseAllDialogs();
    EXPECT_EQ(Stack(), (Lines{"TopPanel:Persistent", "CheatsPanel:Persistent"}));
}

// Init belongs to the show and not to the creation of the copy. State set up there is therefore
// renewed each time the pool hands the same object out.
TEST_F(MGuiStack, InitRunsAtTheFirstAndEveryLaterShow) {
    auto* lobby = gui->Show<LobbyScreen>(DisplayMode::Screen);
    EXPECT_EQ(lobby->inits, 1);
    gui->Close(lobby, false);
    EXPECT_EQ(gui->Show<LobbyScreen>(DisplayMode::Screen), lobby) << "the pool hands the same copy out again";
    EXPECT_EQ(lobby->inits, 2);
    // The first copy is still on screen, so the pool has to make another, whose own count starts
    // at 1.
    auto* second = gui->Show<LobbyScreen>(DisplayMode::Persistent);
    EXPECT_NE(second, lobby);
    EXPECT_EQ(second->inits, 1);
}

// Has no constructor, so each test chooses its templates and calls Build itself.
struct MGuiContent : GuiTest {};

TEST_F(MGuiContent, InitAlsoRunsAtTheFirstShowOfAnInactiveTemplate) {
    auto templates = DefaultTemplates();
    // The default Hollow template lacks its component. It is replaced with an inactive one that
    // has it; leaving both in would give the pool two templates of one name.
    std::erase_if(templates, [](const Ref<Prefab>& t) { return t->name() == "Hollow"; });
    templates.push_back(GuiTemplate("Hollow", "Hollow", false));
    Build(templates);
    auto* hollow = gui->Show<Hollow>(DisplayMode::Screen);
    ASSERT_NE(hollow, nullptr);
    EXPECT_TRUE(hollow->sceneObject()->activeSelf());
    // Activating the copy and starting it must add up to one Init, not to none and not to two.
    EXPECT_EQ(hollow->inits, 1);
}

TEST_F(MGuiContent, AMissingTemplateFailsTheShowBeforeAnythingIsClosed) {
    Build(DefaultTemplates());
    auto* lobby = gui->Show<LobbyScreen>(DisplayMode::Screen);
    TakeLog();
    // A new screen normally closes the old one. The template is looked up first, so a failed show
    // leaves LobbyScreen in the stack and visible. The show line is logged before the failure.
    EXPECT_THROW(gui->Show<NoTemplate>(DisplayMode::Screen), GuiTemplateError);
    EXPECT_EQ(TakeLog(), (Lines{"Log: " + Gray("Show GUI: NoTemplate with mode Screen"),
                                "Error: No such gui in GuiPool: Vornek.Corvale.Gui.NoTemplate"}));
    EXPECT_EQ(gui->TryGet<LobbyScreen>(), lobby);
    EXPECT_FALSE(lobby->IsHidden());

    // A template without the class's component goes back to the pool and fails the show.
    EXPECT_THROW(gui->Show<Hollow>(DisplayMode::Persistent), GuiTemplateError);
    // The copy of Hollow was spawned before the missing component was noticed, so it has to be
    // given back: one spawned copy is LobbyScreen, and the free one is Hollow.
    EXPECT_EQ(guiPool->spawnedCount(), 1u);
    EXPECT_EQ(guiPool->freeCount("Hollow"), 1u);
    EXPECT_EQ(Stack(), (Lines{"LobbyScreen:Screen"}));
}

TEST_F(MGuiContent, WithoutAUsableModalTemplateADialogIsShownWithoutABlocker) {
    struct Case {
        const char* name;
        Ref<Prefab> modal;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"no template", {}, "Error: No such gui in GuiPool: Modal"},
        {"no Modal component", GuiTemplate("Modal", ""),
         "Error: " + Gray("The template Modal in GuiPool has no Modal component")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto templates = DefaultTemplates();
        // Relies on the blocker being the last of the default templates; a template added after it
        // there would be removed instead.
        templates.pop_back();
        if (c.modal) templates.push_back(c.modal);
        Build(templates);
        FollowEvents();
        TakeLog();
        TakeJournal();
        auto* dialog = gui->Show<RateUsDialog>(DisplayMode::Dialog);
        ASSERT_NE(dialog, nullptr);
        // A missing blocker is logged as an error but does not fail the show, in contrast to a
        // missing template of the GUI itself.
        EXPECT_EQ(TakeLog(), (Lines{"Log: " + Gray("Show GUI: RateUsDialog with mode Dialog"), c.line}));
        EXPECT_EQ(TakeJournal(), (Lines{"top RateUsDialog", "added RateUsDialog"}));
        EXPECT_EQ(Blocker(), nullptr);
        EXPECT_EQ(guiPool->spawnedCount(), 1u) << "a copy without the component is given back";
        gui->Close(dialog, false);
        EXPECT_EQ(Stack(), Lines{});
        // Build runs again for the next case in the same host, so the managers go first and then
        // the canvas and pools they were using.
        for (auto* o : {managers.get(), canvasObject.get(), guiPoolObject.get(), mainPoolObject.get()})
            Object::DestroyImmediate(o);
    }
}

TEST_F(MGuiContent, AGuiClosedWhileHiddenComesBackVisible) {
    Build(DefaultTemplates());
    auto* game = gui->Show<GameScreen>(DisplayMode::Screen);
    // This dialog moves the screen out of view, and the next one hides this dialog, so both kinds
    // of hiding are in force when everything is closed.
    auto* lower = gui->Show<RateUsDialog>(DisplayMode::DialogHideScreen);
    gui->Show<OtherDialog>(DisplayMode::DialogAddFront);
    ASSERT_TRUE(game->IsHidden());
    ASSERT_TRUE(lower->IsHidden());
    gui->CloseAll();
    // The pool returns the very same copies, so a position or a disabled layer left from the
    // hiding would show up here.
    EXPECT_EQ(gui->Show<GameScreen>(DisplayMode::Screen), game);
    EXPECT_FALSE(game->IsHidden());
    EXPECT_EQ(Position(*game), Vector2(0, 0));
    EXPECT_EQ(gui->Show<RateUsDialog>(DisplayMode::Dialog), lower);
    EXPECT_FALSE(lower->IsHidden());
    EXPECT_TRUE(LayerEnabled(*lower));
}

TEST_F(MGuiContent, KeptInPlaceWhenDontDestroyWhenClose) {
    Build(DefaultTemplates());
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    top->_dontDestroyWhenClose = true;
    gui->Close(top, false);
    EXPECT_FALSE(top->sceneObject()->activeSelf());
    EXPECT_EQ(top->transform().parent(), &Root());
    // The copy is inactive but stays under the canvas and counts as spawned, so the pool cannot
    // hand it out for the next show.
    EXPECT_TRUE(guiPool->IsSpawned(*top->sceneObject()));
    EXPECT_NE(gui->Show<TopPanel>(DisplayMode::Persistent), top) << "a show always takes a copy from the pool";
}

TEST_F(MGuiContent, BrokenReferencesEndTheInitialisation) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the table can be written without captures; Build
        // runs the chosen break after the objects exist and just before the managers start.
        std::function<void(GuiTest&)> breakIt;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"no configuration", [](GuiTest& t) { t.gui->_config = none; },
         "Exception: MGui: the configuration manager (_config) is not set."},
        {"a configuration that is no IGuiConfig",
         [](GuiTest& t) { t.gui->_config = t.managers->GetComponent<MPool>(); },
         "Exception: MGui: the configuration manager MPool does not implement IGuiConfig."},
        {"no static canvas", [](GuiTest& t) { t.gui->_staticCanvas = none; },
         "Exception: MGui: the static canvas (_staticCanvas) is not set."},
        {"a static canvas without its alpha group",
         [](GuiTest& t) { Object::DestroyImmediate(t.canvasObject->GetComponent<ui::CanvasGroup>()); },
         "Exception: MGui: the static canvas has no alpha group of its own."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(DefaultTemplates(), true, [&] { c.breakIt(*this); });
        EXPECT_EQ(TakeLog(), Lines{c.line});
        // A failed initialisation is logged as one exception, and the manager is neither
        // registered nor published through GuiManager. Show then throws instead of working with a
        // half-built setup.
        EXPECT_FALSE(Managers::Resolve<MGui>());
        EXPECT_EQ(gui->GuiManager.Value(), nullptr);
        EXPECT_THROW(gui->Show<TopPanel>(DisplayMode::Persistent), std::logic_error);
        // Drops whatever the refused Show may have logged, so that the next case compares its own
        // line alone.
        TakeLog();
        for (auto* o : {managers.get(), canvasObject.get(), guiPoolObject.get(), mainPoolObject.get()})
            Object::DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace guitests

/*
 * Takes single GUIs through setup, hiding, closing, fading, re-enabling and disposal, with a fake
 * manager that records each close request instead of carrying it out. Setup comes first where the
 * display mode matters, since it decides whether a GUI has its own drawing layer, and hiding and
 * the back key depend on that. Close and CloseImmediate go to the manager, while AnimateOpen and
 * AnimateClose play the animation and raise OnOpen and OnClose, at once or as the host steps
 * frames. The GUIs of one test share the fixture's two counters, so expected counts add up.
 */
#include "ui_kit/screens/GuiController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Disposable.h"
#include "tests/ui_kit/screens/GuiTestSupport.h"

using namespace platform;
using namespace uikit_testing;

namespace {

using GuiControllerTest = GuiTest;

TEST_F(GuiControllerTest, SetupGivesDialogsAnOwnLayerSortedAboveTheGuisShown) {
    const DisplayMode modes[] = {DisplayMode::Persistent,       DisplayMode::Screen,
                                 DisplayMode::DialogAddFront,   DisplayMode::DialogCloseOthers,
                                 DisplayMode::DialogHideScreen, DisplayMode::Dialog};
    // The expected orders follow from this 4: a dialog sorts two above it, at 6, and its layer
    // adds the static canvas's 10. Setup does not raise the manager's maximum, so each dialog in
    // the loop gets the same 6.
    manager->maxSortingOrder = 4;
    for (DisplayMode mode : modes) {
        TestGui* gui = MakeGui();
        gui->Setup(mode);
        EXPECT_EQ(gui->GetDisplayMode(), mode);
        ui::Canvas* layer = gui->GetComponent<ui::Canvas>();
        // Modes that are not dialogs draw in the static canvas itself, so they get no layer and
        // report order 0.
        if (!IsDialogMode(mode)) {
            EXPECT_EQ(layer, nullptr) << DisplayModeName(mode);
            EXPECT_EQ(gui->OwnCanvas(), nullptr);
            EXPECT_EQ(gui->SortingOrder(), 0);
            continue;
        }
        ASSERT_NE(layer, nullptr) << DisplayModeName(mode);
        EXPECT_EQ(gui->OwnCanvas(), layer);
        EXPECT_EQ(gui->SortingOrder(), 6);
        EXPECT_EQ(layer->sortingOrder(), 16);  // the static canvas's 10 + 6
        EXPECT_TRUE(layer->overrideSorting());
        EXPECT_EQ(layer->additionalShaderChannels(), 1 | 2 | 4);
        EXPECT_NE(gui->GetComponent<ui::GraphicRaycaster>(), nullptr);

        // Resetting puts the layer at 10 + 2, as if no other GUI were shown, but the order that
        // the GUI reports keeps the value from Setup.
        gui->ResetSortingOrder();
        EXPECT_EQ(layer->sortingOrder(), 12);
        EXPECT_EQ(gui->SortingOrder(), 6);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GuiControllerTest, ForceNoAutoSortingKeepsTheLayersOwnOrder) {
    TestGui* gui = MakeGui();
    // The layer has to exist before Setup, which creates one only when the object has none.
    auto* layer = gui->sceneObject()->AddComponent<ui::Canvas>();
    layer->SetSortingOrder(7);
    gui->forceNoAutoSorting = true;
    gui->Setup(DisplayMode::Dialog);
    EXPECT_EQ(gui->OwnCanvas(), layer);
    // The reported order is read from the layer, not worked out from the manager's maximum.
    EXPECT_EQ(gui->SortingOrder(), 7);
    EXPECT_EQ(layer->sortingOrder(), 7);
    EXPECT_FALSE(layer->overrideSorting());
    EXPECT_EQ(layer->additionalShaderChannels(), 0);  // an existing layer is used as it is
    EXPECT_NE(gui->GetComponent<ui::GraphicRaycaster>(), nullptr);
}

TEST_F(GuiControllerTest, WithoutAManagerSetupCloseAndCloseImmediateLogAndStop) {
    TestGui* gui = MakeGui(false);
    EXPECT_EQ(gui->GetMGui(), nullptr);
    gui->Setup(DisplayMode::Dialog);
    // The layer is created before the manager is needed, so a dialog without one still has a
    // canvas, only without an order of its own.
    EXPECT_FALSE(gui->OwnCanvas()->overrideSorting());
    EXPECT_NE(gui->GetComponent<ui::GraphicRaycaster>(), nullptr);  // unsorted, but it takes input
    gui->Close();
    gui->CloseImmediate();
    // Without a manager even CloseImmediate stops before OnClose, so listeners are not told of a
    // close that did not happen.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Tests.TestGui has no GUI manager, so its drawing layer cannot be sorted",
                                        "Tests.TestGui has no GUI manager, so it cannot close",
                                        "Tests.TestGui has no GUI manager, so it cannot close"}));
}

TEST_F(GuiControllerTest, WithoutAStaticCanvasDialogLayersAreNotSorted) {
    TestGui* gui = MakeGui();
    Object::DestroyImmediate(staticCanvas->sceneObject().get());  // the GUI goes with it
    // This GUI has no canvas above it and is given the manager by hand, so Setup gets past the
    // manager check and fails on the static canvas alone.
    auto object = MakeUiObject("Loose");
    auto* loose = object->AddComponent<TestGui>();
    loose->SetEnvironment(manager);
    loose->Setup(DisplayMode::Dialog);
    EXPECT_FALSE(loose->OwnCanvas()->overrideSorting());
    EXPECT_NE(loose->GetComponent<ui::GraphicRaycaster>(), nullptr);
    loose->ResetSortingOrder();
    (void)gui;
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "Tests.TestGui: there is no static canvas with a drawing layer, so its drawing layer cannot be sorted",
            "Tests.TestGui: there is no static canvas with a drawing layer, so its sorting order cannot be reset"}));
}

TEST_F(GuiControllerTest, ClosingGoesThroughTheManager) {
    TestGui* gui = MakeGui();
    EXPECT_EQ(gui->GetMGui(), manager);
    gui->Close();
    // Close only forwards the request, with animation; the fake manager leaves the GUI alive, so
    // the same one can be closed again below.
    ASSERT_EQ(manager->closes.size(), 1u);
    EXPECT_EQ(manager->closes[0].controller, gui);
    EXPECT_TRUE(manager->closes[0].animate);

    auto subscription = rx::Subscription::Create([] {});
    subscription.AddTo(gui->LifetimeDisposables());
    size_t closesWhenOnCloseRan = 0;
    // Records how many closes the manager had seen when OnClose ran: 2 means that the request came
    // first, while 1 would mean that the event came before it.
    gui->OnClose = [&] { closesWhenOnCloseRan = manager->closes.size(); };
    gui->CloseImmediate();
    // Closing at once also ends the subscriptions tied to the GUI's lifetime.
    EXPECT_TRUE(subscription.isDisposed());
    ASSERT_EQ(manager->closes.size(), 2u);
    EXPECT_FALSE(manager->closes[1].animate);
    EXPECT_EQ(closesWhenOnCloseRan, 2u);  // OnClose after the manager's close

    // A template's button reaches both by name on any GUI class.
    const TypeInfo* type = TypeRegistry::FindFor(*gui);
    // The lookup starts from the object's real class, TestGui, which registers GuiController as
    // its base; the two methods must be found through that base.
    ASSERT_NE(type, nullptr);
    for (const char* method : {"Close", "CloseImmediate"}) {
        ASSERT_NE(type->FindMethod(method), nullptr) << method;
        type->FindMethod(method)->call(*gui);
    }
    // Two direct calls and two by name make four, and each named call keeps its own animate flag.
    ASSERT_EQ(manager->closes.size(), 4u);
    EXPECT_TRUE(manager->closes[2].animate);
    EXPECT_FALSE(manager->closes[3].animate);
}

TEST_F(GuiControllerTest, TheBackKeyClosesDialogsAndPassesScreensOn) {
    const std::pair<DisplayMode, bool> cases[] = {{DisplayMode::Persistent, false},
                                                  {DisplayMode::Screen, false},
                                                  {DisplayMode::DialogAddFront, true},
                                                  {DisplayMode::DialogHideScreen, true},
                                                  {DisplayMode::Dialog, true}};
    for (auto [mode, taken] : cases) {
        // The manager is shared by all rounds, so its list is emptied to count only this mode's
        // closes.
        manager->closes.clear();
        TestGui* gui = MakeGui();
        gui->Setup(mode);
        // The return value says whether the key was used up. False lets it go on to another
        // handler, and then no close may be requested.
        EXPECT_EQ(gui->OnAndroidBackButton(), taken) << DisplayModeName(mode);
        EXPECT_EQ(manager->closes.size(), taken ? 1u : 0u) << DisplayModeName(mode);
    }
}

TEST_F(GuiControllerTest, HideMovesAScreenOutOfViewAndSwitchesADialogsLayer) {
    for (DisplayMode mode : {DisplayMode::Screen, DisplayMode::Dialog}) {
        TestGui* gui = MakeGui();
        gui->Setup(mode);
        std::vector<bool> raised;
        // The handler holds this round's vector by reference, so the GUI must not change its
        // hidden state once the round is over.
        gui->HiddenStateChanged.Add(
            Event<void(bool)>::Handler("Test", "Hidden", [&](bool hidden) { raised.push_back(hidden); }));
        auto* rect = gui->GetComponent<ui::RectTransform>();
        gui->Hide(true);
        EXPECT_TRUE(gui->IsHidden());
        if (mode == DisplayMode::Screen) {
            // A screen shares the static canvas and has no layer of its own to switch off, so it
            // is moved 5000 units to the side instead.
            EXPECT_EQ(rect->anchoredPosition(), Vector2(5000, 0));
        } else {
            // Switching off the layer hides a dialog without touching its position.
            EXPECT_FALSE(gui->OwnCanvas()->enabled());
            EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
        }
        gui->Hide(false);
        EXPECT_FALSE(gui->IsHidden());
        EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
        if (mode == DisplayMode::Dialog) {
            EXPECT_TRUE(gui->OwnCanvas()->enabled());
        }
        // One event for each change, carrying the new state.
        EXPECT_EQ(raised, (std::vector<bool>{true, false})) << DisplayModeName(mode);
    }
}

TEST_F(GuiControllerTest, ACrossFadeOpensInAQuarterSecondAndRaisesOnOpenAFrameLater) {
    const double dt = 1.0 / 64;  // a step of 4 / 64 alpha per frame, exact in binary
    TestGui* gui = MakeGui();
    gui->AnimateOpen();  // between frames: the wait of 0 s ends in the next frame
    EXPECT_EQ(Alpha(*gui), 0.0f);
    host.Step(dt);
    EXPECT_EQ(Alpha(*gui), 0.0625f);
    // 15 frames of 0.0625 make 0.9375. The steps are exact in binary, so the alphas can be
    // compared without a tolerance.
    host.StepFrames(14, dt);
    EXPECT_EQ(Alpha(*gui), 0.9375f);
    host.Step(dt);  // 16 frames: 0.25 s
    EXPECT_EQ(Alpha(*gui), 1.0f);
    // Full alpha alone is not the end of opening: the event waits for one more frame, and closing
    // behaves the same way.
    EXPECT_EQ(opened, 0);
    host.Step(dt);
    EXPECT_EQ(opened, 1);

    gui->AnimateClose();
    EXPECT_TRUE(gui->Closing());
    host.StepFrames(16, dt);
    EXPECT_EQ(Alpha(*gui), 0.0f);
    EXPECT_EQ(closed, 0);
    host.Step(dt);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuiControllerTest, ACrossFadeNeverOpensAtATimeScaleOfZero) {
    TestGui* gui = MakeGui();
    Time::SetTimeScale(0);
    gui->AnimateOpen();
    // The fade runs on scaled time, so each of these frames adds nothing: the alpha stays at the 0
    // that AnimateOpen set, and the end is not reached.
    host.StepFrames(60);
    EXPECT_EQ(Alpha(*gui), 0.0f);
    EXPECT_EQ(opened, 0);
}

TEST_F(GuiControllerTest, UnanimatedKindsAndDisabledAnimationsRaiseTheirEventsAtOnce) {
    TestGui* none = MakeGui();
    none->_animationType = GuiController::AnimationType::None;
    none->AnimateOpen();
    none->AnimateClose();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);

    TestGui* disabled = MakeGui();
    disabled->DisableAnimation();
    for (int showing = 0; showing < 2; ++showing) {
        disabled->AnimateOpen();
        disabled->AnimateClose();
        // The first GUI left both counters at 1, so the first showing brings them to 2 and the
        // second to 3.
        EXPECT_EQ(opened, 2 + showing);
        EXPECT_EQ(closed, 2 + showing);
        // Disposing and switching the object off and on must not turn the animations back on; only
        // DisableAnimation was called, once, before the loop.
        disabled->Dispose();
        disabled->sceneObject()->SetActive(false);  // back to the pool and shown again
        disabled->sceneObject()->SetActive(true);
    }
    EXPECT_TRUE(disabled->AnimationDisabled());
}

TEST_F(GuiControllerTest, InitRunsOnEveryEnableButTheFirstAndAnErrorEndsOnlyInit) {
    TestGui* gui = MakeGui();
    // Adding the component enables it for the first time, and that enable does not call Init.
    EXPECT_EQ(gui->inits, 0);
    gui->sceneObject()->SetActive(false);
    gui->sceneObject()->SetActive(true);
    EXPECT_EQ(gui->inits, 1);
    // Init counts before it throws, so the failed run still shows in inits. The exception ends in
    // the log and does not escape from SetActive, which leaves the GUI enabled.
    gui->throwInInit = true;
    gui->sceneObject()->SetActive(false);
    gui->sceneObject()->SetActive(true);
    EXPECT_EQ(gui->inits, 2);
    EXPECT_TRUE(gui->isActiveAndEnabled());
    EXPECT_TRUE(host.log().Contains("Init failed"));
    gui->throwInInit = false;
    // Switching the component itself off and on counts as an enable just as switching its object
    // does.
    gui->SetEnabled(false);
    gui->SetEnabled(true);
    EXPECT_EQ(gui->inits, 3);
}

TEST_F(GuiControllerTest, DisablingAndDisposingClearTheSubscriptionGroups) {
    TestGui* gui = MakeGui();
    auto lifetime = rx::Subscription::Create([] {});
    auto button = rx::Subscription::Create([] {});
    lifetime.AddTo(gui->LifetimeDisposables());
    button.AddTo(gui->ButtonBindings());
    // Disabling clears both groups, so neither lifetime nor button subscriptions carry over to the
    // next showing.
    gui->SetEnabled(false);
    EXPECT_TRUE(lifetime.isDisposed());
    EXPECT_TRUE(button.isDisposed());

    gui->SetEnabled(true);
    auto later = rx::Subscription::Create([] {});
    later.AddTo(gui->ButtonBindings());  // the groups stay usable
    EXPECT_FALSE(later.isDisposed());
    // Sets the closing flag first, so that its being false after Dispose shows a reset. Left set,
    // it would make a GUI shown again look as if it were still closing.
    gui->AnimateClose();
    EXPECT_TRUE(gui->Closing());
    gui->Dispose();
    EXPECT_TRUE(later.isDisposed());
    EXPECT_FALSE(gui->Closing());
}

}  // namespace

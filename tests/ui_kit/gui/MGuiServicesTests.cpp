// The GUI manager's services beside the stack: the modal blocker, the back key and the screen fades.
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/InputInjector.h"
#include "tests/ui_kit/gui/GuiFixture.h"
#include "ui_kit/gui/BackButtonListener.h"
#include "ui_kit/gui/Modal.h"
#include "ui_kit/toasts/ScreenMessage.h"

using namespace platform;

namespace guitests {
namespace {

// GuiTest, and with it the host, is constructed before the injector, and the constructor body then
// builds the canvas, pools and managers. Each test therefore begins with a running GUI manager and
// an empty stack.
struct MGuiServices : GuiTest {
    platform::testing::InputInjector inject;

    MGuiServices() { Start(); }
    // The time scale is global and one test sets it to 0; without the reset, later tests would
    // inherit stopped time.
    ~MGuiServices() override { Time::SetTimeScale(1); }

    // Down and up each get a frame of their own, so one call is one complete press, and the key is
    // up again before the next call.
    void PressBack() {
        inject.KeyDown(KeyCode::Escape);
        host.Step();
        inject.KeyUp(KeyCode::Escape);
        host.Step();
    }
    // The touch goes down and up at the same point, one frame apart, so that it counts as a click
    // on whatever lies at the centre.
    void TapScreenCentre() {
        const Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
        inject.TouchDown(1, centre);
        host.Step();
        inject.TouchUp(1, centre);
        host.Step();
    }
    BackButtonListener* Listener() const { return canvasObject->GetComponentInChildren<BackButtonListener>(); }
};

// IsModal is looked at when the tap arrives: the same open dialog ignores the first tap and closes
// on the second, after the flag is cleared.
TEST_F(MGuiServices, TappingTheBlockerClosesTheTopDialogUnlessItIsModal) {
    gui->Show<GameScreen>(DisplayMode::Screen);
    auto* lower = gui->Show<RateUsDialog>(DisplayMode::Dialog);
    auto* upper = gui->Show<OtherDialog>(DisplayMode::Dialog);
    FollowEvents();
    upper->IsModal = true;
    TapScreenCentre();
    EXPECT_EQ(TakeJournal(), Lines{});
    upper->IsModal = false;
    TapScreenCentre();
    EXPECT_EQ(TakeJournal(), (Lines{"top RateUsDialog", "removed OtherDialog"}));
    // The blocker outlives the upper dialog. It is bound again to the dialog below and moves
    // directly beneath it among the canvas's children.
    EXPECT_EQ(Blocker()->GetComponent<Modal>()->DialogController(), lower);
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "GameScreen", "Modal", "RateUsDialog"}));

    // The template binds the tap by name; a tap reaches the dialog behind the blocker too.
    const auto& calls = Blocker()->GetComponent<ui::Button>()->onClick().persistentCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].ToString(), "Modal.OnClicked");
    // Invoking the stored call runs the binding without any touch, and it closes the remaining
    // dialog just as a tap does.
    calls[0].Invoke();
    EXPECT_EQ(TakeJournal(), (Lines{"top GameScreen", "removed RateUsDialog"}));
    EXPECT_EQ(Blocker(), nullptr);

    // A blocker bound to no dialog does nothing.
    SceneObject::Create("Loose")->AddComponent<Modal>()->OnClicked();
}

TEST_F(MGuiServices, TheBackKeyGoesFromTheTopDownUntilAGuiTakesIt) {
    auto* game = gui->Show<GameScreen>(DisplayMode::Screen);
    auto* top = gui->Show<TopPanel>(DisplayMode::Persistent);
    TakeJournal();
    PressBack();
    // Both GUIs leave the press untaken, so the walk passes from the persistent panel to the
    // screen under it and ends in the manager's own fallback.
    EXPECT_EQ(TakeJournal(), (Lines{"back TopPanel", "back GameScreen", "nobody cares"}));

    gui->Show<RateUsDialog>(DisplayMode::Dialog);
    FollowEvents();
    TakeJournal();
    PressBack();
    EXPECT_EQ(TakeJournal(), (Lines{"back RateUsDialog", "top TopPanel", "removed RateUsDialog"}))
        << "the dialog closes itself; the GUIs below are not asked";

    // A GUI that closes another one below it: the closed one is not asked.
    top->onBack = [&] {
        // This changes the stack while the back key is still walking through it. The walk has to
        // notice that GameScreen is gone, or it would question a closed GUI. TopChanged is raised
        // although TopPanel stays on top.
        gui->Close(game, false);
        return false;
    };
    PressBack();
    EXPECT_EQ(TakeJournal(), (Lines{"back TopPanel", "top TopPanel", "removed GameScreen", "nobody cares"}));

    int seen = 0;
    const IGuiManager::BackButtonHandler counter("Test", "Count", [&] { ++seen; });
    gui->AddOnBackButton(counter);
    PressBack();
    // Removal is given the same handler as the addition. The press before it is counted and the
    // press after it is not, so the count ends at 1.
    gui->RemoveOnBackButton(counter);
    PressBack();
    EXPECT_EQ(seen, 1);
}

TEST_F(MGuiServices, DisablingTheBackKeyFollowsThePriorities) {
    struct Step {
        std::function<void(MGui&)> call;
        bool disabled;
    };
    // A call takes effect if its priority is at least that of the one in force: after true at 5,
    // false at 3 is ignored and false at 5 is accepted. A call without a priority gets through
    // even after 7, and the later true at 6 cannot undo it.
    const std::vector<Step> steps = {
        {[](MGui& m) { m.DisableBackButtonProcessing(true, 5); }, true},
        {[](MGui& m) { m.DisableBackButtonProcessing(false, 3); }, true},
        {[](MGui& m) { m.DisableBackButtonProcessing(false, 5); }, false},
        {[](MGui& m) { m.DisableBackButtonProcessing(true, 7); }, true},
        {[](MGui& m) { m.DisableBackButtonProcessing(false); }, false},
        {[](MGui& m) { m.DisableBackButtonProcessing(true, 6); }, false},
        {[](MGui& m) { m.DisableBackButtonProcessing(true); }, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i].call(*gui);
        EXPECT_EQ(Listener()->DisableProcessing, steps[i].disabled);
        TakeJournal();
        PressBack();
        // While disabled, a press does not reach the "nobody cares" fallback either, so the
        // journal stays empty.
        EXPECT_EQ(TakeJournal(), steps[i].disabled ? Lines{} : Lines{"nobody cares"});
    }
}

TEST_F(MGuiServices, AFadeOutStopsARunningFadeInWhereItStands) {
    gui->Show<TopPanel>(DisplayMode::Persistent);
    EXPECT_EQ(Children(), (Lines{"Fade", "BackButtonListener", "TopPanel"}));
    // With this set, the cover takes raycasts from the start of the fade-in and releases them by
    // the end of the fade-out.
    gui->IsFadeEffectBlocking.SetValue(true);
    TakeLog();
    Lines done;
    gui->FadeIn.Execute({1.0f, [&] { done.push_back("in"); }});
    EXPECT_EQ(Children(), (Lines{"BackButtonListener", "TopPanel", "Fade"})) << "the cover goes over every GUI";
    EXPECT_TRUE(fadeCover->blocksRaycasts());
    // The fade is stopped 0.3 s into its one second. With an out-quad ease the alpha would be 1 -
    // 0.7 * 0.7 = 0.51, well inside the loose bounds.
    host.Advance(0.3);
    const float reached = fadeCover->alpha();
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.8f);
    gui->FadeOut.Execute({0.5f, [&] { done.push_back("out"); }});
    host.Step();
    // The two bounds catch both wrong starting points: a fade-out beginning at full alpha would
    // still be above the reached value after one frame, and one beginning at 0 would be far below
    // it.
    EXPECT_LT(fadeCover->alpha(), reached);
    EXPECT_GT(fadeCover->alpha(), reached * 0.8f) << "from where the fade-in stood";
    host.Advance(0.6);
    EXPECT_EQ(fadeCover->alpha(), 0.0f);
    EXPECT_FALSE(fadeCover->blocksRaycasts());
    // The interrupted fade-in never reports completion, so code that waits for its callback gets
    // no call once a fade-out takes over.
    EXPECT_EQ(done, Lines{"out"});
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MGuiServices, FadesRunInRealTime) {
    // At time scale 0 scaled time stands still, so the fades below can progress only on unscaled
    // time.
    Time::SetTimeScale(0);
    Lines done;
    gui->FadeIn.Execute({0.0f, [&] { done.push_back("in"); }});
    // Even a fade of zero length does not act inside Execute; the alpha and the callback both come
    // with the next frame.
    EXPECT_EQ(fadeCover->alpha(), 0.0f);
    host.Step();
    EXPECT_EQ(fadeCover->alpha(), 1.0f);
    EXPECT_EQ(done, Lines{"in"});
    gui->FadeOut.Execute({0.5f, [&] { done.push_back("out"); }});
    host.Advance(0.25);
    // After 0.25 of 0.5 s, out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way, which leaves 1 -
    // 0.75 = 0.25 of the alpha.
    EXPECT_NEAR(fadeCover->alpha(), 0.25f, 0.01f) << "half way with the default ease (out-quad)";
    // The total is now 0.4 s, short of the 0.5 s duration; the next advance takes it to 0.55 s and
    // past the end.
    host.Advance(0.15);
    EXPECT_GT(fadeCover->alpha(), 0.0f);
    host.Advance(0.15);
    EXPECT_EQ(fadeCover->alpha(), 0.0f);
    EXPECT_EQ(done, (Lines{"in", "out"}));
}

// The toast GUI of the pool: a list, an inactive row template and a connection indicator; on the
// lowest quality level rows need no animator.
struct MGuiToasts : GuiTest {
    MGuiToasts() {
        QualitySettings::SetQualityLevel(0);
        std::string error;
        auto toasts = Prefab::Parse(R"({"objects": [
          {"id": 1, "name": "ScreenMessage", "components": [
            {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Platform.UI.CanvasGroup"},
            {"type": "ScreenMessage", "_animationType": "None",
             "m_CanvasGroup": {"ref": 1, "component": "Platform.UI.CanvasGroup"},
             "_messageElemTemplate": {"ref": 3}, "_layoutRoot": {"ref": 2, "component": "Platform.UI.RectTransform"},
             "_connectionElement": {"ref": 4, "component": "ConnectionElement"}}]},
          {"id": 2, "name": "List", "parent": 1, "components": [{"type": "Platform.UI.RectTransform"}]},
          {"id": 3, "name": "Row", "parent": 1, "active": false, "components": [
            {"type": "Platform.UI.RectTransform", "sizeDelta": [400, 60]}, {"type": "Platform.UI.Text"},
            {"type": "MessageElement", "_messageText": {"ref": 3, "component": "Platform.UI.Text"}}]},
          {"id": 4, "name": "Connection", "parent": 1, "active": false, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Text"},
            {"type": "ConnectionElement", "_label": {"ref": 4, "component": "Platform.UI.Text"},
             "_connectingIcon": {"ref": 5, "component": "ConnectingIcon"}}]},
          {"id": 5, "name": "Icon", "parent": 4, "components": [
            {"type": "Platform.UI.RectTransform"},
            {"type": "ConnectingIcon", "_radioIcon": {"ref": 6, "component": "Platform.UI.CanvasGroup"}}]},
          {"id": 6, "name": "Radio", "parent": 5, "components": [{"type": "Platform.UI.CanvasGroup"}]}]})",
                                    "ScreenMessage.prefab.json", error);
        // This is EXPECT rather than ASSERT because a fatal assertion returns from its function,
        // which GoogleTest does not support in a constructor.
        EXPECT_TRUE(toasts) << error;
        auto templates = DefaultTemplates();
        templates.push_back(toasts);
        Build(templates);
    }
    // The quality level is global like the time scale, so it is put back for the tests that
    // follow.
    ~MGuiToasts() override { QualitySettings::Reset(); }
};

TEST_F(MGuiToasts, TheToastOperationsShowTheToastGuiOnceAndForwardToIt) {
    ASSERT_TRUE(Managers::Resolve<MGui>());
    gui->Show<TopPanel>(DisplayMode::Persistent);
    TakeLog();
    gui->ShowMessage("hello");
    gui->ShowAlert("careful");
    gui->ShowWarning("later", 0);
    gui->ShowConnection(true, "connecting");
    // Four calls give a single show line: the first brings the toast GUI up in Persistent mode,
    // and the others find it already there.
    EXPECT_EQ(TakeLog(), Lines{"Log: <color=#adadad>Show GUI: ScreenMessage with mode Persistent</color>"});
    EXPECT_EQ(Stack(), (Lines{"TopPanel:Persistent", "ScreenMessage:Persistent"}));
    auto* toasts = gui->TryGet<ScreenMessage>();
    ASSERT_NE(toasts, nullptr);
    EXPECT_EQ(toasts->RetainCount(), 1);
    Transform* list = toasts->transform().Find("List");
    ASSERT_NE(list, nullptr);
    Lines rows;
    // The children are read in list order, so this checks the order of the rows as well as their
    // texts.
    for (Transform* row : list->children()) rows.push_back(row->ownerOrNull()->GetComponent<ui::Text>()->text());
    EXPECT_EQ(rows, (Lines{"hello", "careful", "later"}));
}

// The round flow closes every GUI but a few each round: a toast GUI shown again from the pool starts
// with an empty list, and its new rows go when their time is up.
TEST_F(MGuiToasts, AToastGuiClosedWithTheOthersComesBackWithoutItsOldRows) {
    ASSERT_TRUE(Managers::Resolve<MGui>());
    gui->ShowMessage("first");
    gui->ShowWarning("second", 0);
    host.Advance(1);
    // TopPanel is not shown here, so nothing matches the exception and the toast GUI is closed
    // together with its rows.
    gui->CloseAllExcept({typeid(TopPanel)});
    host.Step();
    EXPECT_EQ(gui->TryGet<ScreenMessage>(), nullptr);

    gui->ShowMessage("third");
    auto* toasts = gui->TryGet<ScreenMessage>();
    ASSERT_NE(toasts, nullptr);
    Transform* list = toasts->transform().Find("List");
    ASSERT_NE(list, nullptr);
    // The list is read anew at each call, because its rows are compared once before and once after
    // their time is up.
    auto rows = [list] {
        Lines texts;
        for (Transform* row : list->children()) texts.push_back(row->ownerOrNull()->GetComponent<ui::Text>()->text());
        return texts;
    };
    host.Step();
    EXPECT_EQ(rows(), Lines{"third"});
    host.Advance(3.1);
    EXPECT_EQ(rows(), Lines{});
}

// A separate fixture without a constructor that calls Start, since this test has to build the
// canvas without its cover.
struct MGuiNoCover : GuiTest {};

TEST_F(MGuiNoCover, AMissingFadeCoverSkipsTheFadeAndItsCallback) {
    Build(DefaultTemplates(), false);
    ASSERT_TRUE(Managers::Resolve<MGui>());
    TakeLog();
    int called = 0;
    gui->FadeIn.Execute({0.0f, [&] { ++called; }});
    gui->FadeOut.Execute({0.0f, [&] { ++called; }});
    // With zero duration both callbacks would have run within these frames if a cover existed, so
    // a count of 0 means they were dropped and not merely late.
    host.StepFrames(2);
    EXPECT_EQ(TakeLog(), (Lines{"Error: No fade canvas group attached", "Error: No fade canvas group attached"}));
    EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace guitests

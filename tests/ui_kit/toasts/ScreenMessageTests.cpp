/*
 * Runs the toast GUI against a hand-built object tree and a clock that the tests move themselves.
 * SetUp makes a new tree for each test. The tests then call the Show methods, step the host by a
 * number of frames and read the outcome from the list's children, their animator states, the alpha
 * of the GUI's canvas group and the error log. Rows appear in the same call that shows them, while
 * animations, slides, fades and removals need frames to pass, so the stepping between two checks
 * is part of what is tested.
 */
#include "ui_kit/toasts/ScreenMessage.h"

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/toasts/ConnectingIcon.h"
#include "ui_kit/toasts/ConnectionElement.h"
#include "ui_kit/toasts/MessageElement.h"

using namespace platform;
using namespace uikit_testing;

namespace {

// The template's text is given this colour in SetUp, so a row that is still red shows that its
// kind of message leaves the template's colour alone.
const Color kRed(1, 0, 0, 1);
const Color kWhite(1, 1, 1, 1);
const Color kYellow(1, 0.92156863f, 0.015686275f, 1);

// The toast GUI under a static canvas: a list at (0, 440), a row template 60 units tall whose
// animator goes Idle -> Shown on "show", Shown -> Hiding on "hide" (0.3 s) and to QuickHiding on
// "quick_hide" (0.1 s); both hiding clips end with the event "Kill". The connection indicator holds
// a radio icon and two waves.
struct ToastTest : UiKitTest {
    // A power of two, so frame times add up without rounding: 8 frames are exactly 0.125 s and 16
    // are 0.25 s. The exact comparisons of positions and alphas rely on this.
    static constexpr double kDt = 1.0 / 64;
    StaticCanvas* canvas = MakeStaticCanvas();
    ScreenMessage* toasts = nullptr;
    ui::RectTransform* list = nullptr;
    ConnectionElement* connection = nullptr;
    ConnectingIcon* icon = nullptr;
    Ref<SceneObject> rowTemplate;

    // Idle leads to QuickHiding too, so a row can be pushed out before its show trigger has taken
    // effect. Neither hiding state has a way out: the row leaves through the "Kill" event, which
    // sits just inside each clip (0.28 of 0.3 s, 0.08 of 0.1 s) so that playback passes it.
    static Ref<AnimatorController> RowController() {
        auto hide = ScaleClip("hide", 0.3f);
        hide->AddEvent({0.28f, "Kill", 0, 0, ""});
        auto quickHide = ScaleClip("quick_hide", 0.1f);
        quickHide->AddEvent({0.08f, "Kill", 0, 0, ""});
        return ControllerFromJson(R"({
            "parameters": [{"name": "show", "type": "Trigger"}, {"name": "hide", "type": "Trigger"},
                           {"name": "quick_hide", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "states": [
                {"name": "Idle", "clip": "idle", "loop": true, "transitions": [
                    {"to": "Shown", "conditions": [{"parameter": "show", "mode": "If"}]},
                    {"to": "QuickHiding", "conditions": [{"parameter": "quick_hide", "mode": "If"}]}]},
                {"name": "Shown", "clip": "show", "transitions": [
                    {"to": "Hiding", "conditions": [{"parameter": "hide", "mode": "If"}]},
                    {"to": "QuickHiding", "conditions": [{"parameter": "quick_hide", "mode": "If"}]}]},
                {"name": "Hiding", "clip": "hide"},
                {"name": "QuickHiding", "clip": "quick_hide"}]}]})",
                                  {{"idle", ScaleClip("idle", 1, true)},
                                   {"show", ScaleClip("show", 0.2f)},
                                   {"hide", hide},
                                   {"quick_hide", quickHide}});
    }

    void SetUp() override {
        // The template stays inactive and has no place under the list, so Rows() does not count
        // it. Text, animator and MessageElement share one object, which is why the helpers below
        // can find all three on a row.
        rowTemplate = MakeUiObject("Row");
        rowTemplate->SetActive(false);
        rowTemplate->GetComponent<ui::RectTransform>()->SetSizeDelta({400, 60});
        auto* text = rowTemplate->AddComponent<ui::Text>();
        text->SetColor(kRed);
        auto* animator = rowTemplate->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(RowController());
        auto* element = rowTemplate->AddComponent<MessageElement>();
        element->_messageText = text;
        element->_animator = animator;

        auto gui = MakeUiObject("Toasts", &canvas->transform());
        // This group sits above both the list and the connection indicator, so fading it fades the
        // message rows as well.
        auto* group = gui->AddComponent<ui::CanvasGroup>();
        auto listObject = MakeUiObject("List", &gui->transform());
        list = listObject->GetComponent<ui::RectTransform>();
        list->SetAnchoredPosition({0, 440});

        auto connectionObject = MakeUiObject("Connection", &gui->transform());
        connection = connectionObject->AddComponent<ConnectionElement>();
        connection->_label = connectionObject->AddComponent<ui::Text>();
        auto iconObject = MakeUiObject("Icon", &connectionObject->transform());
        icon = iconObject->AddComponent<ConnectingIcon>();
        icon->_radioIcon = MakeUiObject("Radio", &iconObject->transform())->AddComponent<ui::CanvasGroup>();
        for (const char* name : {"Wave1", "Wave2"})
            icon->_waveIcons.emplace_back(
                MakeUiObject(name, &iconObject->transform())->AddComponent<ui::CanvasGroup>());
        connection->_connectingIcon = icon;
        connectionObject->SetActive(false);

        toasts = gui->AddComponent<ScreenMessage>();
        toasts->m_CanvasGroup = group;
        toasts->_messageElemTemplate = rowTemplate;
        toasts->_layoutRoot = list;
        toasts->_connectionElement = connection;
    }

    // Children are in order of arrival, so index 0 is the oldest row. The index must be below
    // Rows(), as the owner is dereferenced unchecked, and indices shift down once a row is
    // destroyed.
    SceneObject& Row(int i) const { return *list->transform().GetChild(i).ownerOrNull(); }
    MessageElement& Element(int i) const { return *Row(i).GetComponent<MessageElement>(); }
    Color TextColor(int i) const { return Row(i).GetComponent<ui::Text>()->color(); }
    bool InState(int i, const char* state) const {
        return Row(i).GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Rows that are still playing their hide animation count as well.
    int Rows() const { return list->transform().childCount(); }
    float Alpha() const { return toasts->CanvasGroup()->alpha(); }
};

TEST_F(ToastTest, RowsTakeTheirColoursAndTheOldestStartHidingBeyondTheMaximum) {
    toasts->ShowAlert("alert");
    toasts->ShowMessage("message");
    toasts->ShowWarning("warning", 0);
    EXPECT_EQ(Row(0).GetComponent<ui::Text>()->text(), "alert");
    EXPECT_EQ(TextColor(0), kRed);  // the template's own colour
    EXPECT_EQ(TextColor(1), kWhite);
    EXPECT_EQ(TextColor(2), kYellow);
    toasts->ShowMessage("4");
    toasts->ShowMessage("5");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Element(i).IsHiding()) << i;
    // Five rows may stand at once, so the sixth pushes out row 0. IsHiding() turns true within the
    // call, but the animator needs a few frames to reach QuickHiding, and the row remains a child
    // until its event fires.
    toasts->ShowMessage("6");
    EXPECT_TRUE(Element(0).IsHiding());
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(Element(i).IsHiding()) << i;
    host.StepFrames(3);
    EXPECT_TRUE(InState(0, "QuickHiding"));
    EXPECT_TRUE(InState(5, "Shown"));
    host.Advance(0.2);  // the quick hide's event kills the row
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(Row(0).GetComponent<ui::Text>()->text(), "message");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ToastTest, ARowHidesAfterItsTimeInRealTimeAndItsHideAnimationRemovesIt) {
    toasts->ShowMessage("hello");
    Ref<SceneObject> row(&Row(0));
    // A row stands for 3 s: 2.9 s falls short of that and 2.9 + 0.125 = 3.025 s is past it. The
    // event at 0.28 s of the hide clip then falls within the last 0.4 s.
    host.Advance(2.9, kDt);
    EXPECT_TRUE(InState(0, "Shown"));
    host.Advance(0.125, kDt);
    EXPECT_TRUE(InState(0, "Hiding"));
    EXPECT_TRUE(row);
    host.Advance(0.4, kDt);
    EXPECT_TRUE(row == none);
}

TEST_F(ToastTest, AtQualityLevelZeroRowsAreNotAnimatedAndTheListDoesNotSlide) {
    QualitySettings::SetQualityLevel(0);
    // With scaled time stopped, what still happens here must run on real time.
    Time::SetTimeScale(0);
    for (int i = 0; i < 6; ++i) toasts->ShowMessage(std::to_string(i));
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 440));
    // Both rows are held by reference because the indices change when the first is destroyed; a
    // reference compares equal to none once its object is gone.
    Ref<SceneObject> first(&Row(0));
    Ref<SceneObject> last(&Row(5));
    host.Step();
    EXPECT_TRUE(first == none);  // pushed out: destroyed at once
    EXPECT_TRUE(last->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    host.Advance(2.9, kDt);
    EXPECT_TRUE(last);
    host.Advance(0.125, kDt);  // 3 s of real time, the time scale notwithstanding
    EXPECT_TRUE(last == none);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ToastTest, TheListJumpsDownARowAndSlidesBackInRealTime) {
    Time::SetTimeScale(0);
    toasts->ShowMessage("one");
    // The list drops by the height of the new row, 440 - 60 = 380, so the older rows seem to stay
    // in place at first. The slide back takes 16 frames (0.25 s) and is half way, at 410, after 8.
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 380));
    host.StepFrames(8, kDt);
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 410));
    host.StepFrames(8, kDt);
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 440));

    toasts->_slideUpDuration = 0;  // lands at once
    toasts->ShowMessage("two");
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 440));
    host.StepFrames(3, kDt);
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 440));
}

TEST_F(ToastTest, ADelayedWarningWaitsScaledTimeAndSurvivesAConnectionChange) {
    // Keeps the late row from timing out during the long advances below, so the row count changes
    // through the warnings alone.
    toasts->_showInfoDuration = 100;
    toasts->ShowWarning("late", 2);
    EXPECT_EQ(Rows(), 0);
    host.Advance(1, kDt);
    toasts->ShowConnection(true, "connecting");  // restarts the fade, which stops the GUI's routines
    // 1 + 0.9 = 1.9 s is still short of the delay of 2 s, and the next 0.125 s passes it. Had the
    // connection change restarted the wait, the row would not be there yet.
    host.Advance(0.9, kDt);
    EXPECT_EQ(Rows(), 0);
    host.Advance(0.125, kDt);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(TextColor(0), kYellow);

    toasts->ShowWarning("never", 1);
    Time::SetTimeScale(0);
    host.Advance(5, kDt);
    EXPECT_EQ(Rows(), 1);
    // Scaled time has to run again, or the check below would pass merely because the 1 s delay
    // never elapses.
    Time::SetTimeScale(1);
    toasts->Dispose();  // drops the pending warning and the rows
    host.Advance(2, kDt);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(list->anchoredPosition(), Vector2(0, 440));
}

TEST_F(ToastTest, AConnectionChangeStopsASlideWhereItStands) {
    toasts->ShowMessage("one");
    // 4 of the slide's 16 frames leave the list between 380 and 440. The 30 frames after the
    // connection change would be enough to finish the slide, so an unchanged position shows that
    // it is not resumed.
    host.StepFrames(4, kDt);
    const Vector2 stopped = list->anchoredPosition();
    EXPECT_LT(stopped.y, 440);
    toasts->ShowConnection(true, "connecting");
    host.StepFrames(30, kDt);
    EXPECT_EQ(list->anchoredPosition(), stopped);
}

TEST_F(ToastTest, TheIndicatorStaysWhileConnectionRequestsAreOpen) {
    toasts->ShowConnection(true, "first");
    toasts->ShowConnection(true, "second");
    EXPECT_TRUE(connection->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(icon->sceneObject()->activeInHierarchy());
    host.Advance(0.5, kDt);
    EXPECT_EQ(Alpha(), 1.0f);

    // Two starts and one end leave a count of 1, so the GUI fades out for 16 frames, changes the
    // label and comes back with the indicator still active.
    toasts->ShowConnection(false, "one left");
    EXPECT_EQ(toasts->RetainCount(), 1);
    host.StepFrames(16, kDt);
    EXPECT_EQ(Alpha(), 0.0f);
    host.Step(kDt);  // the close animation has ended: the indicator is updated and the alpha restored
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(connection->sceneObject()->activeInHierarchy());
    EXPECT_EQ(static_cast<ui::Text*>(connection->_label.get())->text(), "one left");

    toasts->ShowConnection(false, "none left");
    // 16 frames of fading plus the one that updates the indicator. The alpha returns to 1 although
    // the indicator is now hidden, since the message rows are under the same group.
    host.StepFrames(17, kDt);
    EXPECT_FALSE(connection->sceneObject()->activeInHierarchy());
    EXPECT_EQ(Alpha(), 1.0f);

    // More ends than starts: the count goes below 0 and the next start does not show the indicator.
    toasts->ShowConnection(false, "extra");
    host.StepFrames(17, kDt);
    toasts->ShowConnection(true, "again");
    EXPECT_EQ(toasts->RetainCount(), 0);
    EXPECT_FALSE(connection->sceneObject()->activeInHierarchy());
}

TEST_F(ToastTest, TheRadioFadesInAfterItsDelayAndTheWavesPulseInTurn) {
    // The radio is full at 0.5 + 0.5 = 1 s, and the waves count from there. A wave takes 0.25 s
    // each to fade in, stay and fade out, then is clear for the rest of its 1 s period. At t =
    // 2.125, wave 1 is at 1.125, which wraps to 0.125 and gives 0.125 / 0.25 = 0.5; wave 2 started
    // 0.5 s later, is at 0.625 and has faded half way out.
    icon->_radioDelay = 0.5f;
    icon->_radioFadeInTime = 0.5f;
    icon->_waveFadeTime = 0.25f;
    icon->_waveStayTime = 0.25f;
    icon->_waveFullPeriod = 1;
    icon->_waveDelays = {0, 0.5f};
    connection->Show(true, "connecting");
    auto alpha = [&](const Ref<Object>& group) { return static_cast<ui::CanvasGroup*>(group.get())->alpha(); };
    struct Sample {
        int frames;  // since Show, at 64 frames a second
        float radio, wave1, wave2;
    };
    const Sample samples[] = {
        {16, 0, 0, 0},         // t = 0.25: the radio waits
        {48, 0.5f, 0, 0},      // t = 0.75
        {72, 1, 0.5f, 0},      // t = 1.125: wave 1 fades in, wave 2 waits
        {88, 1, 1, 0},         // t = 1.375
        {112, 1, 0, 1},        // t = 1.75: wave 1 clear, wave 2 in full
        {136, 1, 0.5f, 0.5f},  // t = 2.125: wave 1 again (modulo the period), wave 2 fading out
    };
    int stepped = 0;
    for (const Sample& s : samples) {
        host.StepFrames(s.frames - stepped, kDt);
        // Samples count frames from Show, so each round steps just the difference, such as 48 - 16
        // = 32. They must therefore stay in ascending order.
        stepped = s.frames;
        EXPECT_FLOAT_EQ(alpha(icon->_radioIcon), s.radio) << s.frames;
        EXPECT_FLOAT_EQ(alpha(icon->_waveIcons[0]), s.wave1) << s.frames;
        EXPECT_FLOAT_EQ(alpha(icon->_waveIcons[1]), s.wave2) << s.frames;
    }

    // Hiding and showing again starts the clock anew: 72 frames give wave 1 the same 0.5 as in the
    // table. The mismatch is logged a single time over all those frames.
    connection->Show(false, "");
    icon->_waveDelays = {0};  // one delay for two waves
    connection->Show(true, "again");
    host.StepFrames(72, kDt);
    EXPECT_FLOAT_EQ(alpha(icon->_waveIcons[0]), 0.5f);
    EXPECT_FLOAT_EQ(alpha(icon->_waveIcons[1]), 0.0f);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Icon has 2 wave icons but 1 wave delays; the waves without one stay clear"});
}

TEST_F(ToastTest, MissingContentIsReportedAndNothingIsShown) {
    // Each call finds one thing missing, and the previous one is put back first, so each error can
    // be tied to its own cause. The failed ShowConnection leaves the count at 0, so it needs no
    // matching end.
    toasts->_messageElemTemplate = none;
    toasts->ShowMessage("a");
    toasts->_messageElemTemplate = rowTemplate;
    toasts->_layoutRoot = none;
    toasts->ShowMessage("b");
    toasts->_layoutRoot = list;
    auto bare = MakeUiObject("Bare");
    bare->SetActive(false);
    toasts->_messageElemTemplate = bare;
    toasts->ShowMessage("c");
    toasts->_connectionElement = none;
    toasts->ShowConnection(true, "d");
    host.Step();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(toasts->RetainCount(), 0);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Toasts has no message row template, so the message \"a\" is not shown",
                  "Toasts has no layout root, so the message \"b\" is not shown",
                  "The message row template of Toasts has no MessageElement, so the message \"c\" is not shown",
                  "Toasts has no connection element, so the connection state is not shown"}));
}

TEST_F(ToastTest, ARowWithoutItsAnimatorStillGoesAway) {
    // Clearing the template's field before the row is made leaves the clone without an animator as
    // well. No "Kill" event can come then, so the row has to be removed when its 3 s are over.
    rowTemplate->GetComponent<MessageElement>()->_animator = none;
    toasts->ShowMessage("plain");
    Ref<SceneObject> row(&Row(0));
    host.Advance(3.1, kDt);
    EXPECT_TRUE(row == none);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"The message row Row (Clone) has no animator; it goes away without animation"});
}

TEST_F(ToastTest, DestroyingTheToastGuiEndsItsPendingWork) {
    toasts->ShowWarning("late", 1);
    toasts->ShowMessage("now");
    // The raw pointers to the GUI and its parts are not valid after this, so the test looks at
    // nothing but the log. The 2 s that follow run past the warning's delay of 1 s, where a
    // leftover routine would act.
    Object::DestroyImmediate(toasts->sceneObject().get());
    host.Advance(2, kDt);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace

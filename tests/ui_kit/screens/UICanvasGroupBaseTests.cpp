/*
 * Checks a component that shows, hides and fades a UI panel through the alpha of its canvas group.
 * A fade advances only as the host steps frames, so the fade tests start one, step a known number
 * of frames and then read the group's alpha and a counter raised by the completion callback.
 * Starting a valid fade replaces the one that is running.
 */
#include "ui_kit/screens/UICanvasGroupBase.h"

#include <gtest/gtest.h>

#include "tests/ui_kit/UiKitTestSupport.h"

using namespace platform;
using namespace uikit_testing;

namespace {

struct UICanvasGroupBaseTest : UiKitTest {
    // A power of two, so speed times step has no rounding error: 4 / 64 is exactly 0.0625 and can
    // be compared with EXPECT_EQ.
    static constexpr double kDt = 1.0 / 64;
    UICanvasGroupBase* fader = [] {
        auto object = MakeUiObject("Panel");
        auto* group = object->AddComponent<ui::CanvasGroup>();
        auto* base = object->AddComponent<UICanvasGroupBase>();
        base->m_CanvasGroup = group;
        return base;
    }();
    ui::CanvasGroup& group() { return *fader->CanvasGroup(); }
};

TEST_F(UICanvasGroupBaseTest, VisibilityFollowsTheAlphaAndTheHideAlpha) {
    fader->m_HideAlpha = 0.2f;
    struct Case {
        bool value, affectRaycasts, hideCompletely;
        float alpha;
        bool blocks, visible;
    };
    // The rows share one group, so their order matters: the second turns raycasts off and the
    // third has to turn them on again. An alpha of 0.2 still counts as hidden because it equals
    // m_HideAlpha.
    const Case cases[] = {
        {false, false, false, 0.2f, true, false},
        {false, true, true, 0.0f, false, false},
        {true, true, false, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        fader->SetVisible(c.value, c.affectRaycasts, c.hideCompletely);
        EXPECT_FLOAT_EQ(group().alpha(), c.alpha);
        EXPECT_EQ(group().blocksRaycasts(), c.blocks);
        EXPECT_EQ(fader->Visible(), c.visible);
        EXPECT_FALSE(fader->InTransition());
    }
    // 0.5 lies between the hide alpha 0.2 and 1, which counts as a transition even with no fade
    // running.
    group().SetAlpha(0.5f);
    EXPECT_TRUE(fader->InTransition());
    fader->sceneObject()->SetActive(false);
    EXPECT_FALSE(fader->Visible());
    EXPECT_FALSE(fader->InTransition());
}

TEST_F(UICanvasGroupBaseTest, MoveTowardsAndLerpStepOnceAFrameAfterTheDelay) {
    group().SetAlpha(0);
    int finished = 0;
    fader->CrossFadeAlpha(1, 4, 0.1f, [&] { ++finished; });
    host.StepFrames(6, kDt);  // 0.09375 s: still waiting
    EXPECT_EQ(group().alpha(), 0.0f);
    // The seventh frame passes the delay (0.109375 s) and already takes the first step of 4 / 64.
    host.Step(kDt);
    EXPECT_EQ(group().alpha(), 0.0625f);

    fader->CrossFadeAlpha(0, 8, 0, UICanvasGroupBase::TransitionType::Lerp, [&] { ++finished; });
    host.Step(kDt);
    EXPECT_FLOAT_EQ(group().alpha(), 0.0625f * 0.875f);  // a + (0 - a) * 8 / 64
    // Scaling by 0.875 alone would leave about 0.00026 here, so an exact 0 shows that the Lerp
    // fade ends on its target once it is near.
    host.StepFrames(40, kDt);
    EXPECT_EQ(group().alpha(), 0.0f);
    EXPECT_EQ(finished, 1);  // the first fade was stopped before it completed
}

TEST_F(UICanvasGroupBaseTest, AFadeStopsEveryRoutineOfTheComponent) {
    bool delayed = false;
    fader->Call(0.05f, [&] { delayed = true; });
    fader->CrossFadeAlpha(0.5f, 100, 0, nullptr);
    host.StepFrames(10);
    EXPECT_FALSE(delayed);
    EXPECT_EQ(group().alpha(), 0.5f);
}

TEST_F(UICanvasGroupBaseTest, BadFadesAreReportedAndNeverLeaveTheCallerWaiting) {
    group().SetAlpha(1);
    int finished = 0;
    // An unknown transition type is refused: the running fade goes on.
    fader->CrossFadeAlpha(0, 4, 0, [&] { ++finished; });
    EXPECT_FALSE(
        fader->CrossFadeAlpha(0, 4, 0, static_cast<UICanvasGroupBase::TransitionType>(7), [&] { ++finished; }));
    // From 1 to 0 at 4 / 64 a frame takes 16 frames; the refused call does not run its callback,
    // so the count is 1.
    host.StepFrames(20, kDt);
    EXPECT_EQ(finished, 1);

    // A speed of 0 sets the target after the delay; a target beyond 1 is reached at 1.
    fader->CrossFadeAlpha(3, 0, 0, [&] { ++finished; });
    host.Step(kDt);
    EXPECT_EQ(group().alpha(), 1.0f);
    EXPECT_EQ(finished, 2);

    // Without an alpha group the fade has nothing to do and ends after the delay.
    fader->m_CanvasGroup = none;
    fader->CrossFadeAlpha(0, 4, 0, [&] { ++finished; });
    host.Step(kDt);
    EXPECT_EQ(finished, 3);
    fader->SetVisible(true, true, false);
    EXPECT_FALSE(fader->Visible());

    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Invalid transition type 7",
                            "Panel: a fade speed of 0 never reaches the target; the alpha is set at once",
                            "Panel has no canvas group set, so it cannot fade",
                            "Panel has no canvas group set, so it cannot change its visibility",
                        }));
}

}  // namespace

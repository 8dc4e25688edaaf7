// The tutorial hands: the fades on real time, the figure of eight on game time, the swing and a swing
// time of zero.
#include <gtest/gtest.h>

#include <cmath>

#include "app_template/screens/ArrowsTutorial.h"
#include "app_template/screens/InfinityTutorial.h"
#include "platform/core/Time.h"
#include "tests/app_template/screens/ScreensFixture.h"

using namespace platform;
using namespace screenstests;

namespace {

struct TutorialTest : ScreensTest {
    void SetUp() override { StartGame(); }

    // A hand (an alpha group with the tutorial) and its finger under the static canvas.
    template <class T>
    T* MakeHand() {
        Ref<SceneObject> hand = SceneObject::Create("Hand");
        hand->transform().SetParent(&staticCanvas->transform(), false);
        hand->AddComponent<ui::RectTransform>();
        auto* group = hand->AddComponent<ui::CanvasGroup>();
        Ref<SceneObject> finger = SceneObject::Create("Finger");
        finger->transform().SetParent(&hand->transform(), false);
        auto* tip = finger->AddComponent<ui::RectTransform>();
        // The object is switched off before the tutorial is added, so that enabling happens only
        // after the references below are set. The hand is returned inactive, and each test
        // activates it once its own fields are in place.
        hand->SetActive(false);
        T* tutorial = hand->AddComponent<T>();
        tutorial->_canvasGroup = group;
        tutorial->_fingerTransform = tip;
        return tutorial;
    }
    template <class T>
    static Vector3 Finger(const T& t) {
        return t._fingerTransform->transform().localPosition();
    }
};

TEST_F(TutorialTest, TheFigureOfEightStartsAtItsRightEndAndFollowsGameTime) {
    auto* hand = MakeHand<InfinityTutorial>();
    const float r = hand->_lemniscateRadius;
    EXPECT_EQ(hand->PointAt(0), Vector3(r * std::sqrt(2.0f), 0, 0));
    EXPECT_NEAR(hand->PointAt(static_cast<float>(M_PI) / 2).x, 0.0f, 1e-4f) << "the crossing in the middle";
    hand->sceneObject()->SetActive(true);
    host.Step();
    // The position depends on the game clock itself, not on the time since the hand was enabled,
    // so the expected point can be computed from the current time.
    EXPECT_EQ(Finger(*hand), hand->PointAt(Time::time() * hand->_speed));
    Time::SetTimeScale(0);
    host.Step();
    // Sampled one frame after the time scale drops to zero, so the half second that follows is
    // compared with a frame that was already paused.
    const Vector3 paused = Finger(*hand);
    host.Advance(0.5);
    EXPECT_EQ(Finger(*hand), paused) << "the motion stops with the game";
    Time::SetTimeScale(1);
}

TEST_F(TutorialTest, TheHandFadesOnRealTimeAndEnablingHidesItAgain) {
    auto* hand = MakeHand<InfinityTutorial>();
    hand->sceneObject()->SetActive(true);
    EXPECT_FLOAT_EQ(hand->_canvasGroup->alpha(), 0.0f) << "invisible until shown";
    int shown = 0;
    hand->onShowTutorial.Subscribe([&] { ++shown; });
    Time::SetTimeScale(0);
    hand->Show();
    // Half the alpha after 0.25 s means a fade of about 0.5 s; the further 0.3 s brings the total
    // to 0.55 s, just past its end.
    host.Advance(0.25);
    EXPECT_NEAR(hand->_canvasGroup->alpha(), 0.5f, 0.05f) << "linear";
    host.Advance(0.3);
    EXPECT_FLOAT_EQ(hand->_canvasGroup->alpha(), 1.0f) << "faded in while the game is paused";
    Time::SetTimeScale(1);
    EXPECT_EQ(shown, 1);
    hand->SetEnabled(false);
    hand->SetEnabled(true);
    // No frame runs between the enabling and this check, so the hand must drop from fully visible
    // to hidden inside SetEnabled.
    EXPECT_FLOAT_EQ(hand->_canvasGroup->alpha(), 0.0f);
    hand->Show();
    host.Advance(0.6);
    hand->Hide();
    host.Advance(0.6);
    EXPECT_FLOAT_EQ(hand->_canvasGroup->alpha(), 0.0f);
}

TEST_F(TutorialTest, TheSwingGoesRightLeftAndBackWithoutEndAndRestsWhenDisabled) {
    auto* hand = MakeHand<ArrowsTutorial>();
    hand->_distance = 100;
    hand->_speed = 1;
    hand->sceneObject()->SetActive(true);
    EXPECT_FLOAT_EQ(hand->_canvasGroup->alpha(), 1.0f) << "the swing does not hide the hand";
    struct Mark {
        double at;
        float x;
    };
    double now = 0;
    // The marks are absolute times, so each pass advances by the difference. One full swing takes
    // 2 s here. At 60 frames a second, 100 units in half a second is about 3.3 a frame, so the
    // tolerance of 4 allows roughly one frame of lag.
    for (const Mark& m : {Mark{0.5, 100}, Mark{1.0, 0}, Mark{1.5, -100}, Mark{2.0, 0}, Mark{2.5, 100}}) {
        host.Advance(m.at - now);
        now = m.at;
        EXPECT_NEAR(Finger(*hand).x, m.x, 4.0f) << m.at;
    }
    hand->sceneObject()->SetActive(false);
    EXPECT_EQ(Finger(*hand), Vector3::zero());
    hand->sceneObject()->SetActive(true);
    host.Advance(0.25);
    EXPECT_NEAR(Finger(*hand).x, 50.0f, 4.0f) << "restarted from the start";
}

TEST_F(TutorialTest, ASwingTimeOfZeroIsRefusedAndTheHandStaysStill) {
    auto* hand = MakeHand<ArrowsTutorial>();
    hand->_distance = 100;
    // The field is used as a duration: a larger value means a slower swing, and zero gives no
    // usable period.
    hand->_speed = 0;
    hand->sceneObject()->SetActive(true);
    host.Advance(0.5);
    EXPECT_EQ(Finger(*hand), Vector3::zero());
    // The whole list is compared, so the refusal must be logged once and not again on the frames
    // of that half second.
    EXPECT_EQ(TakeLogWith("[ArrowsTutorial]"),
              Lines{"Error: " + Gray("[ArrowsTutorial] Hand: the swing time 0 is not positive; the hand stays still")});
}

}  // namespace

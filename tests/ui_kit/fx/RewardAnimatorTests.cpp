/*
 * Checks bursts of reward icons frame by frame: icons pop in, rise, fly to a target, fade and are
 * put away in a pool for the next burst. MakeAnimator wires an animator to the shared panel and
 * lets its callbacks append a name and the current frame to events, while Run steps the host and
 * counts the frames, so a whole burst can be compared as one list. With the time settings left
 * alone, icon i of n waits i / n seconds and lands 1.4 s after that.
 */
#include "ui_kit/fx/RewardAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/assets/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;
using platform::testing::TestHost;
using platform::ui::RectTransform;

namespace {

using Events = std::vector<std::pair<std::string, int>>;

// A panel with the icons' parent (moved left by 50) and a counter at (100, 150): the counter
// lies at (150, 150) in the icons' space. Frames are 0.1 s, counted from 1 after the burst starts.
struct RewardAnimatorTest : ::testing::Test {
    bool registered = (RegisterUiKitTypes(), true);
    TestHost host;
    Ref<SceneObject> panel = [] {
        auto o = SceneObject::Create("Panel");
        o->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        return o;
    }();
    // Rect parents the new object to panel, so panel has to be declared above these two.
    RectTransform* icons = Rect("Icons", {-50, 0});
    RectTransform* counter = Rect("Counter", {100, 150});
    // A hidden template in the scene, as the editor usually has it.
    Ref<SceneObject> coin = [] {
        auto o = SceneObject::Create("Coin");
        o->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
        o->SetActive(false);
        return o;
    }();
    Events events;
    int frame = 0;

    RectTransform* Rect(const std::string& name, Vector2 anchored) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&panel->transform(), false);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(anchored);
        return rect;
    }
    // The object stays inactive while the fields are filled, so the component first becomes active
    // with its clock, template, parent and target in place. The handlers write into the fixture's
    // events, so several animators in one test share one list.
    RewardAnimator* MakeAnimator(bool ignoreTimeScale = false) {
        auto o = SceneObject::Create("Rewards");
        o->SetActive(false);
        auto* a = o->AddComponent<RewardAnimator>();
        a->ignoreTimeScale = ignoreTimeScale;
        a->rewardTemplate = coin;
        a->rewardParent = icons;
        a->target = counter;
        o->SetActive(true);
        a->OnMoveAnimationStarted.Subscribe([this] { events.emplace_back("moveStarted", frame); });
        a->OnComplete.Subscribe([this] { events.emplace_back("complete", frame); });
        a->OnTargetHit.Add({"Tests", "Hit", [this] { events.emplace_back("hit", frame); }});
        return a;
    }
    void Run(int frames, double delta = 0.1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so that whatever happens during a step is filed under that
            // step's number.
            ++frame;
            host.Step(delta);
        }
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.first == name; }));
    }
    static float Alpha(const RewardFX& fx) { return fx.canvasGroup->alpha(); }
};

// Icon i starts at frame i, has its full size at 3 + i, has risen at 6 + i and lands at 14 + i.
// Icon 9 thus lands at frame 23, and 30 frames cover the whole burst.
TEST_F(RewardAnimatorTest, ABurstOfTenFollowsTheTimelineOfItsSettings) {
    RewardAnimator* animator = MakeAnimator();
    animator->SpawnReward(10);
    const auto& pool = animator->pool();
    ASSERT_EQ(pool.size(), 10u);
    for (const auto& fx : pool) {
        EXPECT_TRUE(fx->isActive);
        EXPECT_EQ(fx->transform().parent(), &icons->transform());
        EXPECT_EQ(fx->transform().localScale(), Vector3::zero());
        EXPECT_EQ(Alpha(*fx), 1);
        EXPECT_FALSE(fx->canvasGroup->interactable());
        EXPECT_FALSE(fx->canvasGroup->blocksRaycasts());
    }

    // The icons may be scattered at random, so the height after the pop-in is recorded and the
    // rise is measured from there.
    std::vector<float> poppedY(10);
    Vector3 flightStart;
    for (int f = 1; f <= 30; ++f) {
        Run(1);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("icon " + std::to_string(i) + ", frame " + std::to_string(f));
            const RewardFX& fx = *pool[static_cast<size_t>(i)];
            const Transform& t = fx.transform();
            // From 1.8 for icon 0 down to 0.9 for icon 9.
            const float size = 1.8f - 0.1f * static_cast<float>(i);
            if (f == i && i > 0) {
                EXPECT_EQ(t.localScale(), Vector3::zero());  // its pop-in starts now
            }
            if (f == 3 + i) {
                // The pop-in leaves z at 0; only the flight ends with the same scale on all three
                // axes.
                EXPECT_EQ(t.localScale(), Vector3(size, size, 0));
                poppedY[static_cast<size_t>(i)] = t.localPosition().y;
            }
            if (f == 6 + i) {
                EXPECT_NEAR(t.localPosition().y, poppedY[static_cast<size_t>(i)] + 0.2f, 1e-4f);
                if (i == 0) flightStart = t.localPosition();
            }
            if (f == 10 && i == 0) {  // half way through the flight: in-cubic, the shrink on scaleEasing
                // Icon 0 flies from frame 6 to 14, so frame 10 is the middle. In-cubic gives 0.5
                // cubed = 0.125, an eighth of the way, while out-quad gives 0.75 and so a scale of
                // 1.8 - 1.3 * 0.75 = 0.825.
                const Vector3 expected =
                    flightStart + (Vector3(150, 150, 0) - flightStart) * EvaluateEase(Ease::InCubic, 0.5f);
                EXPECT_NEAR(t.localPosition().x, expected.x, 1e-3f);
                EXPECT_NEAR(t.localPosition().y, expected.y, 1e-3f);
                EXPECT_NEAR(t.localScale().x, 1.8f + (0.5f - 1.8f) * EvaluateEase(Ease::OutQuad, 0.5f), 1e-5f);
            }
            if (f == 13 + i) {
                EXPECT_TRUE(fx.isActive);
                EXPECT_EQ(Alpha(fx), 1);  // the fade starts now
            }
            if (f == 14 + i) {
                // The fade lasts one frame and ends together with the flight, so arrival, zero
                // alpha and the hit fall on the same frame.
                EXPECT_FALSE(fx.isActive);
                EXPECT_EQ(t.localPosition(), Vector3(150, 150, 0));
                EXPECT_EQ(t.localScale(), Vector3(0.5f, 0.5f, 0.5f));
                EXPECT_EQ(Alpha(fx), 0);
            }
        }
    }
    // The start of the movement and the end are reported once per burst, at 1.3 s and 2.4 s, but a
    // hit comes once per icon.
    Events expected{{"moveStarted", 13}};
    for (int f = 14; f <= 23; ++f) expected.emplace_back("hit", f);
    expected.emplace_back("complete", 24);
    EXPECT_EQ(events, expected);
    EXPECT_EQ(icons->transform().childCount(), 10);  // arrived icons stay, hidden
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(RewardAnimatorTest, TimersAndTweensRunOnTheClockChosenByIgnoreTimeScale) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        Events expected;
    };
    // Two icons wait 0 and 0.5 s and so land at frames 14 and 19. On the scaled clock at half
    // speed every time doubles: 13 becomes 26, 19 becomes 38 and 24 becomes 48. The unscaled clock
    // gives the same frames at any time scale, even at 0.
    const Case cases[] = {
        {false, 0.5f, {{"moveStarted", 26}, {"hit", 28}, {"hit", 38}, {"complete", 48}}},
        {true, 0.5f, {{"moveStarted", 13}, {"hit", 14}, {"hit", 19}, {"complete", 24}}},
        {true, 0.0f, {{"moveStarted", 13}, {"hit", 14}, {"hit", 19}, {"complete", 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ignoreTimeScale ? "unscaled" : "scaled") + " at " + std::to_string(c.timeScale));
        events.clear();
        frame = 0;
        RewardAnimator* animator = MakeAnimator(c.ignoreTimeScale);
        EXPECT_EQ(animator->scheduler(), c.ignoreTimeScale ? rx::TimerClock::Unscaled : rx::TimerClock::Scaled);
        Time::SetTimeScale(c.timeScale);
        animator->SpawnReward(2);
        // 50 frames outlast the slowest case, which completes at 48, so no earlier animator writes
        // into the list of the next case.
        Run(50);
        // The time scale is static state, so it is put back before the next case.
        Time::SetTimeScale(1);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(RewardAnimatorTest, IconsAreMadeOnlyForWhatIsInFlightAndReusedAfterwards) {
    RewardAnimator* animator = MakeAnimator();
    animator->rewardNumber = 3;
    // The form without arguments takes its count from rewardNumber.
    animator->SpawnReward();
    EXPECT_EQ(animator->pool().size(), 3u);
    // After 5 frames none of the three icons has landed, as the first does so at 14. No icon is
    // free, and the next burst has to make five more.
    Run(5);
    animator->SpawnReward(5);
    EXPECT_EQ(animator->pool().size(), 8u);
    EXPECT_EQ(icons->transform().childCount(), 8);
    Run(40);
    EXPECT_EQ(Count("hit"), 8);
    for (const auto& fx : animator->pool()) {
        EXPECT_FALSE(fx->isActive);
        EXPECT_EQ(Alpha(*fx), 0);
    }
    // All eight icons are put away by now, so this burst is served from the pool, whose size stays
    // at 8.
    animator->SpawnReward(8);
    EXPECT_EQ(animator->pool().size(), 8u);
    Run(40);
    EXPECT_EQ(Count("hit"), 16);
}

TEST_F(RewardAnimatorTest, ABurstOfNothingOnlyRunsItsTimers) {
    for (int n : {0, -2}) {
        SCOPED_TRACE(n);
        events.clear();
        frame = 0;
        RewardAnimator* animator = MakeAnimator();
        // A count of zero or less makes no icon, yet the timers fire at the same frames as for ten
        // icons, because they depend on the time settings and not on the count.
        animator->SpawnReward(n);
        EXPECT_TRUE(animator->pool().empty());
        Run(30);
        EXPECT_EQ(events, (Events{{"moveStarted", 13}, {"complete", 24}}));
    }
    EXPECT_EQ(icons->transform().childCount(), 0);
}

TEST_F(RewardAnimatorTest, DisablingMidBurstCancelsTheTimersButTheIconsStillLand) {
    RewardAnimator* animator = MakeAnimator();
    animator->SpawnReward(3);
    Run(10);
    // Frame 10 lies before both timers, 13 and 24, so neither moveStarted nor complete is
    // reported. The icons' tweens go on without the component being enabled.
    animator->SetEnabled(false);
    Run(30);
    // Each step of an icon starts on the frame after the one before ends (delays 0, 0.33 and 0.67 s).
    EXPECT_EQ(events, (Events{{"hit", 14}, {"hit", 18}, {"hit", 21}}));
}

TEST_F(RewardAnimatorTest, BothFormsScatterAroundTheirOriginAndFlyToTheirTarget) {
    RewardAnimator* animator = MakeAnimator();
    animator->spawnRadius = 10;
    Random::ScriptFloats({0.25f, 1.0f});  // a quarter turn at the rim: (0, 1)
    animator->SpawnReward(1, Vector2(5, 5));
    const RewardFX& first = *animator->pool()[0];
    // The Vector2 form works in anchored coordinates: origin (5, 5) plus radius 10 times (0, 1).
    EXPECT_EQ(first.uiRect->anchoredPosition(), Vector2(5, 15));
    Run(14);
    EXPECT_EQ(first.transform().localPosition(), Vector3(150, 150, 0));

    auto chest = SceneObject::Create("Chest");
    chest->transform().SetPosition({-40, 60, 0});
    animator->target = none;  // the second form flies to its own target
    animator->targetOffset = {1, 2, 0};
    Random::ScriptFloats({0.0f, 1.0f});  // no turn, at the rim: (1, 0)
    animator->SpawnReward(1, Vector3(20, 30, 0), chest->transform());
    EXPECT_EQ(animator->pool().size(), 1u);
    // The Vector3 form takes a world position: (20, 30) plus 10 times (1, 0). The pool still holds
    // a single icon, so first is that same icon in use again.
    EXPECT_EQ(first.transform().position(), Vector3(30, 30, 0));
    Run(14);
    // The chest at (-40, 60) plus the offset (1, 2) is (-39, 62) in world space. The icons' parent
    // lies at x = -50, so the local x is -39 + 50 = 11.
    EXPECT_EQ(first.transform().localPosition(), Vector3(11, 62, 0));
    EXPECT_EQ(Count("hit"), 2);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(RewardAnimatorTest, SizesStopAtZeroAndAFadeLongerThanTheFlightStartsWithIt) {
    RewardAnimator* animator = MakeAnimator();
    animator->startScale = 0.2f;
    // With no spread the icons all start at once and both timers come 10 frames earlier: 13
    // becomes 3 and 24 becomes 14.
    animator->spawnTime = 0;
    animator->fadeOutTime = 2;
    animator->SpawnReward(4);
    Run(3);
    // Each icon is 0.1 smaller than the one before; icon 3 would come to -0.1 and is held at 0.
    const float sizes[] = {0.2f, 0.1f, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Vector3 scale = animator->pool()[static_cast<size_t>(i)]->transform().localScale();
        EXPECT_NEAR(scale.x, sizes[i], 1e-6f) << i;
        EXPECT_GE(scale.x, 0) << i;
    }
    Run(4);
    // Fading on in-sine since the flight began, 0.1 s of 2 s ago.
    EXPECT_NEAR(Alpha(*animator->pool()[0]), 1 - EvaluateEase(Ease::InSine, 0.05f), 1e-5f);
    Run(7);
    // The timers run before the tweens of a frame.
    EXPECT_EQ(events,
              (Events{{"moveStarted", 3}, {"complete", 14}, {"hit", 14}, {"hit", 14}, {"hit", 14}, {"hit", 14}}));
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(RewardAnimatorTest, BadSettingsRefuseTheWholeBurstWithAClearLine) {
    const std::string start = "RewardAnimator 'Rewards': ";
    const std::string refused = "; the burst is not started";
    struct Case {
        const char* name;
        std::function<void(RewardAnimator&)> spoil;
        std::vector<std::string> errors;
    };
    // Each case spoils one valid animator and lists its whole error output. The second spoils two
    // times and expects two lines, so the check must go on after the first bad value. NaN needs
    // care there, since a plain "less than 0" test is false for it.
    const Case cases[] = {
        {"a negative delay",
         [](RewardAnimator& a) { a.spawnTime = -1; },
         {start + "spawnTime is -1, a time must be 0 or more" + refused}},
        {"negative and missing durations",
         [](RewardAnimator& a) {
             a.scaleTime = -0.25f;
             a.fadeOutTime = std::numeric_limits<float>::quiet_NaN();
         },
         {start + "scaleTime is -0.25, a time must be 0 or more" + refused,
          start + "fadeOutTime is NaN, a time must be 0 or more" + refused}},
        {"no parent", [](RewardAnimator& a) { a.rewardParent = none; }, {start + "rewardParent is not set" + refused}},
        {"no target", [](RewardAnimator& a) { a.target = none; }, {start + "the target is not set" + refused}},
        {"no template",
         [](RewardAnimator& a) { a.rewardTemplate = none; },
         {start + "rewardTemplate is not set to an object template" + refused}},
        {"a template that is no template",
         [](RewardAnimator& a) { a.rewardTemplate = New<Object>(); },
         {start + "rewardTemplate is not set to an object template" + refused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        host.log().Clear();
        RewardAnimator* animator = MakeAnimator();
        c.spoil(*animator);
        animator->SpawnReward(3);
        // Even a burst without icons reports its two timers within 30 frames, so an empty list
        // shows that nothing was started.
        Run(30);
        EXPECT_EQ(host.log().Texts(LogType::Error), c.errors);
        EXPECT_TRUE(animator->pool().empty());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(RewardAnimatorTest, IconsWithoutARectTransformAreLeftOutOfAnchoredBurstsOnly) {
    std::string error;
    Ref<Prefab> dot = Prefab::Parse(R"({"objects": [{"id": 1, "name": "Dot"}]})", "Dot.prefab.json", error);
    ASSERT_TRUE(dot) << error;
    RewardAnimator* animator = MakeAnimator();
    animator->rewardTemplate = dot;
    animator->SpawnReward(2);
    // This line is logged for each icon, while the line about placing comes once for the whole
    // burst of two.
    const std::string initLine = "RewardFX: the reward icon 'Dot (Clone)' needs a RectTransform";
    EXPECT_EQ(host.log().Texts(LogType::Error),
              (std::vector<std::string>{
                  initLine, initLine,
                  "RewardAnimator 'Rewards': a reward icon without a RectTransform cannot be placed; it is left out"}));
    Run(30);
    // Both icons are left out, so there are no hits, but the timers of the burst still run.
    EXPECT_EQ(events, (Events{{"moveStarted", 13}, {"complete", 24}}));

    events.clear();
    host.log().Clear();
    // The world form sets no anchored position and can use the same icons. The empty log below
    // shows that they come from the pool, since newly made ones would log the RectTransform line
    // again.
    animator->SpawnReward(2, Vector3(0, 0, 0), counter->transform());
    EXPECT_EQ(animator->pool().size(), 2u);
    Run(30);
    EXPECT_EQ(Count("hit"), 2);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(RewardAnimatorTest, AnIconWhoseTargetIsGoneIsPutAwayWithoutAHit) {
    RewardAnimator* animator = MakeAnimator();
    animator->SpawnReward(1);
    Run(3);
    // The icon has popped in by frame 3 and its flight would begin at frame 6, so the target goes
    // away in between.
    Object::Destroy(counter->sceneObject().get());
    Run(3);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"RewardAnimator 'Rewards': the target is gone; a reward icon is put away"});
    const RewardFX& fx = *animator->pool()[0];
    EXPECT_FALSE(fx.isActive);
    EXPECT_EQ(Alpha(fx), 0);
    Run(20);
    EXPECT_EQ(Count("hit"), 0);
}

TEST_F(RewardAnimatorTest, AThrowingHitHandlerIsLoggedAndTheIconIsPutAwayAllTheSame) {
    RewardAnimator* animator = MakeAnimator();
    // The exception must not leave the step: its text goes to the log, and hiding the icon must
    // not depend on the handlers returning normally.
    animator->OnTargetHit.Add({"Tests", "Throw", [] { throw std::runtime_error("counter is full"); }});
    animator->SpawnReward(1);
    Run(14);
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"counter is full"});
    EXPECT_FALSE(animator->pool()[0]->isActive);
    EXPECT_EQ(Alpha(*animator->pool()[0]), 0);
}

}  // namespace

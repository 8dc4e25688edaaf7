/*
 * Covers single tweens from creation to death: easing, delay, loops, time scale, callbacks,
 * targets, manual control and error handling. A test configures a tween through its chained
 * setters, steps the host, and then checks the animated value, the journal and the handle. Most
 * settings are fixed at the first advance, so configuration comes before the first step. A
 * finished tween is killed automatically unless SetAutoKill(false) was called, after which its
 * handle does nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Journal = std::vector<std::string>;

TEST_F(TweenTest, PlaysWithTheDefaultOutQuadAndWritesTheExactEnd) {
    Tween tween =
        Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f).OnComplete(Note("complete"));
    host.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 10.0f * (1.0f - 0.25f));  // OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
    EXPECT_TRUE(tween.IsPlaying());
    host.StepFrames(2, 0.25);
    // The end is compared exactly: the last write must be the end value itself, with no
    // interpolation error left.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(journal, Journal{"complete"});
    EXPECT_FALSE(tween.IsActive());
    // Further frames must not complete the tween a second time.
    host.StepFrames(3, 0.25);
    EXPECT_EQ(journal, Journal{"complete"});
}

TEST_F(TweenTest, StartIsReadAtCreationAndNothingIsWrittenDuringTheDelay) {
    value = 2;
    // The start value 2 is taken here, while the tween is being made; the change below must not
    // affect it.
    ValueTo(10, 1).SetDelay(0.5f);
    value = 5;  // changed after creation, during the delay
    host.StepFrames(1, 0.25);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(writes, 0);
    host.StepFrames(1, 0.25);  // the delay has run out: the tween starts from 2, not 5
    EXPECT_FLOAT_EQ(value, 2.0f);
    // One second has passed, half of it delay, so the tween is halfway from 2 to 10.
    host.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroUnscaledTimeGoesOn) {
    float unscaled = 0;
    Tween scaledTween = ValueTo(1, 1);
    Tween unscaledTween =
        Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Passing true moves the tween to unscaled time, which ignores Time::SetTimeScale.
    unscaledTween.SetUpdate(true);
    Tweens::DelayedCall(0.5f, Note("scaled call"));
    Tweens::DelayedCall(0.5f, Note("unscaled call"), true);
    Time::SetTimeScale(0);
    // Three frames of 0.25 s give 0.75 s of unscaled time and none of scaled time, so only the
    // unscaled call at 0.5 s is due.
    host.StepFrames(3, 0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    EXPECT_EQ(journal, Journal{"unscaled call"});
    Time::SetTimeScale(0.5f);
    // One second at scale 0.5 is 0.5 s of scaled time: halfway for the scaled tween and exactly
    // the due time of the scaled call. The unscaled tween has passed its 1 s and is gone.
    host.StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(unscaledTween.IsActive());
    EXPECT_EQ(journal, (Journal{"unscaled call", "scaled call"}));
    EXPECT_TRUE(scaledTween.IsPlaying());
}

// The two kinds are created alternately, so the expected journal separates the scaled pass from
// the unscaled one and still shows creation order within each.
TEST_F(TweenTest, ScaledTweensAdvanceBeforeUnscaledOnesEachInCreationOrder) {
    ValueTo(1, 1).SetUpdate(true).OnUpdate(Note("unscaled A"));
    ValueTo(1, 1).OnUpdate(Note("scaled B"));
    ValueTo(1, 1).SetUpdate(true).OnUpdate(Note("unscaled C"));
    ValueTo(1, 1).OnUpdate(Note("scaled D"));
    host.Step(0.25);
    EXPECT_EQ(journal, (Journal{"scaled B", "scaled D", "unscaled A", "unscaled C"}));
}

TEST_F(TweenTest, TheNewerTweenOfAPropertyWins) {
    ValueTo(10, 1);
    ValueTo(-10, 2);
    host.Step(0.25);
    // Both tweens write in this frame. The newer one writes last, at 0.25 of its 2 s, which leaves
    // -1.25.
    EXPECT_FLOAT_EQ(value, -10.0f * 0.125f);
    host.StepFrames(3, 0.25);  // the older one ends first; the newer one still writes after it
    EXPECT_FLOAT_EQ(value, -5.0f);
}

// Runs a function once inside the host's update step, so a test can create a tween before the
// tween step of the same frame.
class UpdateHook : public Behaviour {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        // The member is emptied before the call, so the function runs once and may set a new one
        // while it is running.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(TweenTest, ATweenCreatedDuringTheTweenStepFirstAdvancesOnTheNextFrame) {
    // Both handles are declared before the lambdas that assign to them by reference.
    Tween later;
    Tween early;
    ValueTo(1, 0.25f).OnComplete([&] { later = ValueTo(5, 1); });
    auto object = SceneObject::Create("hook");
    // A null callback is allowed and makes the delayed call a plain timer, used here to read
    // Elapsed.
    object->AddComponent<UpdateHook>()->onUpdate = [&] { early = Tweens::DelayedCall(1, nullptr); };
    host.Step(0.25);
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(later.Elapsed(), 0.0f);
    EXPECT_EQ(value, 1.0f);                   // the new tween has not written yet
    EXPECT_FLOAT_EQ(early.Elapsed(), 0.25f);  // made in the update step, before the tween step
    host.Step(0.25);
    EXPECT_FLOAT_EQ(later.Elapsed(), 0.25f);
    // The tween made in the completion took its start from the 1 just written, so a quarter of the
    // way to 5 is 2.
    EXPECT_FLOAT_EQ(value, 1.0f + 4.0f * 0.25f);
}

TEST_F(TweenTest, AZeroDurationTweenCompletesAtTheNextUpdate) {
    struct Case {
        float timeScale;
        double delta;
    };
    // A normal frame, a frame with time stopped, and a frame of no length. A zero duration must
    // complete in each, though never inside the creating call.
    for (const Case& c : std::vector<Case>{{1, 0.25}, {0, 0.25}, {1, 0}}) {
        SCOPED_TRACE(c.timeScale);
        value = 0;
        journal.clear();
        Time::SetTimeScale(c.timeScale);
        Tween tween = ValueTo(3, 0).OnComplete(Note("complete"));
        EXPECT_EQ(value, 0.0f);
        host.Step(c.delta);
        EXPECT_EQ(value, 3.0f);
        EXPECT_EQ(journal, Journal{"complete"});
        EXPECT_FALSE(tween.IsActive());
    }
    // All of its loops end in that update; a Yoyo of two loops ends where it began.
    value = 1;
    journal.clear();
    ValueTo(3, 0).SetLoops(2, LoopType::Yoyo).OnStepComplete(Note("step")).OnComplete(Note("complete"));
    host.Step(0.25);
    // The forward loop goes to 3 and the backward one returns to 1, so the final write is the
    // start value although both steps are reported.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (Journal{"step", "step", "complete"}));
}

TEST_F(TweenTest, EachLoopTypePlaysItsLoops) {
    struct Case {
        LoopType type;
        std::vector<float> quarterPoints;  // at 0.25, 1.25, 2.25 s
        float end;
    };
    // Restart repeats the same ramp and Yoyo runs the second loop backwards. Incremental starts
    // each loop where the last one ended, so three loops of +1 end at 3.
    const std::vector<Case> cases = {{LoopType::Restart, {0.25f, 0.25f, 0.25f}, 1.0f},
                                     {LoopType::Yoyo, {0.25f, 0.75f, 0.25f}, 1.0f},
                                     {LoopType::Incremental, {0.25f, 1.25f, 2.25f}, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        journal.clear();
        Tween tween = ValueTo(1, 1).SetLoops(3, c.type).OnStepComplete(Note("step")).OnComplete(Note("complete"));
        EXPECT_FLOAT_EQ(tween.Duration(), 3.0f);
        std::vector<float> seen;
        for (int loop = 0; loop < 3; ++loop) {
            host.Step(0.25);
            seen.push_back(value);
            // Elapsed(false) counts within the current loop, so it reads 0.25 in each round, while
            // Duration above includes the loops.
            EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.25f);
            host.StepFrames(3, 0.25);
        }
        // The vectors are compared without a tolerance, which works because the quarter steps are
        // exact in binary.
        EXPECT_EQ(seen, c.quarterPoints);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(journal, (Journal{"step", "step", "step", "complete"}));
    }
}

TEST_F(TweenTest, YoyoMirrorsTheEaseAndAnEvenCountEndsAtTheStart) {
    ValueTo(1, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    host.StepFrames(5, 0.25);
    EXPECT_FLOAT_EQ(value, 0.9375f);  // backwards at 0.25 s: OutQuad(0.75)
    host.StepFrames(3, 0.25);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheirLoop) {
    Tween tween = ValueTo(1, 1).SetLoops(-1).OnComplete(Note("complete"));
    // 41 quarters are 10.25 s, so the tween is 0.25 into its eleventh loop.
    host.StepFrames(41, 0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Duration(), Mathf::Infinity);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
    // There is no last loop to jump to, so Complete goes to the end of the current one, writes 1
    // and kills the tween.
    tween.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, Journal{"complete"});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, IntTweensRoundHalfAwayFromZero) {
    struct Case {
        int end;
        float position;
        int expected;
    };
    // Positions are fractions of a 1 s tween, and several rows land on a half: 10 * 0.25 = 2.5
    // gives 3 and -2.5 gives -3. INT_MAX must be reached without overflow, and half of it,
    // 1073741823.5, rounds up to 1073741824, which needs more precision than a float has.
    const std::vector<Case> cases = {
        {10, 0.25f, 3},           {-10, 0.25f, -3},           {2, 0.75f, 2}, {4, 0.125f, 1}, {-4, 0.125f, -1},
        {INT_MAX, 1.0f, INT_MAX}, {INT_MAX, 0.5f, 1073741824}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        int counter = 0;
        Tween tween =
            Tweens::To([&] { return counter; }, [&](int v) { counter = v; }, c.end, 1.0f).SetEase(Ease::Linear);
        // Goto to 1.0 reaches the end; without this the tween would be killed there instead of by
        // the explicit Kill.
        tween.SetAutoKill(false);
        // Goto writes the value at once, so the host is not stepped.
        tween.Goto(c.position);
        EXPECT_EQ(counter, c.expected);
        tween.Kill();
    }
}

TEST_F(TweenTest, ValueTypesInterpolate) {
    Vector3 v3(0, 0, 0);
    Quaternion q = Quaternion::identity();
    Color color(0, 0, 0, 1);
    // Floats near 1e9 are 64 apart, so a step of 0.75 survives only if the whole interpolation
    // runs in double.
    double precise = 1e9;
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(2, 4, -8), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Color v) { color = v; }, Color(1, 0.5f, 0, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return precise; }, [&](double v) { precise = v; }, 1e9 + 1.0, 1.0f).SetEase(Ease::Linear);
    Color tint(0.2f, 0.4f, 0.6f, 1);
    Tweens::ToAlpha([&] { return tint; }, [&](Color v) { tint = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    host.StepFrames(2, 0.25);
    tint.r = 0.9f;  // the alpha tween leaves red, green and blue as they are at each write
    host.Step(0.25);
    EXPECT_EQ(v3, Vector3(1.5f, 3, -6));
    // At 0.75 s the rotation is 0.75 * 90 = 67.5 degrees. The angle between nearly equal rotations
    // is sensitive to rounding, hence the wide tolerance.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 67.5f, 0)), 0.0f, 0.05f);
    EXPECT_EQ(color, Color(0.75f, 0.375f, 0, 0.25f));
    EXPECT_DOUBLE_EQ(precise, 1e9 + 0.75);
    // Red keeps the 0.9 set between frames, because the alpha tween reads the current colour at
    // each write and replaces just its alpha.
    EXPECT_EQ(tint, Color(0.9f, 0.4f, 0.6f, 0.25f));
}

TEST_F(TweenTest, FromRelativeAndSpeedBased) {
    value = 4;
    ValueTo(10, 1).From();  // from 10 to 4, and 10 is written at once
    EXPECT_EQ(value, 10.0f);
    host.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 7.0f);
    host.StepFrames(2, 0.25);
    EXPECT_EQ(value, 4.0f);

    // The end is an offset from the value at creation: 4 + 3 = 7.
    Tween relative = ValueTo(3, 1).SetRelative();
    host.StepFrames(4, 0.25);
    EXPECT_FALSE(relative.IsActive());
    EXPECT_EQ(value, 7.0f);

    // Combined with SetRelative, From starts at the offset value and runs back to where the
    // property was.
    ValueTo(-2, 1).SetRelative().From();  // from 7 - 2 to 7
    EXPECT_EQ(value, 5.0f);
    host.StepFrames(4, 0.25);
    EXPECT_EQ(value, 7.0f);

    // With SetSpeedBased the second argument is a speed. The value stands at 7, so the distance is
    // 10 and the duration 10 / 4 = 2.5 s.
    Tween bySpeed = ValueTo(17, 4).SetSpeedBased();  // 10 units at 4 units per second
    EXPECT_FLOAT_EQ(bySpeed.Duration(), 2.5f);
    host.StepFrames(5, 0.25);
    // Five quarters are 1.25 s, half of the duration, so the value is halfway from 7 to 17.
    EXPECT_FLOAT_EQ(value, 12.0f);
}

TEST_F(TweenTest, CallbacksRunInTheirOrder) {
    ValueTo(1, 0.5f)
        .SetDelay(0.25f)
        .SetLoops(2)
        .OnPlay(Note("play"))
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // This frame uses up the delay exactly, and the tween already starts and updates in it with no
    // time elapsed.
    host.Step(0.25);
    EXPECT_EQ(journal, (Journal{"play", "start", "update"}));
    journal.clear();
    host.StepFrames(4, 0.25);
    // Each loop lasts two frames. Within a frame the update comes first, then the step; the
    // completion follows the last step, and the kill comes at the very end.
    EXPECT_EQ(journal, (Journal{"update", "update", "step", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillWritesAndCompletesOnlyWhenAsked) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        value = 0;
        journal.clear();
        Tween tween = ValueTo(8, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
        host.Step(0.25);
        tween.Kill(complete);
        // A plain Kill leaves the value where the last frame put it, a quarter of the way to 8.
        // Kill(true) writes the end and completes first.
        EXPECT_EQ(value, complete ? 8.0f : 2.0f);
        EXPECT_EQ(journal, complete ? (Journal{"complete", "kill"}) : (Journal{"kill"}));
        EXPECT_FALSE(tween.IsActive());
        host.StepFrames(4, 0.25);
        EXPECT_EQ(value, complete ? 8.0f : 2.0f);
    }
}

TEST_F(TweenTest, KillByTargetCompletesInsideTheCallAndToleratesKillsFromCompletions) {
    auto target = SceneObject::Create("target");
    auto other = SceneObject::Create("other");
    float b = 0;
    // This tween has a different target and must survive all the kills below.
    Tween untouched = ValueTo(1, 1).SetTarget(other);
    Tween replacement;
    // The outer Kill reaches a first, and its completion calls Kill again on the same target. That
    // inner call counts both a and b, so the outer one finds b dead and counts just one.
    // Completions must therefore run without relying on the outer list staying alive.
    Tween a = ValueTo(5, 1).SetTarget(target).OnComplete([&] {
        journal.push_back("a complete");
        // From inside a's completion: finishes b, and kills a itself, which was about to end anyway.
        EXPECT_EQ(Tweens::Kill(target, true), 2);
        replacement = Tweens::DelayedCall(1, nullptr).SetTarget(target);
    });
    Tween tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 7.0f, 1.0f)
                   .SetTarget(target)
                   .OnComplete(Note("b complete"));
    host.Step(0.25);
    EXPECT_EQ(Tweens::Kill(target, true), 1);  // b was killed by a's completion, not by this call
    EXPECT_EQ(journal, (Journal{"a complete", "b complete"}));
    EXPECT_EQ(b, 7.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(replacement.IsActive());  // made during the kill: not one of the tweens it found
    EXPECT_TRUE(untouched.IsActive());
    // The replacement is the one tween left on this target, so the count is 1.
    EXPECT_EQ(Tweens::Kill(*target), 1);
    EXPECT_FALSE(replacement.IsActive());
}

TEST_F(TweenTest, KillByIdWithoutCompletionRunsNothing) {
    Tween tween = ValueTo(1, 1).SetTarget(TweenTargetId{42}).OnComplete(Note("complete"));
    host.Step(0.25);
    // An id that matches no tween is not an error; the call reports 0.
    EXPECT_EQ(Tweens::Kill(TweenTargetId{41}), 0);
    EXPECT_EQ(Tweens::Kill(TweenTargetId{42}), 1);
    // Without the completion flag the value stays where it was and nothing is journalled.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenSilently) {
    auto target = SceneObject::Create("target");
    Tween tween = ValueTo(1, 1).SetTarget(target).OnComplete(Note("complete")).OnKill(Note("kill"));
    host.Step(0.25);
    Object::Destroy(target.get());
    host.Step(0.25);  // still alive during this update; destroyed at its end
    // The write count is taken after the last frame in which the target still existed, so one
    // further write would show even if it left the value unchanged.
    const int before = writes;
    host.Step(0.25);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(writes, before);
    EXPECT_TRUE(journal.empty());

    // Completing a tween whose target is gone writes nothing either.
    auto second = SceneObject::Create("second");
    ValueTo(9, 1).SetTarget(second).OnComplete(Note("complete"));
    Object::DestroyImmediate(second.get());
    // The tween still exists and counts as killed, but completing it must not write 9 or call
    // back, because its target is gone.
    EXPECT_EQ(Tweens::Kill(second, true), 1);
    EXPECT_NE(value, 9.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, CallbacksMayControlTheirOwnAndLaterTweens) {
    // A completion that restarts its own tween wins over the automatic kill.
    int rounds = 0;
    // The lambda refers to self, so the handle is made first and the callback attached afterwards.
    Tween self = ValueTo(1, 0.5f);
    self.OnComplete([&] {
        if (++rounds < 3) self.Restart();
    });
    // An update callback that kills a tween further on in this update: it does not advance.
    float other = 0;
    // Declared before the killer, whose lambda captures it, and assigned after it, so that victim
    // is created later and advances later in the same pass.
    Tween victim;
    ValueTo(1, 0.5f).SetUpdate(true).OnUpdate([&] { victim.Kill(); });
    victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetUpdate(true);
    // 1.5 s is three rounds of 0.5 s: the first two completions restart the tween, and the third
    // lets the automatic kill go through.
    host.StepFrames(6, 0.25);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, PauseRestartRewindAndGoto) {
    // Auto-kill is off so that the handle survives reaching the end later in the test.
    Tween tween = ValueTo(4, 1).SetAutoKill(false).OnPlay(Note("play")).OnStart(Note("start"));
    host.Step(0.25);
    tween.Pause();
    host.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // OnPlay is reported again on resuming, OnStart is not.
    EXPECT_EQ(journal, (Journal{"play", "start", "play"}));

    journal.clear();
    tween.Goto(0.75f);  // no callbacks, stays paused
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(tween.IsPlaying());
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 3.0f);
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    // Restart plays again from the beginning and counts as a new start, so both callbacks are
    // reported a second time.
    tween.Restart();
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (Journal{"play", "start"}));

    tween.Goto(2.0f);  // past the end: completes, and without auto-kill stays
    EXPECT_EQ(value, 4.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();  // a completed tween does not play again; Restart does
    host.Step(0.25);
    EXPECT_EQ(value, 4.0f);
    tween.Restart();
    // Playing to the end leaves the tween alive here too, since auto-kill is still off.
    host.StepFrames(4, 0.25);
    EXPECT_EQ(value, 4.0f);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, RestartWithoutDelaySkipsIt) {
    Tween tween = ValueTo(1, 1).SetDelay(1).SetAutoKill(false);
    // Two seconds: one of delay and one of tweening.
    host.StepFrames(8, 0.25);
    EXPECT_EQ(value, 1.0f);
    // With false the tween moves in the very next frame. With true the delay is waited for again,
    // so the value goes back to the start and Elapsed stays 0.
    tween.Restart(false);
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Restart(true);
    host.Step(0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
}

TEST_F(TweenTest, ACurveEaseSpansItsKeys) {
    // Over 0..2 rising to 1 at the middle key and flat after it.
    ValueTo(10, 1).SetEase(AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 1}});
    // The 1 s duration is stretched over the curve's key range of 2, so 0.5 s samples the key at
    // 1, where the value is already 1. After it the curve is flat, with both tangents 0.
    host.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 10.0f);
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 10.0f);
    host.Step(0.25);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, FailingCallbacksAndSettersAreLoggedAndContained) {
    // The setter throws at its first write, which ends the tween without completing it.
    Tween failing = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f)
                        .OnComplete(Note("never"));
    // Here the exception comes from the completion, after the end value was written, so the value
    // stands and the tween is still killed.
    Tween fine = ValueTo(1, 0.25f).OnComplete([] { throw std::runtime_error("completion broke"); });
    host.StepFrames(2, 0.25);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_FALSE(fine.IsActive());
    EXPECT_EQ(value, 1.0f);
    // Both exceptions reach the log in creation order and neither escapes the host's step.
    EXPECT_EQ(host.log().Texts(LogType::Exception), (std::vector<std::string>{"setter broke", "completion broke"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ContractViolationsRaise) {
    // Returns a tween that has advanced by one frame, for the setters that are allowed only before
    // the start.
    auto started = [this] {
        Tween t = ValueTo(1, 1);
        host.Step(0.25);
        return t;
    };
    EXPECT_THROW(ValueTo(1, -1), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, Mathf::Infinity), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 1).SetLoops(0), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 1).SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 1).SetDelay(-0.5f), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 0).SetSpeedBased(), std::invalid_argument);
    EXPECT_THROW(ValueTo(1, 1).SetEase(AnimationCurve{}), std::invalid_argument);
    EXPECT_THROW(Tweens::DelayedCall(-1, nullptr), std::invalid_argument);
    // An empty getter is rejected at creation, since the start value is read there.
    EXPECT_THROW(Tweens::To(
                     std::function<float()>{}, [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    EXPECT_THROW(started().SetLoops(2), std::logic_error);
    EXPECT_THROW(started().SetDelay(1), std::logic_error);
    EXPECT_THROW(started().From(), std::logic_error);
    // A delayed call animates no value, so there is nothing for an offset to be relative to.
    EXPECT_THROW(Tweens::DelayedCall(1, nullptr).SetRelative(), std::logic_error);
    EXPECT_THROW(Tweens::NewSequence().SetEase(Ease::InQuad), std::logic_error);
    // EXPECT_THROW checks just the type; this pins the message, which names the method and the
    // reason.
    try {
        started().SetLoops(3);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tween.SetLoops: the tween has already started");
    }
}

TEST_F(TweenTest, DeadHandlesDoNothing) {
    Tween empty;
    // A default-constructed handle refers to no tween. The setters still chain, and the loop count
    // and delay that would raise on a live tween are ignored.
    empty.SetEase(Ease::InQuad).SetLoops(-5).SetDelay(-1).OnComplete(Note("never"));
    empty.Kill(true);
    empty.Restart();
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
    EXPECT_EQ(empty.Duration(), 0.0f);

    Tween finished = ValueTo(1, 0.25f);
    // The tween ends in this frame and is killed automatically, so the calls below go to a dead
    // handle and must not bring it back.
    host.Step(0.25);
    finished.Restart();
    finished.Goto(0.1f);
    finished.SetLoops(0);  // not even validated: the tween is gone
    host.Step(0.25);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(journal.empty());
}

// Uses TEST instead of the fixture because the host must be destroyed and replaced halfway
// through, and so registers the types itself.
TEST(TweenEngine, ShutdownDropsEveryTweenWithoutCallbacksAndOldHandlesStayDead) {
    RegisterTweenTypes();
    std::vector<std::string> journal;
    // The handle and the journal outlive the first host, so they can be examined after its
    // shutdown.
    Tween old;
    {
        TestHost host;
        old = Tweens::DelayedCall(10, [&] {
                  journal.push_back("call");
              }).OnComplete([&] {
                    journal.push_back("complete");
                }).OnKill([&] { journal.push_back("kill"); });
        host.Step(0.25);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(old.IsActive());
    // Creating a tween needs a running engine; asking for one between the two hosts raises.
    EXPECT_THROW(Tweens::DelayedCall(1, nullptr), std::logic_error);  // no engine
    TestHost next;
    Tween fresh = Tweens::DelayedCall(1, nullptr);
    EXPECT_FALSE(old.IsActive());
    // The old handle must not reach a tween of the new engine, even though that engine starts
    // afresh: killing through it leaves the new tween active.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace

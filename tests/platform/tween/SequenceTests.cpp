/*
 * Exercises sequences: how tweens, intervals and callbacks are laid on a timeline, and how that
 * timeline plays, loops, jumps, nests and dies. The tests build a Sequence, advance it with
 * host.Step or StepFrames, and then compare the animated floats and the journal of callback names.
 * The layout has to be finished before the first step, because a started sequence rejects further
 * items. Frame lengths are binary fractions, so the summed times land exactly on the boundaries
 * being tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Journal = std::vector<std::string>;

// The base fixture animates one float through ValueTo; Track serves the tests that need several
// independent values at once.
class SequenceTest : public TweenTest {
protected:
    // A linear tween of `v` from where it is to `end`.
    static Tween Track(float& v, float end, float duration) {
        // Both lambdas hold v by reference, so the float must outlive every step that can still
        // advance the tween.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, CallbacksRunAtTheirExactTimes) {
    float a = 0, b = 0;
    // -1 lies outside the tweened range and so marks a callback that has not run yet.
    float aAtHalf = -1, aAtOne = -1, bAtOne = -1;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Track(a, 1, 1))
        .InsertCallback(0.5f, [&] { aAtHalf = a; })
        .AppendCallback([&] {
            aAtOne = a;
            bAtOne = b;
        })
        .Append(Track(b, 1, 1));
    sequence.OnComplete(Note("complete"));
    host.StepFrames(2, 0.375);  // the frame crosses 0.5 on its way to 0.75
    // The callback must see the value at its own time, 0.5, and not the 0.75 where the frame ends.
    EXPECT_EQ(aAtHalf, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(aAtOne, -1.0f);
    // The frame runs from 0.75 to 1.125 and crosses the boundary at 1. The callback there sees a
    // finished and b untouched; the remaining 0.125 s then goes to b in the same frame.
    host.Step(0.375);
    EXPECT_EQ(aAtOne, 1.0f);
    EXPECT_EQ(bAtOne, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.125f);
    host.StepFrames(3, 0.375);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(journal, Journal{"complete"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedTweensStartFromWhereTheSequenceReachesThem) {
    // Shrink, then grow back: the second tween reads 5 when the sequence reaches it, not 0 at creation.
    Tweens::NewSequence().Append(ValueTo(5, 0.5f)).AppendCallback(Note("between")).Append(ValueTo(0, 0.5f));
    host.StepFrames(3, 0.25);
    // At 0.75 s the second tween is halfway from 5 back to 0. Had it kept the 0 from its creation,
    // the value would be 0 here.
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(journal, Journal{"between"});
    host.Step(0.25);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartWithNestedCallbacks) {
    value = 1;
    Sequence pulse = Tweens::NewSequence();
    pulse.Append(ValueTo(1.1f, 0.25f).OnComplete(Note("grown"))).Append(ValueTo(1, 0.75f));
    pulse.SetLoops(3).OnStepComplete(Note("loop")).OnComplete(Note("complete"));
    // One pass lasts 0.25 + 0.75 = 1 s, and Duration counts the three loops.
    EXPECT_FLOAT_EQ(pulse.Duration(), 3.0f);
    host.StepFrames(9, 0.125);  // 1.125 s: halfway up in the second loop
    EXPECT_FLOAT_EQ(value, 1.05f);
    host.StepFrames(15, 0.125);
    EXPECT_EQ(value, 1.0f);
    // The nested completion runs again in each loop, and the last loop reports its step before the
    // sequence completes.
    EXPECT_EQ(journal, (Journal{"grown", "loop", "grown", "loop", "grown", "loop", "complete"}));
}

TEST_F(SequenceTest, YoyoPlaysTheBackwardHalfWithoutCallbacks) {
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(ValueTo(1, 1)).InsertCallback(0.5f, Note("half"));
    sequence.SetLoops(2, LoopType::Yoyo);
    host.StepFrames(5, 0.25);
    // 1.25 s is 0.25 s into the backward loop, so the value has come down from 1 to 0.75. The loop
    // then passes 0.5 again without a second entry in the journal.
    EXPECT_FLOAT_EQ(value, 0.75f);
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    host.StepFrames(2, 0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(journal, Journal{"half"});
}

TEST_F(SequenceTest, JoinInsertPrependAndIntervalsLayTheTimelineOut) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence
        .Append(Track(a, 1, 1))   // 0
        .Join(Track(b, 1, 0.5f))  // 0, with a
        .AppendInterval(0.5f)     // to 1.5
        .Append(Track(c, 1, 1))   // 1.5
        .Insert(0.25f, Track(d, 1, 0.25f))
        .Prepend(Track(e, 1, 0.5f))  // everything else half a second later
        .PrependInterval(0.25f)      // and a quarter more: e 0.25, a and b 0.75, d 1, c 2.25
        .JoinCallback(Note("with e"))
        .AppendCallback(Note("end"));
    sequence.SetAutoKill(false);
    // c is the last item: it starts at 2.25 and lasts 1 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.25f);
    struct Case {
        float time;
        float a, b, c, d, e;
    };
    // The third time lies before the other two, so Goto must also undo: a to d return to 0 and e
    // goes back to half. At 1.0, a is 0.25 s into its 1 s and b 0.25 s into its 0.5 s, while d is
    // just starting.
    for (const Case& k :
         std::vector<Case>{{1.0f, 0.25f, 0.5f, 0, 0, 1}, {2.5f, 1, 1, 0.25f, 1, 1}, {0.5f, 0, 0, 0, 0, 0.5f}}) {
        SCOPED_TRACE(k.time);
        sequence.Goto(k.time);
        EXPECT_FLOAT_EQ(a, k.a);
        EXPECT_FLOAT_EQ(b, k.b);
        EXPECT_FLOAT_EQ(c, k.c);
        EXPECT_FLOAT_EQ(d, k.d);
        EXPECT_FLOAT_EQ(e, k.e);
    }
    EXPECT_TRUE(journal.empty());  // Goto runs no callbacks
    sequence.Restart();
    host.Step(0.25);
    // JoinCallback takes the start of e, which the prepended interval moved to 0.25, so one step
    // is enough to reach it.
    EXPECT_EQ(journal, Journal{"with e"});
    // Twelve more quarters bring the time to 3.25, the very end, where the appended callback sits.
    host.StepFrames(12, 0.25);
    EXPECT_EQ(journal, (Journal{"with e", "end"}));
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacksAndCompletionsInOrder) {
    float b = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(ValueTo(2, 1))
        .AppendCallback(Note("middle"))
        .Append(Track(b, 3, 1).OnComplete(Note("b complete")))
        .OnComplete(Note("complete"));
    host.Step(0.25);
    sequence.Complete();
    // Complete jumps from 0.25 s to the end but still passes through what lies between, in
    // timeline order, with the sequence's own completion last.
    EXPECT_EQ(journal, (Journal{"middle", "b complete", "complete"}));
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(b, 3.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ASequenceOwnsItsTweens) {
    Tween nested = ValueTo(1, 1);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(nested);
    // Once appended, the tween's play state and loops belong to the sequence, so direct control
    // through its old handle raises. The handle still reports its state while the sequence plays.
    EXPECT_THROW(nested.Pause(), std::logic_error);
    EXPECT_THROW(nested.Kill(), std::logic_error);
    EXPECT_THROW(nested.SetLoops(2), std::logic_error);
    nested.OnComplete(Note("nested complete"));  // callbacks and eases may still be set
    host.Step(0.25);
    EXPECT_TRUE(nested.IsPlaying());
    EXPECT_FLOAT_EQ(nested.Elapsed(), 0.25f);
    // No target was set on either the tween or the sequence, and id 0 does not match them.
    EXPECT_EQ(Tweens::Kill(TweenTargetId{0}), 0);
    sequence.Kill();
    EXPECT_FALSE(nested.IsActive());
    host.StepFrames(4, 0.25);
    // Killing the sequence kills the nested tween where it stands: the value stays at 0.25 and no
    // completion runs.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, SequencesNest) {
    float b = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(ValueTo(1, 0.5f)).AppendCallback(Note("inner")).Append(Track(b, 1, 0.5f));
    inner.SetLoops(2);
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    // The inner sequence lasts 2 * 1 s, after an interval of 0.5 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    host.StepFrames(7, 0.25);  // 1.75 s: the inner sequence is a quarter into its second loop
    EXPECT_FLOAT_EQ(value, 0.5f);
    // b reached 1 in the first inner loop; the restart has put it back to 0, and its own part of
    // the second loop has not begun.
    EXPECT_EQ(b, 0.0f);
    host.StepFrames(3, 0.25);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(journal, (Journal{"inner", "inner", "outer"}));
}

TEST_F(SequenceTest, ASequenceOfCallbacksOnlyRunsThemAtTheNextUpdate) {
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback(Note("1")).AppendCallback(Note("2")).SetLoops(2).OnComplete(Note("complete"));
    EXPECT_TRUE(journal.empty());
    // The sequence has no length, so even a frame of zero seconds plays both loops and completes
    // it. Nothing runs while it is being built.
    host.Step(0);
    EXPECT_EQ(journal, (Journal{"1", "2", "1", "2", "complete"}));
}

TEST_F(SequenceTest, AnEndlessSwingCanBePausedAndRestartedFromTheBeginning) {
    Sequence swing = Tweens::NewSequence();
    swing.Append(ValueTo(4, 0.5f)).Append(ValueTo(-4, 1)).Append(ValueTo(0, 0.5f)).SetLoops(-1);
    swing.Restart();
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 2.0f);
    host.StepFrames(3, 0.25);
    // At 1 s the second tween is halfway from 4 to -4, which is 0.
    EXPECT_FLOAT_EQ(value, 0.0f);
    swing.Pause();
    value = 0;
    host.StepFrames(2, 0.25);
    EXPECT_EQ(value, 0.0f);
    // Restart replays from the beginning of the timeline although the swing was paused in the
    // middle. One swing lasts 2 s, so 2.25 s is halfway up the first rise again.
    swing.Restart();
    host.StepFrames(9, 0.25);  // 2.25 s: a quarter into the second swing
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_TRUE(swing.IsPlaying());
}

TEST_F(SequenceTest, ADestroyedNestedTargetEndsTheWholeSequenceSilently) {
    auto object = SceneObject::Create("egg");
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(object->transform(), 2, 1)).AppendCallback(Note("callback"));
    sequence.OnComplete(Note("complete")).OnKill(Note("kill"));
    host.Step(0.25);
    // The nested tween's target vanishes between frames. The sequence ends as a whole, and neither
    // completion nor OnKill is reported.
    Object::DestroyImmediate(object.get());
    host.StepFrames(4, 0.25);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    float b = 0;
    Sequence sequence = Tweens::NewSequence();
    // The lambda kills through the captured handle while the sequence is running its callbacks.
    // The next callback at the same time and the tween after it must both be dropped, while OnKill
    // still runs once.
    sequence.Append(ValueTo(1, 0.5f))
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback(Note("after the kill"))
        .Append(Track(b, 1, 0.5f))
        .OnKill(Note("kill"));
    host.StepFrames(4, 0.25);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(journal, Journal{"kill"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ContractViolationsRaise) {
    Sequence started = Tweens::NewSequence();
    started.Append(ValueTo(1, 1));
    host.Step(0.25);
    EXPECT_THROW(started.Append(ValueTo(1, 1)), std::logic_error);
    EXPECT_THROW(started.AppendCallback(nullptr), std::logic_error);

    Sequence sequence = Tweens::NewSequence();
    Tween once = ValueTo(1, 1);
    sequence.Append(once);
    // A tween can sit in one place only: adding it again to the same sequence or to another one
    // raises, and so does adding a sequence to itself.
    EXPECT_THROW(sequence.Append(once), std::logic_error);
    EXPECT_THROW(Tweens::NewSequence().Append(once), std::logic_error);
    EXPECT_THROW(sequence.Append(sequence), std::logic_error);
    // An endless tween has no finite span, so nothing could be placed after it.
    EXPECT_THROW(sequence.Append(ValueTo(1, 1).SetLoops(-1)), std::invalid_argument);
    EXPECT_THROW(sequence.Insert(-1, ValueTo(1, 1)), std::invalid_argument);
    EXPECT_THROW(sequence.AppendInterval(std::nanf("")), std::invalid_argument);
    // This tween is left on its own, so the step below starts it, and a started tween can no
    // longer be nested.
    Tween playing = ValueTo(1, 1);
    Sequence holder = Tweens::NewSequence();
    holder.Append(sequence);
    EXPECT_THROW(sequence.AppendInterval(1), std::logic_error);  // nested: its span is fixed
    host.Step(0.25);
    EXPECT_THROW(Tweens::NewSequence().Append(playing), std::logic_error);

    // A dead tween is not added.
    Tween dead = ValueTo(1, 1);
    dead.Kill();
    Sequence empty = Tweens::NewSequence();
    empty.Append(dead);
    EXPECT_EQ(empty.Duration(), 0.0f);
}

}  // namespace

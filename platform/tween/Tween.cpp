/*
 * Implements the handles through which callers configure, control and assemble tweens. A handle
 * holds only a slot and a serial; each call looks up the core again through the current manager,
 * and a killed or vanished tween turns the call into a no-op or a neutral result. Settings that
 * shape the timeline are accepted only before the start, and playback control only on tweens
 * outside a sequence. Sequence methods place children and callbacks by way of the sequence's
 * duration and lastStart, so the order of building calls decides the layout. Misuse of a live
 * tween throws.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/tween/TweenCore.h"

namespace platform {

using detail::SequenceCore;
using detail::TweenCore;
using detail::TweenManager;

namespace {

// Returns null both when there is no current manager and when the manager does not find the pair.
// Callers use the pointer within one call and keep only slot and serial.
TweenCore* Resolve(uint32_t slot, uint64_t serial) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Find(slot, serial) : nullptr;
}

// A killed core may still be found by the manager, so the flag has to be tested as well; handles
// treat both cases alike.
TweenCore* Live(uint32_t slot, uint64_t serial) {
    TweenCore* core = Resolve(slot, serial);
    return core && !core->killed ? core : nullptr;
}

void RequireTopLevel(const TweenCore& core, const char* operation) {
    if (core.parent)
        throw std::logic_error(std::string(operation) + ": a tween inside a sequence is controlled by its sequence");
}

// The parent is tested first, so a nested tween gets the message about its sequence even if it has
// begun. The sequence computed its layout from the child's span when the child was added, and a
// later change of loops or delay would not reach it.
void RequireUnstarted(const TweenCore& core, const char* operation) {
    if (core.parent)
        throw std::logic_error(std::string(operation) + ": the timeline of a tween inside a sequence is fixed");
    if (core.HasBegun()) throw std::logic_error(std::string(operation) + ": the tween has already started");
}

void RequireSeconds(float seconds, const char* operation, const char* what) {
    // The finiteness test is needed because NaN would pass the comparison with zero, and an
    // infinite time would spoil every later sum of durations.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument(std::string(operation) + ": " + what + " must be a finite number of seconds >= 0");
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, kDefaultEaseParameter, kDefaultEaseParameter);
}

Tween& Tween::SetEase(Ease ease, float amplitude) {
    return SetEase(ease, amplitude, kDefaultEaseParameter);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    // There is no check for a started or nested tween here, so the ease may be changed while it
    // plays.
    if (TweenCore* core = Live(_slot, _serial)) {
        if (core->kind == TweenCore::Kind::Sequence)
            throw std::logic_error("Tween.SetEase: a sequence plays its tweens on a linear timeline");
        core->ease = ease;
        core->amplitude = amplitude;
        core->period = period;
        // A curve from an earlier SetEase is dropped, so the last call made decides the ease.
        core->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (TweenCore* core = Live(_slot, _serial)) {
        if (core->kind == TweenCore::Kind::Sequence)
            throw std::logic_error("Tween.SetEase: a sequence plays its tweens on a linear timeline");
        // Refused because a curve without keys evaluates to 0 everywhere and the tween would never
        // reach its end value. This happens only for a live tween; a dead handle ignores even an
        // empty curve.
        if (curve.length() == 0) throw std::invalid_argument("Tween.SetEase: the curve has no keys");
        core->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TweenCore* core = Live(_slot, _serial)) {
        // Zero is excluded along with values below -1, which leaves -1 as the only negative count.
        // Other code here can therefore test loops < 0 to mean endless.
        if (loops < -1 || loops == 0)
            throw std::invalid_argument("Tween.SetLoops: loops must be -1 (endless) or at least 1, not " +
                                        std::to_string(loops));
        RequireUnstarted(*core, "Tween.SetLoops");
        core->loops = loops;
        core->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireSeconds(seconds, "Tween.SetDelay", "the delay");
        RequireUnstarted(*core, "Tween.SetDelay");
        core->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    // Not bound to the unstarted state, unlike loops and delay; the same holds for SetAutoKill.
    if (TweenCore* core = Live(_slot, _serial)) core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* core = Live(_slot, _serial)) core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireUnstarted(*core, "Tween.SetRelative");
        core->SetRelative(relative);
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireUnstarted(*core, "Tween.SetSpeedBased");
        core->SetSpeedBased(speedBased);
    }
    return *this;
}

Tween& Tween::From() {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireUnstarted(*core, "Tween.From");
        core->MakeFrom();
    }
    return *this;
}

// An object target and an id target exclude each other: setting one clears the flag of the other.
// A null object clears both flags and leaves the tween without a target.
Tween& Tween::SetTargetObject(Object* target) {
    if (TweenCore* core = Live(_slot, _serial)) {
        core->target = Ref<Object>(target);
        core->hasObjectTarget = target != nullptr;
        core->hasIdTarget = false;
    }
    return *this;
}

Tween& Tween::SetTarget(TweenTargetId id) {
    if (TweenCore* core = Live(_slot, _serial)) {
        core->target = none;
        core->hasObjectTarget = false;
        // Set for every id, including 0, so the flag and not the number tells whether an id target
        // exists.
        core->hasIdTarget = true;
        core->targetId = static_cast<uint64_t>(id);
    }
    return *this;
}

namespace {
// The member pointer lets all the On methods share one lookup. Assigning replaces the callback set
// before, so a tween has at most one per event, and on a dead handle the function is simply
// discarded.
void SetCallback(uint32_t slot, uint64_t serial, detail::Callback TweenCore::*member, std::function<void()> fn) {
    if (TweenCore* core = Live(slot, serial)) core->*member = detail::MakeCallback(std::move(fn));
}
}  // namespace

Tween& Tween::OnPlay(std::function<void()> callback) {
    SetCallback(_slot, _serial, &TweenCore::onPlay, std::move(callback));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    SetCallback(_slot, _serial, &TweenCore::onStart, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    SetCallback(_slot, _serial, &TweenCore::onUpdate, std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    SetCallback(_slot, _serial, &TweenCore::onStepComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    SetCallback(_slot, _serial, &TweenCore::onComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    SetCallback(_slot, _serial, &TweenCore::onKill, std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    // The parent rule is checked only after the lookup succeeds, so killing through a stale handle
    // is harmless and a second Kill does nothing.
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Kill");
        core->Kill(complete);
    }
}

void Tween::Pause() {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Pause");
        core->playing = false;
    }
}

void Tween::Play() {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Play");
        // A completed tween stays as it is; Restart is the call to use for playing it again.
        // Leaving early for a playing tween also keeps playPending from being set twice for one
        // resume.
        if (core->complete || core->playing) return;
        core->playing = true;
        core->playPending = true;
    }
}

void Tween::Restart(bool includeDelay) {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Restart");
        // Restart and Rewind share one core operation and differ only in the last argument, true
        // here and false in Rewind.
        core->Restart(includeDelay, true);
    }
}

void Tween::Rewind(bool includeDelay) {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Rewind");
        core->Restart(includeDelay, false);
    }
}

void Tween::Complete() {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Complete");
        core->Complete();
    }
}

void Tween::Goto(float position, bool andPlay) {
    if (TweenCore* core = Live(_slot, _serial)) {
        RequireTopLevel(*core, "Tween.Goto");
        core->Goto(position, andPlay);
    }
}

bool Tween::IsActive() const {
    // A tween that has completed without being killed still counts as active.
    return Live(_slot, _serial) != nullptr;
}

bool Tween::IsPlaying() const {
    TweenCore* core = Live(_slot, _serial);
    if (!core) return false;
    // A nested tween takes its playing state from the root, since Pause and Play are refused on
    // children. Its own complete flag still matters: a child can be finished while the sequence
    // runs on.
    const TweenCore& root = core->Root();
    return root.playing && !root.complete && !core->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenCore* core = Live(_slot, _serial);
    if (!core) return 0.0f;
    const double elapsed = core->Elapsed();
    if (includeLoops) return static_cast<float>(elapsed);
    // Without a length there are no loops to tell apart, and the position within one is reported
    // as 0.
    if (core->IsZeroLength()) return 0.0f;
    // Removes the finished loops: with a duration of 2, 5 seconds elapsed and loop index 2, the
    // result is 1. The subtraction is done in double, so a long run loses little precision before
    // the final narrowing.
    return static_cast<float>(elapsed - core->LoopIndexAt(elapsed) * core->duration);
}

float Tween::Duration(bool includeLoops) const {
    TweenCore* core = Live(_slot, _serial);
    if (!core) return 0.0f;
    if (!includeLoops) return static_cast<float>(core->duration);
    // The delay is not included: a duration of 2 with 3 loops and a delay of 1 gives 6.
    return core->loops < 0 ? Mathf::Infinity : static_cast<float>(core->duration * core->loops);
}

// ---- Sequence ----

namespace {

// Gate for every building method: null for a dead handle, an exception for a live sequence that is
// nested or has begun. The cast is unchecked and relies on the callers being methods of Sequence,
// so slot and serial must come from such a handle.
SequenceCore* LiveSequence(uint32_t slot, uint64_t serial, const char* operation) {
    TweenCore* core = Live(slot, serial);
    if (!core) return nullptr;
    if (core->parent)
        throw std::logic_error(std::string(operation) + ": a sequence inside another sequence cannot change");
    if (core->HasBegun()) throw std::logic_error(std::string(operation) + ": the sequence has already started");
    return static_cast<SequenceCore*>(core);
}

enum class Placement { End, WithLast, At, Front };

// Common path of Append, Join, Insert and Prepend; time counts only for Placement::At. The
// sequence is examined before the child, so a started sequence throws even when the child's handle
// is dead, while a dead child alone is ignored.
void Add(uint32_t slot, uint64_t serial, TweenCore* child, Placement placement, double time, const char* operation) {
    SequenceCore* sequence = LiveSequence(slot, serial, operation);
    if (!sequence || !child) return;
    // Only direct self-insertion needs a test; adding a sequence to its own child fails earlier,
    // because LiveSequence refuses one that has a parent.
    if (child == sequence) throw std::logic_error(std::string(operation) + ": a sequence cannot contain itself");
    if (child->parent) throw std::logic_error(std::string(operation) + ": the tween is already in a sequence");
    if (child->HasBegun()) throw std::logic_error(std::string(operation) + ": the tween has already started");
    // An endless child has no finite span, and everything after it would have no start time.
    if (child->loops < 0)
        throw std::invalid_argument(std::string(operation) + ": an endless tween cannot be put into a sequence");
    // Read while the child is still on its own and fixed from then on; loops and delay must be set
    // before the tween is added.
    const double span = child->Span();
    double start = 0;
    switch (placement) {
        case Placement::End:
            start = sequence->duration;
            break;
        case Placement::WithLast:
            start = sequence->lastStart;
            break;
        case Placement::At:
            start = time;
            break;
        case Placement::Front:
            // Existing content moves back by the child's span before the child is adopted,
            // otherwise the child would be moved too.
            sequence->Shift(span);
            sequence->duration += span;
            start = 0;
            break;
    }
    child->manager->Adopt(*sequence, *child, start);
    // Every placement updates lastStart, so a Join after Insert or Prepend aligns with that tween
    // and not with the one at the end.
    sequence->lastStart = start;
    // The length grows only if the child ends later. In a sequence of 3 seconds, appending 2
    // seconds starts at 3 and gives 5; joining 4 seconds then also starts at 3 and gives 7;
    // inserting 1 second at 2 leaves 7.
    sequence->duration = std::max(sequence->duration, start + span);
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    Add(_slot, _serial, Live(tween._slot, tween._serial), Placement::End, 0, "Sequence.Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Add(_slot, _serial, Live(tween._slot, tween._serial), Placement::WithLast, 0, "Sequence.Join");
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    // Runs before the lookup, so a bad time throws even on a dead sequence handle; the interval
    // and callback methods do the same.
    RequireSeconds(time, "Sequence.Insert", "the time");
    Add(_slot, _serial, Live(tween._slot, tween._serial), Placement::At, time, "Sequence.Insert");
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    Add(_slot, _serial, Live(tween._slot, tween._serial), Placement::Front, 0, "Sequence.Prepend");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireSeconds(seconds, "Sequence.AppendInterval", "an interval");
    // The gap exists only as extra duration, which is where the next Append starts. lastStart is
    // untouched, so a Join after the interval still aligns with the tween before it.
    if (SequenceCore* sequence = LiveSequence(_slot, _serial, "Sequence.AppendInterval")) sequence->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    RequireSeconds(seconds, "Sequence.PrependInterval", "an interval");
    if (SequenceCore* sequence = LiveSequence(_slot, _serial, "Sequence.PrependInterval")) {
        // Shifting and lengthening belong together: without the shift the gap would appear at the
        // end, without the added duration the moved content would run past it.
        sequence->Shift(seconds);
        sequence->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback sits at the current end and adds no length, so a following Append starts at the
    // same moment.
    if (SequenceCore* sequence = LiveSequence(_slot, _serial, "Sequence.AppendCallback"))
        sequence->AddCall(sequence->duration, detail::MakeCallback(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    RequireSeconds(time, "Sequence.InsertCallback", "the time");
    if (SequenceCore* sequence = LiveSequence(_slot, _serial, "Sequence.InsertCallback")) {
        sequence->AddCall(time, detail::MakeCallback(std::move(callback)));
        // A callback beyond the current end stretches the sequence to reach it: at 5 in a sequence
        // of 3 seconds, the duration becomes 5 and the next Append starts there.
        sequence->duration = std::max(sequence->duration, static_cast<double>(time));
    }
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback) {
    // Uses the start of the most recently placed tween, not its end; the duration needs no update
    // because that moment already lies within it.
    if (SequenceCore* sequence = LiveSequence(_slot, _serial, "Sequence.JoinCallback"))
        sequence->AddCall(sequence->lastStart, detail::MakeCallback(std::move(callback)));
    return *this;
}

}  // namespace platform

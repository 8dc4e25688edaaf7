#pragma once
// Tween and Sequence: cheap handles to tweens that the engine's tween manager owns (Tweens.h
// creates them). A handle is a slot and a serial number: copying is free, and every operation on a
// handle whose tween has died (completed and killed, killed, or its engine shut down) does nothing;
// queries then report an inactive tween of no length.
//
// Playback. A tween waits out its delay (once, not per loop), then plays `loops` loops of
// `duration` seconds (-1 loops: without end) on scaled time, or on unscaled time after
// SetUpdate(true). Restart loops replay from the start, Yoyo loops play every second loop backwards
// (time-mirrored, so the ease is mirrored too), Incremental loops shift start and end by the whole
// change each loop. A tween whose remaining time is below 10 microseconds completes in that update.
// Settings that change the timeline (SetDelay, SetLoops, SetSpeedBased, SetRelative, From) are only
// accepted before the tween first advances; later calls raise std::logic_error, as do options that
// do not apply to the kind of tween (such as SetRelative on a shake or a sequence).
//
// Callbacks, all optional, each guarded (an exception is logged and ends only that call):
// - OnPlay: at the first update after the tween was created, restarted or resumed with Play, before
//   its delay is counted (never for a nested tween: its sequence plays it);
// - OnStart: when its delay has run out and it first advances (again after Restart or Rewind);
// - OnUpdate: after each update that wrote its value;
// - OnStepComplete: after OnUpdate, once for every loop that ended in that update;
// - OnComplete: when the last loop ends, or on Complete (a killed tween never completes);
// - OnKill: when the tween is killed by code: Kill, Tweens::Kill, or the automatic kill after
//   completion. A tween whose target was destroyed, and every tween at engine shutdown, die without
//   any callback.
// Within one update the order is OnPlay, OnStart, the value, OnUpdate, OnStepComplete, OnComplete,
// OnKill. A callback may create, kill or control any tween, its own included; the rest of that
// update's callbacks are then skipped for the tween it changed.
//
// Control. Kill(complete) ends the tween, writing its end value and running OnComplete first when
// `complete` is set. Complete jumps to the end (an endless tween ends at the end of its current
// loop), running the sequence callbacks and nested completions it passes, then OnComplete and the
// automatic kill unless SetAutoKill(false), which keeps a completed tween so that it can be
// restarted, rewound or sent somewhere with Goto. Restart and Rewind go back to the start (writing
// the start value), with or without the delay; Restart plays, Rewind pauses. Goto(position) places
// the tween `position` seconds after its delay (loops included) without callbacks; at or past the
// end it completes. Elapsed and Duration count seconds after the delay; Duration of an endless
// tween is infinite.
//
// Targets. A tween of a transform (the shortcuts of Tweens) has that transform as its target; a
// getter/setter tween has none unless SetTarget gives it an object or an opaque id. Tweens::Kill
// finds tweens by target. The target is held as a Ref and checked before every write: once it has
// been destroyed, the tween (and the whole sequence holding it) dies silently.
//
// Sequences. A Sequence lays other tweens out on one timeline and owns them from then on: Append
// starts a tween after everything added so far, Join with the item added last (by Append, Join,
// Insert or Prepend), Insert at a given time, Prepend at 0 (moving everything else later);
// intervals add empty time; callbacks run at their exact time, after every nested tween has been
// brought to that time. A nested tween's span is its delay plus all its loops, measured when it is
// added, so it must have a finite loop count and its timeline settings are then fixed; it must not
// have started playing, and it cannot be controlled on its own (raises std::logic_error) but can be
// queried. Nested tweens read their start value when the sequence first reaches them, not when they
// are created, so consecutive tweens of one property continue from each other; From tweens keep the
// values they had at creation, and a speed-based nested tween keeps the duration it got at
// creation. A sequence callback runs each time playback passes it going forward. In a Restart loop
// the nested tweens go back to their start values (latest first) and play again, with their
// callbacks; in the backwards half of a Yoyo loop they are placed without callbacks. A sequence's
// timeline is linear (SetEase on a sequence raises); Incremental loops of a sequence replay like
// Restart. Once a sequence has started, or is itself nested, adding to it raises std::logic_error.
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo, Incremental };

// An opaque target for tweens that have no object to name: Tweens::Kill(TweenTargetId{42}).
enum class TweenTargetId : uint64_t {};

class Tween {
public:
    // An empty handle: it names no tween.
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float amplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    // The curve, evaluated across its keys' time span (a curve over 0..1 is used as it is); it must
    // have at least one key (std::invalid_argument otherwise).
    Tween& SetEase(AnimationCurve curve);
    // loops: -1 (endless) or at least 1; std::invalid_argument otherwise.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Seconds before the first loop; finite and >= 0.
    Tween& SetDelay(float seconds);
    // true: the tween runs on unscaled time, after the scaled tweens of the frame. No effect on
    // a nested tween, whose sequence keeps the time.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool autoKill);
    // The given value is an offset from the start (for rotations: a turn applied after it).
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed: units (degrees for rotations) per second. The
    // duration becomes distance / speed, from the start value read at creation.
    Tween& SetSpeedBased(bool speedBased = true);
    // Plays from the given value to the value read at creation, and writes the given value at once.
    Tween& From();

    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTargetObject(target.get());
    }
    Tween& SetTarget(Object& target) { return SetTargetObject(&target); }
    Tween& SetTarget(TweenTargetId id);

    Tween& OnPlay(std::function<void()> callback);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    void Complete();
    void Goto(float position, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;

    bool operator==(const Tween& other) const { return _slot == other._slot && _serial == other._serial; }

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(uint32_t slot, uint64_t serial) : _slot(slot), _serial(serial) {}
    Tween& SetTargetObject(Object* target);

    uint32_t _slot = 0;
    uint64_t _serial = 0;
};

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(uint32_t slot, uint64_t serial) : Tween(slot, serial) {}
};

}  // namespace platform

#pragma once
// Tween and Sequence: cheap handles to tweens that the engine's tween manager owns (Tweens.h
// creates them). A handle is a slot and a serial number: copying is free, and every operation on a
// handle whose tween has died (completed and killed, killed, or its engine shut down) does nothing;
// queries then report an inactive tween of no length.
//
// A tween waits out its delay (once, not per loop), then plays `loops` loops of `duration` seconds
// (-1 loops: without end) on scaled time, or on unscaled time after SetUpdate(true). A tween whose
// remaining time is below 10 microseconds completes in that update. Settings that change the
// timeline (SetDelay, SetLoops, SetSpeedBased, SetRelative, From) are only accepted before the tween
// first advances; later calls raise std::logic_error, as do options that do not apply to the kind
// of tween (such as SetRelative on a shake or a sequence).
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace platform {

// Restart loops replay from the start, Yoyo loops play every second loop backwards (time-mirrored,
// so the ease is mirrored too), Incremental loops shift start and end by the whole change each loop.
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
    // false keeps a completed tween, so that it can be restarted, rewound or sent somewhere with Goto.
    Tween& SetAutoKill(bool autoKill);
    // The given value is an offset from the start (for rotations: a turn applied after it).
    Tween& SetRelative(bool relative = true);
    // The duration given at creation is a speed: units (degrees for rotations) per second. The
    // duration becomes distance / speed, from the start value read at creation.
    Tween& SetSpeedBased(bool speedBased = true);
    // Plays from the given value to the value read at creation, and writes the given value at once.
    Tween& From();

    // A tween of a transform (the shortcuts of Tweens) has that transform as its target; a
    // getter/setter tween has none unless given an object or an opaque id here. Tweens::Kill finds
    // tweens by target. The target is held as a Ref and checked before every write: once it has
    // been destroyed, the tween (and the whole sequence holding it) dies silently.
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTargetObject(target.get());
    }
    Tween& SetTarget(Object& target) { return SetTargetObject(&target); }
    Tween& SetTarget(TweenTargetId id);

    // Callbacks, all optional, each guarded (an exception is logged and ends only that call). Within
    // one update the order is OnPlay, OnStart, the value, OnUpdate, OnStepComplete, OnComplete,
    // OnKill. A callback may create, kill or control any tween, its own included; the rest of that
    // update's callbacks are then skipped for the tween it changed.
    //
    // At the first update after the tween was created, restarted or resumed with Play, before its
    // delay is counted (never for a nested tween: its sequence plays it).
    Tween& OnPlay(std::function<void()> callback);
    // When its delay has run out and it first advances (again after Restart or Rewind).
    Tween& OnStart(std::function<void()> callback);
    // After each update that wrote its value.
    Tween& OnUpdate(std::function<void()> callback);
    // After OnUpdate, once for every loop that ended in that update.
    Tween& OnStepComplete(std::function<void()> callback);
    // When the last loop ends, or on Complete (a killed tween never completes).
    Tween& OnComplete(std::function<void()> callback);
    // When the tween is killed by code: Kill, Tweens::Kill, or the automatic kill after completion.
    // A tween whose target was destroyed, and every tween at engine shutdown, die without any
    // callback.
    Tween& OnKill(std::function<void()> callback);

    // Ends the tween, writing its end value and running OnComplete first when `complete` is set.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start (writing the start value), with or without the delay, and plays.
    void Restart(bool includeDelay = true);
    // Back to the start (writing the start value), with or without the delay, and pauses.
    void Rewind(bool includeDelay = true);
    // Jumps to the end (an endless tween ends at the end of its current loop), running the sequence
    // callbacks and nested completions it passes, then OnComplete and the automatic kill unless
    // SetAutoKill(false).
    void Complete();
    // Places the tween `position` seconds after its delay (loops included) without callbacks; at or
    // past the end it completes.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds after the delay; Duration of an endless tween is infinite.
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

// A Sequence lays other tweens out on one timeline and owns them from then on. A nested tween's
// span is its delay plus all its loops, measured when it is added, so it must have a finite loop
// count and its timeline settings are then fixed; it must not have started playing, and it cannot
// be controlled on its own (raises std::logic_error) but can be queried. Nested tweens read their
// start value when the sequence first reaches them, not when they are created, so consecutive
// tweens of one property continue from each other; From tweens keep the values they had at
// creation, and a speed-based nested tween keeps the duration it got at creation. In a Restart loop
// the nested tweens go back to their start values (latest first) and play again, with their
// callbacks; in the backwards half of a Yoyo loop they are placed without callbacks. A sequence's
// timeline is linear (SetEase on a sequence raises); Incremental loops of a sequence replay like
// Restart. Once a sequence has started, or is itself nested, adding to it raises std::logic_error.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // With the item added last (by Append, Join, Insert or Prepend).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    // At 0, moving everything else later.
    Sequence& Prepend(const Tween& tween);
    // Empty time.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Callbacks run at their exact time, after every nested tween has been brought to that time,
    // each time playback passes it going forward.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(uint32_t slot, uint64_t serial) : Tween(slot, serial) {}
};

}  // namespace platform

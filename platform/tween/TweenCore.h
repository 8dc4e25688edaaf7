#pragma once
// Internal to platform/tween: the records behind Tween handles and the per-engine manager that owns
// and advances them. Game code uses Tween.h and Tweens.h; the rules are stated there.
//
// Every record moves along its own timeline: `pos` counts seconds from its creation (or restart),
// its delay included. Top-level records only ever move forward (Step, Complete); going back is a
// silent Reset to the start followed by a silent move forward (Rewind, Restart, Goto, and the
// backwards half of a Yoyo sequence). Sequences bring their children forward in start order and
// split a move at each inserted callback, so a callback sees every child at its own time.
//
// Memory: records are created with their tween and freed only after the frame's tween update
// (compaction), never while a call chain may still hold them, so callbacks can kill anything.
// Callbacks are shared pointers, so a callback that replaces itself stays alive while it runs and
// firing one never allocates; a steady frame of running tweens allocates nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform::detail {

inline constexpr double kTimeEpsilon = 1e-5;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Which callbacks a move along a timeline runs: none (resets, Goto); those of nested tweens and
// sequence callbacks but not the moving record's own update and loop callbacks (Complete); or all.
enum class FireMode { Silent, Nested, All };

using Callback = std::shared_ptr<std::function<void()>>;
void Fire(const Callback& callback);
Callback MakeCallback(std::function<void()> fn);

class TweenManager;
class SequenceCore;

class TweenCore {
public:
    enum class Kind { Value, Offset, Sequence, Call };
    TweenCore(Kind coreKind, double length) : kind(coreKind), duration(length) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    const Kind kind;
    uint64_t serial = 0;
    uint32_t slot = 0;
    TweenManager* manager = nullptr;
    TweenCore* parent = nullptr;  // the sequence holding it

    // Settings.
    double duration;  // one loop
    double delay = 0;
    int loops = 1;                  // -1: endless
    bool endlessCompleted = false;  // Complete gave an endless tween a last loop; Restart undoes it
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float amplitude = kDefaultEaseParameter;
    float period = kDefaultEaseParameter;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    bool autoKill = true;
    Ref<Object> target;
    bool hasObjectTarget = false;
    bool hasIdTarget = false;
    uint64_t targetId = 0;
    Callback onPlay, onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double pos = 0;
    int zeroLoops = 0;  // loops done by a zero-duration record
    bool playing = true;
    bool playPending = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool reached = false;  // nested: its sequence has reached it
    uint32_t epoch = 0;    // changed by every control operation and kill: a running move stops

    TweenCore& Root() {
        TweenCore* c = this;
        while (c->parent) c = c->parent;
        return *c;
    }
    bool TargetLost() const { return hasObjectTarget && !target; }
    bool HasBegun() const { return started || complete || pos > 0.0; }
    bool IsZeroLength() const { return duration <= kTimeEpsilon; }
    double Total() const {
        if (loops < 0) return kInfinity;
        return IsZeroLength() ? 0.0 : duration * loops;
    }
    double Span() const { return delay + Total(); }
    double Elapsed() const { return std::clamp(pos - delay, 0.0, Total()); }
    int CompletedLoops(double elapsed) const;
    // The loop that holds `elapsed`; the last loop at the very end.
    int LoopIndexAt(double elapsed) const;
    // Linear progress 0..1 within loop `loop` at `elapsed`.
    float ProgressAt(double elapsed, int loop) const;
    // The eased progress of loop `loop` at linear progress t, mirrored for the backward Yoyo loops.
    float EasedProgress(int loop, float t) const;

    // Moves forward to `newPos` on the own timeline, writing and firing as `mode` allows.
    void SeekForward(double newPos, FireMode mode);
    // Back to the start without callbacks, writing the start value where it is known.
    virtual void Reset() { ResetState(); }
    // Reset for Restart and Goto: a new epoch, and an endless tween that Complete ended endless again.
    void ResetForReplay();
    // A nested record reads its start value when its sequence first reaches it.
    virtual void Capture() {}
    // Called when the record is put into a sequence.
    virtual void PrepareForNesting() {}

    // Options of value tweens; other kinds refuse them.
    virtual void SetRelative(bool relative);
    virtual void SetSpeedBased(bool speedBased);
    virtual void MakeFrom();

    // Top-level control, as the Tween handle documents it.
    void Kill(bool complete);
    void Complete();
    void Restart(bool includeDelay, bool play);
    void Goto(double position, bool andPlay);

protected:
    // Brings the record to `elapsed` (after the delay), moving forward from `oldElapsed`.
    virtual void Render(double oldElapsed, double elapsed, FireMode mode) = 0;
    // A zero-length record doing `count` loops from loop `first`.
    virtual void RenderZero(int first, int count, FireMode mode) = 0;
    // Runs before OnComplete (a delayed call's action).
    virtual void Finished() {}
    void ResetState();
    bool Interrupted(const TweenCore& root, uint32_t rootEpoch) const { return root.killed || root.epoch != rootEpoch; }

private:
    void Finish(FireMode mode);
};

// A getter/setter tween of one value type.
template <class T>
class ValueCore final : public TweenCore {
public:
    ValueCore(std::function<T()> get, std::function<void(T)> set, T to, double length)
        : TweenCore(Kind::Value, length), getter(std::move(get)), setter(std::move(set)), given(to), requested(length) {
        initial = getter();
        Recompute(true);
    }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T given;  // end, offset (relative) or start (From), as passed
    T initial{}, start{}, end{};
    double requested;  // the duration, or the speed when speed-based
    bool relative = false;
    bool from = false;
    bool speedBased = false;
    bool eulerAngles = false;  // Vector3 Euler angles: an absolute end goes the short way round
    bool captureOnReach = false;

    void Recompute(bool updateDuration);
    void SetRelative(bool value) override;
    void SetSpeedBased(bool value) override;
    void MakeFrom() override;
    void Capture() override;
    void PrepareForNesting() override {
        captureOnReach = !from;
        reached = false;
    }
    void Reset() override {
        ResetState();
        Write(At(0, 0.0f));
    }

protected:
    void Render(double, double elapsed, FireMode) override {
        const int loop = LoopIndexAt(elapsed);
        Write(At(loop, ProgressAt(elapsed, loop)));
    }
    void RenderZero(int first, int count, FireMode) override { Write(At(first + count - 1, 1.0f)); }

private:
    T At(int loop, float t) const;
    void Write(const T& value);
};

// Shakes and punches: offsets from the start value along precomputed points.
class OffsetCore final : public TweenCore {
public:
    OffsetCore(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> points,
               double duration);

    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> points;  // the first and last are zero
    Vector3 base;
    bool captureOnReach = false;

    void Capture() override;
    void PrepareForNesting() override {
        captureOnReach = true;
        reached = false;
    }
    void Reset() override {
        ResetState();
        Write(0, 0.0f);
    }

protected:
    void Render(double, double elapsed, FireMode) override {
        const int loop = LoopIndexAt(elapsed);
        Write(loop, ProgressAt(elapsed, loop));
    }
    void RenderZero(int first, int count, FireMode) override { Write(first + count - 1, 1.0f); }

private:
    void Write(int loop, float t);
};

// A delayed call: no value, an action when it completes.
class CallCore final : public TweenCore {
public:
    CallCore(double length, std::function<void()> call)
        : TweenCore(Kind::Call, length), action(MakeCallback(std::move(call))) {
        ease = Ease::Linear;
    }
    Callback action;

protected:
    void Render(double, double, FireMode) override {}
    void RenderZero(int, int, FireMode) override {}
    void Finished() override { Fire(action); }
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(Kind::Sequence, 0.0) { ease = Ease::Linear; }

    struct Child {
        double start;
        std::unique_ptr<TweenCore> core;
    };
    struct Call {
        double time;
        Callback callback;
    };
    std::vector<Child> children;  // by start time, then order of adding
    std::vector<Call> calls;      // by time, then order of adding
    double lastStart = 0;         // where Join places the next item

    void AddChild(double start, std::unique_ptr<TweenCore> core);
    void AddCall(double time, Callback callback);
    void Shift(double by);
    void Reset() override;

protected:
    void Render(double oldElapsed, double elapsed, FireMode mode) override;
    void RenderZero(int first, int count, FireMode mode) override;

private:
    double Mapped(int loop, double local) const;
    void BeginLoop(int loop);
    bool MoveTo(double time, FireMode mode);
    bool Forward(double time, FireMode mode);
    bool AdvanceChildren(double time, FireMode mode);
    bool ResetChildren();

    double _cursor = -1;   // the sequence time children were brought to; -1 before a loop's start
    size_t _nextCall = 0;  // the first callback not yet passed in this loop
    int _renderedLoop = 0;
};

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running engine, or null.
    static TweenManager* Current();
    // The manager of the running engine (one per engine, in its service slots), made on first use.
    // Raises std::logic_error without a running engine, or once it has begun shutting down.
    static TweenManager& Get();

    template <class C, class... A>
    C& Create(A&&... args) {
        auto core = std::make_unique<C>(std::forward<A>(args)...);
        C& ref = *core;
        Register(std::move(core));
        return ref;
    }
    TweenCore* Find(uint32_t slot, uint64_t serial) const {
        if (serial == 0 || slot >= _slots.size() || _slots[slot].serial != serial) return nullptr;
        return _slots[slot].core;
    }

    void Update();
    // Marks a record and everything nested in it killed; OnKill runs when asked.
    void Kill(TweenCore& core, bool runOnKill);
    // Kills every live top-level record that `match` accepts; returns how many this call killed.
    int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
    // Moves a top-level record into a sequence.
    void Adopt(SequenceCore& sequence, TweenCore& child, double start);

private:
    void Register(std::unique_ptr<TweenCore> core);
    void Step(TweenCore& core, double delta);
    void Compact();
    void Release(TweenCore& core);

    Engine* _engine;
    int _hook = 0;
    std::vector<std::unique_ptr<TweenCore>> _cores;  // top level, in order of creation; null once adopted
    struct Slot {
        uint64_t serial = 0;
        TweenCore* core = nullptr;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    bool _dirty = false;
};

// ---- value tween templates ----

namespace values {

inline float Distance(float a, float b) {
    return std::fabs(b - a);
}
inline float Distance(double a, double b) {
    return static_cast<float>(std::fabs(b - a));
}
inline float Distance(int a, int b) {
    return static_cast<float>(std::fabs(static_cast<double>(b) - static_cast<double>(a)));
}
inline float Distance(Vector2 a, Vector2 b) {
    return (b - a).magnitude();
}
inline float Distance(Vector3 a, Vector3 b) {
    return (b - a).magnitude();
}
inline float Distance(Vector4 a, Vector4 b) {
    return (b - a).magnitude();
}
inline float Distance(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}
inline float Distance(Color a, Color b) {
    const Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

int SaturatedInt(double value);

template <class T>
T Add(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Quaternion>) {
        return a * b;
    } else if constexpr (std::is_same_v<T, int>) {
        return SaturatedInt(static_cast<double>(a) + static_cast<double>(b));
    } else {
        return a + b;
    }
}

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    if constexpr (std::is_same_v<T, Quaternion>) {
        return Quaternion::SlerpUnclamped(a, b, t);
    } else if constexpr (std::is_same_v<T, int>) {
        const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
        return SaturatedInt(std::round(v));
    } else if constexpr (std::is_same_v<T, double>) {
        return a + (b - a) * static_cast<double>(t);
    } else {
        return a + (b - a) * t;
    }
}

// Start and end of loop k of an Incremental tween.
Quaternion Power(Quaternion q, int k);
template <class T>
void Increment(T& start, T& end, int k) {
    if constexpr (std::is_same_v<T, Quaternion>) {
        const Quaternion step = Quaternion::Inverse(start) * end;
        start = start * Power(step, k);
        end = start * step;
    } else if constexpr (std::is_same_v<T, int>) {
        const double change = static_cast<double>(end) - static_cast<double>(start);
        start = SaturatedInt(static_cast<double>(start) + change * k);
        end = SaturatedInt(static_cast<double>(start) + change);
    } else if constexpr (std::is_same_v<T, double>) {
        const T change = end - start;
        start = start + change * static_cast<double>(k);
        end = start + change;
    } else {
        const T change = end - start;
        start = start + change * static_cast<float>(k);
        end = start + change;
    }
}

inline Vector3 ShortestEuler(Vector3 from, Vector3 to) {
    return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z)};
}

}  // namespace values

template <class T>
void ValueCore<T>::Recompute(bool updateDuration) {
    if (from) {
        start = relative ? values::Add(initial, given) : given;
        end = initial;
    } else {
        start = initial;
        end = relative ? values::Add(initial, given) : given;
    }
    if constexpr (std::is_same_v<T, Vector3>) {
        if (eulerAngles && !relative) (from ? start : end) = values::ShortestEuler(initial, given);
    }
    if (updateDuration) duration = speedBased ? values::Distance(start, end) / requested : requested;
}

template <class T>
void ValueCore<T>::SetRelative(bool value) {
    relative = value;
    Recompute(true);
    if (from) Write(start);
}

template <class T>
void ValueCore<T>::SetSpeedBased(bool value) {
    if (value && !(requested > 0.0)) throw std::invalid_argument("Tween.SetSpeedBased: the speed must be above 0");
    speedBased = value;
    Recompute(true);
}

template <class T>
void ValueCore<T>::MakeFrom() {
    from = true;
    Recompute(true);
    Write(start);
}

template <class T>
void ValueCore<T>::Capture() {
    if (!captureOnReach) return;
    captureOnReach = false;
    T value{};
    if (!CallGuarded([&] { value = getter(); })) {
        manager->Kill(Root(), false);
        return;
    }
    initial = value;
    Recompute(false);  // a nested tween's span was fixed when it was added
}

template <class T>
T ValueCore<T>::At(int loop, float t) const {
    T s = start;
    T e = end;
    if (loopType == LoopType::Incremental && loop > 0) values::Increment(s, e, loop);
    return values::Interpolate(s, e, EasedProgress(loop, t));
}

template <class T>
void ValueCore<T>::Write(const T& value) {
    if (killed) return;
    if (TargetLost() || !CallGuarded([&] { setter(value); })) manager->Kill(Root(), false);
}

}  // namespace platform::detail

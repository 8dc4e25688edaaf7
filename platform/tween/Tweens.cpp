/*
 * Builds tweens and hands them back as handles made of a slot and a serial. Values that run to an
 * end go through CreateValue, shakes and punches through Offsets with their points worked out up
 * front, and sequences and delayed calls straight to the manager. The transform helpers also mark
 * the new core with its transform, and that mark is what KillObject matches. Arguments are checked
 * before the manager is asked for a core, so a rejected call creates no tween. Creators use
 * TweenManager::Get; the kills use Current and return 0 when there is no manager.
 */
#include "platform/tween/Tweens.h"

#include <stdexcept>
#include <string>

#include "platform/core/Random.h"
#include "platform/tween/TweenCore.h"

namespace platform {

using detail::OffsetCore;
using detail::TweenCore;
using detail::TweenManager;
using detail::ValueCore;

namespace {

// NaN and both infinities fail isfinite, while 0 is accepted. The operation name leads the message
// so that the error points at the public call and not at this helper.
void RequireDuration(float duration, const char* operation) {
    if (!std::isfinite(duration) || duration < 0.0f)
        throw std::invalid_argument(std::string(operation) + ": the duration must be a finite number of seconds >= 0");
}

// T is deduced from the std::function types in the MakeValue overloads and has to be named where
// lambdas are passed, as in ToAlpha. The checks run before the functions are moved and before
// Create. The returned reference lets a caller finish setting up the core before it gives out a
// handle.
template <class T>
ValueCore<T>& CreateValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                          const char* operation) {
    RequireDuration(duration, operation);
    if (!getter || !setter) throw std::invalid_argument(std::string(operation) + ": the getter and setter must be set");
    return TweenManager::Get().Create<ValueCore<T>>(std::move(getter), std::move(setter), end, duration);
}

// KillObject tests the flag as well as the reference, so the two must be set together. A tween
// made by To or ToAlpha does not pass through here, so it is not tied to whatever object its
// setter writes to.
void TargetTransform(TweenCore& core, Transform& transform) {
    core.target = Ref<Object>(&transform);
    core.hasObjectTarget = true;
}

template <class T>
TweenCore& TransformValue(Transform& transform, std::function<T()> getter, std::function<void(T)> setter, T end,
                          float duration, const char* operation, bool eulerAngles = false) {
    // Comes first because the getter and setter reach the transform through a raw pointer. Callers
    // have only captured that pointer so far, not read through it.
    transform.ThrowIfDestroyed();
    ValueCore<T>& core = CreateValue<T>(std::move(getter), std::move(setter), end, duration, operation);
    TargetTransform(core, transform);
    if constexpr (std::is_same_v<T, Vector3>) {
        // Other value types ignore the flag. Only Rotate and LocalRotate pass true; every other
        // Vector3 tween treats its three components as plain numbers.
        if (eulerAngles) {
            core.eulerAngles = true;
            // The core was constructed before eulerAngles was set, so Recompute has to follow the
            // assignment, not precede it.
            core.Recompute(true);
        }
    }
    return core;
}

// A tween of one axis (0 x, 1 y, 2 z) of a vector the transform holds: Get reads the vector, Set
// writes it back with that axis changed.
template <auto Get, auto Set, int Axis>
TweenCore& AxisValue(Transform& transform, float end, float duration, const char* operation) {
    Transform* t = &transform;
    return TransformValue<float>(
        transform, [t] { return (t->*Get)()[Axis]; },
        [t](float v) {
            // The whole vector is read again at each write instead of being kept from creation.
            // That lets MoveX and MoveY run together on one transform: if one has just set x to 3,
            // the other writes its y beside that 3 and does not restore an old x.
            Vector3 p = (t->*Get)();
            p[Axis] = v;
            (t->*Set)(p);
        },
        end, duration, operation);
}

// Turns a rate per second into a number of segments, rounding halves up: vibrato 10 over 0.25 s
// gives 2.5, so 3. Duration 0 or vibrato 0 gives 0, raised to 2, the fewest that leave a point
// between the two resting ends. PunchPoints also relies on that minimum for its division.
int Segments(float duration, int vibrato, const char* operation) {
    if (vibrato < 0) throw std::invalid_argument(std::string(operation) + ": vibrato must be >= 0");
    return std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
}

// Returns segments + 1 offsets from the start value. Only the inner ones are filled in; the first
// and last stay zero, so the shake begins and ends at rest even when fadeOut is false.
std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                 const char* operation) {
    const int segments = Segments(duration, vibrato, operation);
    // std::clamp would let NaN through, since every comparison with it is false, so NaN is turned
    // into 0 first. Values beyond the range are cut to 0 or 180.
    const float spread = std::isnan(randomness) ? 0.0f : std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> points(static_cast<size_t>(segments) + 1, Vector3::zero());
    Vector3 direction = Random::onUnitSphere();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // The cross product gives a random axis at right angles to the current direction, so
            // turning about it moves the direction by the full angle drawn.
            Vector3 axis = Vector3::Cross(direction, Random::onUnitSphere());
            // A random vector nearly parallel to the direction gives a cross product too short to
            // normalise. The substitute is the x axis, or the y axis once the direction lies
            // within 0.9 or more of x, so the replacement product cannot vanish as well.
            if (axis.sqrMagnitude() < 1e-8f)
                axis = Vector3::Cross(direction, std::fabs(direction.x) < 0.9f ? Vector3::right() : Vector3::up());
            // Flips the direction first, then turns it by up to spread degrees either way. With
            // spread 0 it just alternates between two opposite directions. The direction stays
            // free of strength and fade, so the next step starts from a unit vector.
            direction = Quaternion::AngleAxis(Random::Range(-spread, spread), axis.normalized()) * -direction;
        }
        // With 10 segments the factor runs from 0.9 at i = 1 down to 0.1 at i = 9.
        const float fade = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        // Strength acts on each axis separately: direction (0.6, 0.8, 0) with strength (1, 0.5, 0)
        // and fade 0.9 gives (0.54, 0.36, 0). An axis with strength 0 does not move.
        points[static_cast<size_t>(i)] = Vector3::Scale(direction, strength) * fade;
    }
    return points;
}

// Uses no random numbers, so equal arguments give equal points. As in ShakePoints, the first and
// last offsets remain zero.
std::vector<Vector3> PunchPoints(float duration, Vector3 punch, int vibrato, float elasticity, const char* operation) {
    const int segments = Segments(duration, vibrato, operation);
    const float back = std::isnan(elasticity) ? 0.0f : std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> points(static_cast<size_t>(segments) + 1, Vector3::zero());
    for (int i = 1; i < segments; ++i) {
        // Dividing by segments - 1 makes the first swing reach the full punch, unlike the fade of
        // a shake, which already starts below 1. The divisor is at least 1 because Segments
        // returns at least 2.
        const float swing = static_cast<float>(segments - i) / static_cast<float>(segments - 1);
        // Odd points go along the punch and even ones against it, scaled by elasticity. With 5
        // segments and elasticity 0.5 the factors are 1, -0.375, 0.5 and -0.125; with elasticity 0
        // the even points sit at the start value.
        points[static_cast<size_t>(i)] = punch * (i % 2 == 1 ? swing : -swing * back);
    }
    return points;
}

// Checks nothing itself: Shake and Punch have already validated the duration and the transform by
// the time they call it.
TweenCore& Offsets(Transform& transform, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   std::vector<Vector3> points, float duration) {
    OffsetCore& core =
        TweenManager::Get().Create<OffsetCore>(std::move(getter), std::move(setter), std::move(points), duration);
    TargetTransform(core, transform);
    return core;
}

enum class Channel { Position, Rotation, Scale };

TweenCore& Shake(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 Channel channel, const char* operation) {
    // Must precede ShakePoints, which multiplies the duration and rounds it to an integer; NaN or
    // infinity has no meaningful result there.
    RequireDuration(duration, operation);
    transform.ThrowIfDestroyed();
    Transform* t = &transform;
    auto points = ShakePoints(duration, strength, vibrato, randomness, fadeOut, operation);
    switch (channel) {
        case Channel::Position:
            return Offsets(
                transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                std::move(points), duration);
        case Channel::Rotation:
            return Offsets(
                transform, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                std::move(points), duration);
        // Scale leaves the switch and is handled by the return below, so every path out of the
        // function returns a core.
        case Channel::Scale:
            break;
    }
    return Offsets(
        transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, std::move(points),
        duration);
}

TweenCore& Punch(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity, Channel channel,
                 const char* operation) {
    // The same order as in Shake: duration, transform, then points, with the core created last.
    RequireDuration(duration, operation);
    transform.ThrowIfDestroyed();
    Transform* t = &transform;
    auto points = PunchPoints(duration, punch, vibrato, elasticity, operation);
    switch (channel) {
        case Channel::Position:
            return Offsets(
                transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                std::move(points), duration);
        case Channel::Rotation:
            return Offsets(
                transform, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                std::move(points), duration);
        case Channel::Scale:
            break;
    }
    return Offsets(
        transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, std::move(points),
        duration);
}

}  // namespace

// Copies just the two numbers that identify the core, so the handle holds no pointer to it.
Tween Tweens::Handle(const detail::TweenCore& core) {
    return Tween(core.slot, core.serial);
}

// ---- values ----

Tween Tweens::MakeValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // The overloads differ only in value type, which CreateValue deduces. They all report errors
    // as "Tweens.To", the call the user made.
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<double()> getter, std::function<void(double)> setter, double end,
                        float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                        float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                        float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                        float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                        float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::MakeValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Handle(CreateValue(std::move(getter), std::move(setter), end, duration, "Tweens.To"));
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                      float duration) {
    // Tested here because the lambdas below are never empty themselves; the check in CreateValue
    // would pass even if the functions they wrap were unset.
    if (!getter || !setter) throw std::invalid_argument("Tweens.ToAlpha: the getter and setter must be set");
    auto alpha = [getter] { return getter().a; };
    auto write = [getter, setter](float a) {
        // Reads the colour afresh for each write, so a change made elsewhere to red, green or blue
        // survives the fade.
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return Handle(CreateValue<float>(alpha, write, endAlpha, duration, "Tweens.ToAlpha"));
}

Sequence Tweens::NewSequence() {
    auto& core = TweenManager::Get().Create<detail::SequenceCore>();
    return Sequence(core.slot, core.serial);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime) {
    RequireDuration(seconds, "Tweens.DelayedCall");
    auto& core = TweenManager::Get().Create<detail::CallCore>(seconds, std::move(callback));
    // Set after creation, as the constructor takes only the delay and the callback.
    core.unscaled = unscaledTime;
    return Handle(core);
}

// ---- kills ----

int Tweens::KillObject(const Object* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    // A null target can arrive from an empty Ref. Without this test it would equal any flagged
    // core whose own reference yields null.
    if (!manager || !target) return 0;
    return manager->KillWhere(
        [target](const TweenCore& core) { return core.hasObjectTarget && core.target.get() == target; }, complete);
}

int Tweens::Kill(TweenTargetId id, bool complete) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return 0;
    const auto value = static_cast<uint64_t>(id);
    // The flag keeps cores without an id from matching through whatever targetId holds, so an id
    // of 0 finds only tweens that were given it.
    return manager->KillWhere([value](const TweenCore& core) { return core.hasIdTarget && core.targetId == value; },
                              complete);
}

// ---- transform shortcuts ----

Tween Tweens::Move(Transform& transform, Vector3 end, float duration) {
    // A plain pointer is captured by value, here and in the shortcuts below, so the stored
    // functions do not refer to this call's parameter.
    Transform* t = &transform;
    return Handle(TransformValue<Vector3>(
        transform, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration, "Tweens.Move"));
}

Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    return Handle(
        AxisValue<&Transform::position, &Transform::SetPosition, 0>(transform, end, duration, "Tweens.MoveX"));
}

Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    return Handle(
        AxisValue<&Transform::position, &Transform::SetPosition, 1>(transform, end, duration, "Tweens.MoveY"));
}

Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
    return Handle(
        AxisValue<&Transform::position, &Transform::SetPosition, 2>(transform, end, duration, "Tweens.MoveZ"));
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Handle(TransformValue<Vector3>(
        transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration,
        "Tweens.LocalMove"));
}

Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    return Handle(AxisValue<&Transform::localPosition, &Transform::SetLocalPosition, 0>(transform, end, duration,
                                                                                        "Tweens.LocalMoveX"));
}

Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    return Handle(AxisValue<&Transform::localPosition, &Transform::SetLocalPosition, 1>(transform, end, duration,
                                                                                        "Tweens.LocalMoveY"));
}

Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return Handle(AxisValue<&Transform::localPosition, &Transform::SetLocalPosition, 2>(transform, end, duration,
                                                                                        "Tweens.LocalMoveZ"));
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Handle(TransformValue<Vector3>(
        transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration,
        "Tweens.Scale"));
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
    // A uniform scale is a full vector tween: 2 becomes (2, 2, 2) and all three axes are written,
    // unlike ScaleX and its siblings.
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::ScaleX(Transform& transform, float end, float duration) {
    return Handle(
        AxisValue<&Transform::localScale, &Transform::SetLocalScale, 0>(transform, end, duration, "Tweens.ScaleX"));
}

Tween Tweens::ScaleY(Transform& transform, float end, float duration) {
    return Handle(
        AxisValue<&Transform::localScale, &Transform::SetLocalScale, 1>(transform, end, duration, "Tweens.ScaleY"));
}

Tween Tweens::ScaleZ(Transform& transform, float end, float duration) {
    return Handle(
        AxisValue<&Transform::localScale, &Transform::SetLocalScale, 2>(transform, end, duration, "Tweens.ScaleZ"));
}

Tween Tweens::Rotate(Transform& transform, Vector3 endEuler, float duration) {
    // The final true selects the Euler handling in TransformValue. Without it the angles would be
    // tweened as an ordinary vector.
    Transform* t = &transform;
    return Handle(TransformValue<Vector3>(
        transform, [t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, endEuler, duration,
        "Tweens.Rotate", true));
}

Tween Tweens::LocalRotate(Transform& transform, Vector3 endEuler, float duration) {
    Transform* t = &transform;
    return Handle(TransformValue<Vector3>(
        transform, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, endEuler,
        duration, "Tweens.LocalRotate", true));
}

Tween Tweens::RotateQuaternion(Transform& transform, Quaternion end, float duration) {
    // Works on the quaternion itself, so the Euler flag plays no part.
    Transform* t = &transform;
    return Handle(TransformValue<Quaternion>(
        transform, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration,
        "Tweens.RotateQuaternion"));
}

Tween Tweens::LookAt(Transform& transform, Vector3 towards, float duration, Vector3 up) {
    // Needed here as well as in TransformValue, because the position is read before that helper
    // runs.
    transform.ThrowIfDestroyed();
    const Vector3 direction = towards - transform.position();
    // A target closer than about 1e-6 units gives no usable direction, so the current rotation
    // becomes the end and the tween holds it. The end is fixed here; moving the transform later
    // does not change it.
    const Quaternion end =
        direction.sqrMagnitude() < 1e-12f ? transform.rotation() : Quaternion::LookRotation(direction, up);
    Transform* t = &transform;
    return Handle(TransformValue<Quaternion>(
        transform, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration,
        "Tweens.LookAt"));
}

Tween Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Handle(
        Shake(transform, duration, strength, vibrato, randomness, fadeOut, Channel::Position, "Tweens.ShakePosition"));
}

Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // A single strength is spread over all three axes and passed to the vector form, so both draw
    // their offsets the same way.
    return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Handle(
        Shake(transform, duration, strength, vibrato, randomness, fadeOut, Channel::Rotation, "Tweens.ShakeRotation"));
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Handle(
        Shake(transform, duration, strength, vibrato, randomness, fadeOut, Channel::Scale, "Tweens.ShakeScale"));
}

Tween Tweens::ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween Tweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Punch takes the vector before the duration, while Shake takes the duration first.
    return Handle(Punch(transform, punch, duration, vibrato, elasticity, Channel::Position, "Tweens.PunchPosition"));
}

Tween Tweens::PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Handle(Punch(transform, punch, duration, vibrato, elasticity, Channel::Rotation, "Tweens.PunchRotation"));
}

Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Handle(Punch(transform, punch, duration, vibrato, elasticity, Channel::Scale, "Tweens.PunchScale"));
}

}  // namespace platform

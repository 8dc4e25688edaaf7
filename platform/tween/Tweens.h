#pragma once
// Tweens: the tween service of the running engine. It creates tweens and sequences, delayed calls
// and the transform shortcuts, and kills tweens by target. The manager behind it is made per
// engine (in its service slots, by the first tween), advances every tween once per frame in the
// Tweens step (the scaled tweens, then the unscaled ones, each in order of creation) and is
// dropped, with every tween and without callbacks, when the engine shuts down. Creating a tween
// without a running engine raises std::logic_error.
//
// Rules every tween follows:
// - It reads its start value when it is created, not when it first moves (nested tweens of a
//   sequence are the exception, see Tween.h).
// - Tweens advance in order of creation, so when two tweens write one property in a frame, the
//   newer one wins. A tween created before the frame's tween step advances in that step by the
//   frame's delta; one created during the tween step (in a callback) first advances on the next
//   frame.
// - A tween of duration 0 completes at the next tween update, even at time scale 0, and writes
//   its end value.
// - Durations are finite seconds >= 0 (std::invalid_argument otherwise).
#include <functional>
#include <type_traits>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

namespace detail {
class TweenCore;
}

class Tweens {
public:
    // A tween of any supported value type, deduced from `end`, through a getter and a setter.
    // Quaternions interpolate spherically, the shorter way. An int tween interpolates in double
    // precision and rounds half away from zero (2.5 -> 3, -2.5 -> -3), saturating at the int range.
    template <class T, class Getter, class Setter>
    static Tween To(Getter&& getter, Setter&& setter, T end, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int> ||
                          std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                          std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>,
                      "Tweens::To supports float, double, int, Vector2, Vector3, Vector4, Quaternion and Color");
        return MakeValue(std::function<T()>(std::forward<Getter>(getter)),
                         std::function<void(T)>(std::forward<Setter>(setter)), end, duration);
    }
    // The alpha of a colour; red, green and blue are left as the getter gives them at each write.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);

    static Sequence NewSequence();
    // Calls `callback` after `seconds` (scaled time unless `unscaledTime`); kill the handle to cancel.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime = false);

    // Kills the tweens and sequences of `target` that are not nested in a sequence, in order of
    // creation, and returns their number. With `complete` it writes each end value and runs each
    // completion inside the call; without, it writes nothing and runs no completion (only OnKill).
    // Killing from inside a completion, the tweens this Kill works through included, is safe. The
    // target is matched by identity: a scene object's tweens are not its transform's.
    template <class T>
    static int Kill(const Ref<T>& target, bool complete = false) {
        return KillObject(target.get(), complete);
    }
    static int Kill(const Object& target, bool complete = false) { return KillObject(&target, complete); }
    static int Kill(TweenTargetId id, bool complete = false);

    // Transform shortcuts. Move* write the world position, LocalMove* the local position, Scale* the
    // local scale; the X/Y/Z forms tween one component and leave the others as they are at each write.
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);
    static Tween ScaleZ(Transform& transform, float end, float duration);
    // Euler angles (degrees, order z, x, y): each angle goes the short way round to the given value,
    // while with SetRelative the given angles are added as they are, so (0, 360, 0) turns once.
    static Tween Rotate(Transform& transform, Vector3 endEuler, float duration);
    static Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration);
    // Slerps the world rotation.
    static Tween RotateQuaternion(Transform& transform, Quaternion end, float duration);
    // Turns the world rotation, the short way, to look from the transform's position at creation
    // towards `towards`.
    static Tween LookAt(Transform& transform, Vector3 towards, float duration, Vector3 up = Vector3::up());

    // Shakes and punches work on the local position, local Euler angles or local scale and end
    // where they started; loops replay them from their start (Incremental counts as Restart).
    //
    // Shake: the value jumps between random offsets around its start, round(vibrato * duration) of
    // them (at least 2 segments), each up to `strength` on each axis, each swinging to the opposite
    // side of the previous one, turned away from it by a random angle of up to `randomness` degrees
    // (0: straight back and forth on one random axis; 180: anywhere). With fadeOut the offsets
    // shrink linearly to nothing by the end. The directions come from the engine's Random at
    // creation.
    static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    // Punch: the value swings out by `punch`, then back past the start by `elasticity` (0..1) of
    // the swing, and on, round(vibrato * duration) segments (at least 2) of linearly shrinking swings.
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

private:
    static Tween Handle(const detail::TweenCore& core);
    static int KillObject(const Object* target, bool complete);
    static Tween MakeValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween MakeValue(std::function<double()> getter, std::function<void(double)> setter, double end,
                           float duration);
    static Tween MakeValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static Tween MakeValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                           float duration);
    static Tween MakeValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                           float duration);
    static Tween MakeValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                           float duration);
    static Tween MakeValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                           float duration);
    static Tween MakeValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
};

}  // namespace platform

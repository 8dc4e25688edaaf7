#pragma once
// Ease: the shape of a tween's progress. EvaluateEase maps linear progress t (0 at the start, 1 at
// the end) to eased progress; every ease gives 0 at t = 0 and 1 at t = 1, and the elastic and back
// eases leave [0, 1] in between. t is not clamped: callers pass 0..1.
//
// Decisions:
// - The classic families (Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce) follow
//   the standard closed-form equations. In* starts slowly, Out* ends slowly, InOut* does both, with
//   the halves mirrored about (0.5, 0.5).
// - Two ease parameters, amplitude and period; NaN (or the short overloads) means "the ease's own
//   default". Back reads amplitude as its overshoot (default 1.70158; InOutBack scales it by 1.525).
//   Elastic reads amplitude (default 1; values below 1 count as 1) and period (default 0.3, 0.45 for
//   InOutElastic; a period <= 0 takes the default). Other classic eases ignore both.
// - Flash eases are this engine's own: the value runs to the end, back towards the start, and to the
//   end again, reaching the end `amplitude` times (rounded, at least 1; default 1, which makes Flash
//   a plain sine-shaped rise) and ending there. Progress follows |sin((2n - 1) * pi/2 * u)| where u is
//   t (Flash), t^2 (InFlash), 1 - (1 - t)^2 (OutFlash) or InOutQuad(t) (InOutFlash). The period is the
//   decay in [0, 1] (clamped; default 0): how much shallower the returns towards the start become by
//   the end, the value being 1 - (1 - f) * (1 - decay * u).
// - Linear is the identity. The tweens' default ease is OutQuad (see Tween.h).
#include <cmath>
#include <limits>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kDefaultEaseParameter = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kDefaultBackOvershoot = 1.70158f;

float EvaluateEase(Ease ease, float t, float amplitude = kDefaultEaseParameter, float period = kDefaultEaseParameter);

}  // namespace platform

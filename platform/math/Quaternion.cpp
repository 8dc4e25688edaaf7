/*
 * Builds, inverts, compares, blends and decomposes quaternions, keeping no state between calls.
 * Euler multiplies three AngleAxis turns, and eulerAngles takes that product apart again in double
 * precision. LookRotation feeds an orthonormal basis to FromBasis or falls back on FromToRotation,
 * which gets its half-turn axis from AnyPerpendicular. RotateTowards converts a step in degrees
 * into a fraction of Angle and passes it to SlerpUnclamped. Angle and the interpolations do not
 * normalise their inputs, so they expect unit quaternions.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace platform {
namespace {

// Below this cos(x) the roll cannot be told from the yaw any more (float noise in an exact
// +-90 pitch reaches about 5e-7) and is folded into it, at an error of about 2 * cos(x) radians.
constexpr double kGimbalThreshold = 5e-6;

// Carries the intermediate products of eulerAngles, where float rounding would be close in size to
// kGimbalThreshold.
struct DoubleQuaternion {
    double x, y, z, w;
};

DoubleQuaternion Multiply(DoubleQuaternion a, DoubleQuaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
    if (degrees < 0.0) degrees += 360.0;
    float wrapped = static_cast<float>(degrees);
    // A tiny negative angle such as -1e-9 becomes just under 360 as a double but rounds to 360.0f,
    // which would break the half-open range. Adding 0.0f below turns -0 into +0.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped + 0.0f;
}

// Reads the vectors as matrix columns, which must be orthonormal with Cross(right, up) == forward.
// Each branch divides by four times a component known to be large, so s stays away from zero. For
// a half turn about y the diagonal is (-1, 1, -1) and the trace -1; the m11 branch gets s = 4 and
// y = 1.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vector3 AnyPerpendicular(Vector3 unit) {
    // Crossing with right() would nearly vanish for a unit close to the x axis, hence the switch
    // to up() there.
    return Vector3::Cross(unit, Mathf::Abs(unit.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    // Rounding can push w slightly past 1, which would make both acos and the square root below
    // NaN.
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - cw * cw);
    if (s < 1e-6f) {
        axis = Vector3::right();
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s).normalized();
    }
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) return Vector3::zero();
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;

    // Pitch and roll come from the rotation matrix R = Ry * Rx * Rz. Near x = +-90 the roll read
    // from the matrix is noisy, so the yaw is solved from q * Rz^-1 * Rx^-1 rather than read
    // independently; the three angles then reproduce q even where each alone is ill-conditioned.
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // m10 and m11 are cos(x) * sin(z) and cos(x) * cos(z), so this root is never negative and the
    // atan2 below keeps the pitch within -90..90.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    // With the roll folded away, Euler(90, 30, 10) reads back as about (90, 20, 0), because at x =
    // 90 a z turn acts as an opposite y turn.
    const double ez = cosX > kGimbalThreshold ? std::atan2(m10, m11) : 0.0;
    const DoubleQuaternion inverseRoll{0.0, 0.0, -std::sin(ez * 0.5), std::cos(ez * 0.5)};
    const DoubleQuaternion inversePitch{-std::sin(ex * 0.5), 0.0, 0.0, std::cos(ex * 0.5)};
    // The roll must be removed before the pitch, since q = Ry * Rx * Rz peels off from the right.
    // What remains is a pure y turn. Negating q shifts ey by 360 degrees, which WrapDegrees
    // removes.
    const DoubleQuaternion yaw = Multiply(Multiply({qx, qy, qz, qw}, inverseRoll), inversePitch);
    const double ey = 2.0 * std::atan2(yaw.y, yaw.w);
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // The operand order matters: Cross(up, forward) is +right. The part of upwards along f adds
    // nothing, so upwards need not be perpendicular to forward.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    if (d < -1.0f + 1e-6f) {
        const Vector3 axis = AnyPerpendicular(a);
        // For opposite directions the cross product vanishes and gives no axis; w = 0 makes this a
        // half turn about a perpendicular one.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // (sin * axis, 1 + cos) is the half-angle quaternion scaled by 2 * cos(half), so normalising
    // finishes it without trigonometry. Right to up gives (0, 0, 1, 1), a 90 degree turn about
    // forward.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float n = Dot(rotation, rotation);
    if (n < 1e-30f) return identity();
    return {-rotation.x / n, -rotation.y / n, -rotation.z / n, rotation.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence Abs; Min keeps rounding from taking acos out of its
    // domain.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // Flipping b keeps its rotation but selects the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    // Here sine is close to zero and the cosine may even round above 1, so linear weights replace
    // the division; the final normalisation restores the length.
    if (cosine > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(cosine);
        const float sine = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The lower bound is where the remaining angle reaches 180. With angle = 60, a step of 15
    // gives t = 0.25, while -200 is held at t = -2, which is 120 degrees away from the start.
    return SlerpUnclamped(from, to, Mathf::Clamp(maxDegreesDelta / angle, (angle - 180.0f) / angle, 1.0f));
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-6f) return identity();
    return {x / n, y / n, z / n, w / n};
}

}  // namespace platform

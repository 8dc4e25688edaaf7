#pragma once
// A rotation as a unit quaternion (x, y, z imaginary, w real) in the engine's left-handed space.
//
// Decisions:
// - Positive angles turn clockwise when looking from the positive end of the axis towards the
//   origin: AngleAxis(90, up) turns forward into right, AngleAxis(90, right) turns up into forward.
// - Euler angles are degrees applied z first, then x, then y:
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
//   eulerAngles() returns each angle in [0, 360) with x in [0, 90] or [270, 360). Where x is
//   within about 0.0003 degrees of +-90 the y and z turns share an axis, and the whole turn is
//   reported in y with z = 0.
// - a * b applies b first, then a. q * v rotates v.
// - The default value is the identity.
// - operator== is approximate: true when |Dot(a, b)| > 1 - 1e-6, so q and -q compare equal.
// - LookRotation of a zero forward is the identity; when forward is parallel to up, the result is
//   the shortest turn from +z onto forward.

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(axis, v);
        return v + q.w * t + Vector3::Cross(axis, t);
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    friend bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f; }

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // The rotation by angle degrees about axis; the identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Degrees and unit axis of the rotation; angle in [0, 360], axis (1, 0, 0) for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    Vector3 eulerAngles() const;

    // The rotation whose +z faces forward and whose +y leans towards upwards.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest rotation turning direction from onto direction to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The conjugate divided by the squared norm; the identity for a zero quaternion.
    static Quaternion Inverse(Quaternion rotation);
    // The angle in degrees (0..180) needed to turn a into b.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the shorter arc; Slerp and Lerp clamp t to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees; a negative step turns away, stopping
    // 180 degrees from to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit length; a (nearly) zero quaternion normalises to the identity.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
};

}  // namespace platform

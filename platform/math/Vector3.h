#pragma once
// A 3D float vector: positions, directions, scales and Euler angles in the engine's left-handed
// space (x right, y up, z forward).
//
// Decisions:
// - operator== is approximate: true when the squared magnitude of the difference is below 1e-10.
//   It is therefore not transitive; use exact field comparison where that matters.
// - normalized() of a vector shorter than 1e-5 is zero.
// - Cross uses the usual component formula, so in this left-handed space Cross(right, up) is forward.
// - Angles are in degrees, except RotateTowards, whose step is in radians.
// - Converts implicitly to and from Vector2 (dropping z, or with z = 0).
// - operator[] checks its index and throws std::out_of_range.
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Vector3 index must be 0, 1 or 2");
        }
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float length = magnitude();
        if (length < 1e-5f) return zero();
        return {x / length, y / length, z / length};
    }
    void Normalize() { *this = normalized(); }

    std::string ToString() const {
        std::string text = "(";
        detail::AppendFixed2(text, x);
        text += ", ";
        detail::AppendFixed2(text, y);
        text += ", ";
        detail::AppendFixed2(text, z);
        text += ")";
        return text;
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves by at most maxDistanceDelta; a negative delta moves away from target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
        if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
        return vector;
    }
    // The unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle(from, to), positive when from -> to is a positive turn about axis, as Quaternion::AngleAxis turns.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Mirrors inDirection about the plane whose normal is inNormal (expected unit length).
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    // The component of vector along onNormal; zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 vector, Vector3 onNormal) {
        const float sqrLength = Dot(onNormal, onNormal);
        if (sqrLength < 1e-20f) return zero();
        return onNormal * (Dot(vector, onNormal) / sqrLength);
    }
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }

    // Spherical interpolation: the direction turns at a constant rate while the length is
    // interpolated linearly; t is clamped to [0, 1]. Opposite vectors turn about an arbitrary
    // perpendicular axis.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        const float lengthA = a.magnitude();
        const float lengthB = b.magnitude();
        if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
        const Vector3 unitA = a / lengthA;
        const Vector3 unitB = b / lengthB;
        const float angle = std::acos(Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f));
        return Turn(unitA, unitB, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
    }
    // Turns current towards target by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta. A negative angle step turns away, stopping when opposite to target.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
        const float lengthA = current.magnitude();
        const float lengthB = target.magnitude();
        if (lengthA < 1e-5f || lengthB < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
        const Vector3 unitA = current / lengthA;
        const Vector3 unitB = target / lengthB;
        const float angle = std::acos(Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f));
        const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
        return Turn(unitA, unitB, step) * Mathf::MoveTowards(lengthA, lengthB, maxMagnitudeDelta);
    }

    // The vector form of Mathf::SmoothDamp: the change is clamped by length and the target is never passed.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 originalTarget = target;
        const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector3 result = target + (change + temp) * exp;
        if (Dot(originalTarget - current, result - originalTarget) > 0.0f) {
            result = originalTarget;
            currentVelocity = zero();
        }
        return result;
    }

private:
    // The unit vector at `angle` radians from unit vector `from`, in the plane of from and `towards`.
    static Vector3 Turn(Vector3 from, Vector3 towards, float angle) {
        Vector3 perpendicular = towards - from * Dot(from, towards);
        if (perpendicular.sqrMagnitude() < 1e-12f) {
            perpendicular = Cross(from, std::fabs(from.x) < 0.9f ? right() : up());
        }
        return from * std::cos(angle) + perpendicular.normalized() * std::sin(angle);
    }
};

}  // namespace platform

#pragma once
// A 2D float vector: screen and touch positions (pixels, origin bottom left), UI sizes, texture
// coordinates and 2D directions.
//
// Decisions:
// - operator== is approximate: true when the squared magnitude of the difference is below 1e-10.
//   It is therefore not transitive; use exact field comparison where that matters.
// - normalized() of a vector shorter than 1e-5 is zero.
// - Angles are in degrees; SignedAngle is positive counter-clockwise (from +x towards +y).
// - operator[] checks its index and throws std::out_of_range.
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"

namespace platform {

namespace detail {
// Appends f with two decimals and "." as separator, independent of the C locale.
inline void AppendFixed2(std::string& out, float f) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), f, std::chars_format::fixed, 2);
    out.append(buffer, result.ptr);
}
}  // namespace detail

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float vx, float vy) : x(vx), y(vy) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2 index must be 0 or 1");
        }
    }
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float length = magnitude();
        if (length < 1e-5f) return zero();
        return {x / length, y / length};
    }
    void Normalize() { *this = normalized(); }

    std::string ToString() const {
        std::string text = "(";
        detail::AppendFixed2(text, x);
        text += ", ";
        detail::AppendFixed2(text, y);
        text += ")";
        return text;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Moves by at most maxDistanceDelta; a negative delta moves away from target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
        if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
        return vector;
    }
    // The unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Mirrors inDirection about the line whose normal is inNormal (expected unit length).
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    // inDirection turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }
    // The vector form of Mathf::SmoothDamp: the change is clamped by length and the target is never passed.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector2 originalTarget = target;
        const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector2 result = target + (change + temp) * exp;
        if (Dot(originalTarget - current, result - originalTarget) > 0.0f) {
            result = originalTarget;
            currentVelocity = zero();
        }
        return result;
    }
};

}  // namespace platform

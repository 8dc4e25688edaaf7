/*
 * Provides a four-component value type whose arithmetic, lengths, interpolation and projection
 * treat w just like x, y and z. Operators and helpers return new values, while the compound
 * assignments and Normalize write the result back into the object. Length-based methods build on
 * sqrMagnitude, and ToString borrows the number formatting that Vector2.h defines.
 */
#pragma once
// A 4D float vector: homogeneous coordinates, matrix columns and shader parameters.
//
// Decisions:
// - operator== is approximate: true when the squared magnitude of the difference is below 1e-10.
// - normalized() of a vector shorter than 1e-5 is zero.
// - Converts implicitly to and from Vector3 (dropping w, or with w = 0).
// - operator[] checks its index and throws std::out_of_range.
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Starts at 0, unlike the w of Quaternion, so a default Vector4 is the zero vector.
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}
    // Because w becomes 0, a converted position behaves as a direction in homogeneous maths; set w
    // = 1 explicitly for a point. A Vector2 does not convert implicitly, as that would take two
    // user-defined conversions.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // No perspective divide happens: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Vector4 index must be 0..3");
        }
    }
    // Reuses the checked switch above; the cast writes nothing, since the reference is read at
    // once and returned as a copy.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // w counts towards the length: (3, 0, 0, 4) becomes (0.6, 0, 0, 0.8).
    Vector4 normalized() const {
        const float length = magnitude();
        if (length < 1e-5f) return zero();
        return {x / length, y / length, z / length, w / length};
    }
    void Normalize() { *this = normalized(); }

    std::string ToString() const {
        std::string text = "(";
        detail::AppendFixed2(text, x);
        text += ", ";
        detail::AppendFixed2(text, y);
        text += ", ";
        detail::AppendFixed2(text, z);
        text += ", ";
        detail::AppendFixed2(text, w);
        text += ")";
        return text;
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    // The limit is a distance of 1e-5. Steps of 8e-6 show why equality does not chain: 0 equals
    // 8e-6 and 8e-6 equals 1.6e-5, yet 0 and 1.6e-5 differ.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t is free to leave 0..1 and then extrapolates: from 2 to 4 with t = 1.5 gives 5.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    // Moves by at most maxDistanceDelta; a negative delta moves away from target.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        // The sign test must accompany the squares, which lose it: at distance 2 a delta of -3
        // would otherwise pass as 4 <= 9 and snap to target. The zero test prevents a division by
        // zero below, so even a negative delta stays put at the target.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Works per component, so the result may equal neither input: x and y of (1, 5) and (2, 3)
    // give (1, 3).
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // The component of a along b; zero when b is (nearly) zero.
    static Vector4 Project(Vector4 a, Vector4 b) {
        // Dividing by the squared length spares a square root and lets b have any length: a = (3,
        // 4, 0, 0) on b = (2, 0, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0, 0).
        const float sqrLength = Dot(b, b);
        if (sqrLength < 1e-20f) return zero();
        return b * (Dot(a, b) / sqrLength);
    }
};

}  // namespace platform

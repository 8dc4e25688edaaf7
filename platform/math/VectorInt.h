/*
 * Does per-component integer math for 2D and 3D vectors through a few shared helpers. Sums,
 * differences, products and negation go through the wrapping helpers, which compute in unsigned
 * and cast back, while division goes through the checked one. The compound operators reuse the
 * binary ones, so each rule has a single home. Lengths and distances leave int for double before
 * they multiply or subtract, so they stay meaningful where the int results would wrap. Conversions
 * from float vectors hand each component to Mathf.
 */
#pragma once
// Integer vectors: grid cells, pixel sizes and tile coordinates.
//
// Decisions:
// - Arithmetic wraps on overflow (two's complement) instead of being undefined; division by zero
//   throws std::domain_error.
// - operator== is exact. operator[] checks its index and throws std::out_of_range.
// - Convert implicitly to the float vectors; the way back is explicit through FloorToInt,
//   CeilToInt or RoundToInt (half to even, saturating like Mathf).
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

namespace detail {
// Signed overflow is undefined in C++, unsigned overflow is not, so the sum is formed in unsigned
// and its bits are read back as int. WrapAdd(2147483647, 1) gives -2147483648.
constexpr int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
// Same detour through unsigned: WrapSub(-2147483648, 1) gives 2147483647.
constexpr int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
// Keeps the low 32 bits of the product, so 65536 * 65536 gives 0.
constexpr int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}
// The lowest int has no positive counterpart: WrapNeg(-2147483648) returns -2147483648. A negated
// value is therefore not always of the opposite sign.
constexpr int WrapNeg(int a) {
    return static_cast<int>(0u - static_cast<unsigned>(a));
}
// The one helper that can throw. Both special divisors are handled before the built-in division,
// for which they are undefined or can be.
inline int CheckedDiv(int a, int b) {
    if (b == 0) throw std::domain_error("integer vector divided by zero");
    // -2147483648 / -1 does not fit in an int and would be undefined, so this divisor becomes a
    // wrapping negation.
    if (b == -1) return WrapNeg(a);
    // Truncates toward zero: -7 / 2 is -3, not -4. Mapping negative positions to cells this way
    // makes the cells around zero wider than the others.
    return a / b;
}
}  // namespace detail

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int vx, int vy) : x(vx), y(vy) {}
    // A float holds every integer exactly only up to 16777216 in magnitude; 16777217 becomes
    // 16777216. Large coordinates can lose their last digits here.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // Returns a reference, so v[1] = 5 writes y. Any other index, negative ones included, throws.
    int& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2Int index must be 0 or 1");
        }
    }
    // Borrows the non-const switch to keep the index check in one place. Nothing is written
    // through the cast and the result is a copy, so a const vector stays untouched.
    int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

    // Wraps like the other int arithmetic: (46341, 0) gives -2147479015. Compare lengths with it
    // only while the true sum stays within 2147483647; otherwise use magnitude().
    constexpr int sqrMagnitude() const { return detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)); }
    // Each product is formed in double, so (46341, 0) gives 46341 although its int square would
    // wrap.
    float magnitude() const {
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }

    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    constexpr Vector2Int operator-() const { return {detail::WrapNeg(x), detail::WrapNeg(y)}; }
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
        return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
    }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
        return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
    }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) {
        return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d)};
    }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return a * d; }
    // With d == 0 the first component already throws, so no partly divided vector comes out.
    friend Vector2Int operator/(Vector2Int a, int d) {
        return {detail::CheckedDiv(a.x, d), detail::CheckedDiv(a.y, d)};
    }
    constexpr Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    constexpr Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
    // The quotient is complete before it is assigned, so a throw on zero leaves this vector as it
    // was.
    Vector2Int& operator/=(int d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;

    // Widens before subtracting. Coordinates at opposite ends of the int range differ by up to
    // 4294967295, which (a - b).magnitude() would wrap first.
    static float Distance(Vector2Int a, Vector2Int b) {
        const double dx = static_cast<double>(a.x) - b.x;
        const double dy = static_cast<double>(a.y) - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) {
        return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y)};
    }
    // Works per component, so the result can equal neither input: Min of (1, 5) and (3, 2) is (1,
    // 2). With Max it gives the corners of the box around two points.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Goes down for negatives too: -0.5 becomes -1, where a plain cast would give 0.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

// The three-component twin of Vector2Int, built on the same helpers. A change to a rule in one
// struct has to be made in the other as well.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int vx, int vy, int vz) : x(vx), y(vy), z(vz) {}
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    int& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Vector3Int index must be 0, 1 or 2");
        }
    }
    // Reads through the non-const switch, as in Vector2Int, and returns a copy.
    int operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

    // Wrapping addition gives the same result in any order, so the nesting does not matter. The
    // sum can come out negative or zero for a long vector.
    constexpr int sqrMagnitude() const {
        return detail::WrapAdd(detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)), detail::WrapMul(z, z));
    }
    // The components become double first, so no square overflows.
    float magnitude() const {
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }

    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }

    constexpr Vector3Int operator-() const { return {detail::WrapNeg(x), detail::WrapNeg(y), detail::WrapNeg(z)}; }
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y), detail::WrapAdd(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y), detail::WrapSub(a.z, b.z)};
    }
    friend constexpr Vector3Int operator*(Vector3Int a, int d) {
        return {detail::WrapMul(a.x, d), detail::WrapMul(a.y, d), detail::WrapMul(a.z, d)};
    }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return a * d; }
    friend Vector3Int operator/(Vector3Int a, int d) {
        return {detail::CheckedDiv(a.x, d), detail::CheckedDiv(a.y, d), detail::CheckedDiv(a.z, d)};
    }
    constexpr Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    constexpr Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
    Vector3Int& operator/=(int d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;

    // Each difference is taken in double for the same reason as in Vector2Int::Distance.
    static float Distance(Vector3Int a, Vector3Int b) {
        const double dx = static_cast<double>(a.x) - b.x;
        const double dy = static_cast<double>(a.y) - b.y;
        const double dz = static_cast<double>(a.z) - b.z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) {
        return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y), detail::WrapMul(a.z, b.z)};
    }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

}  // namespace platform

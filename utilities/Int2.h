/*
 * Gives grid code a value pair that can be compared, hashed, visited and turned into float
 * vectors. Integer arithmetic widens to 64 bits, computes there and passes the result through
 * Wrap, so no 32-bit signed overflow occurs on the way. Comparison and hashing use both
 * components, which lets the pair serve as a key in unordered containers.
 */
#pragma once
// Int2: a pair of 32-bit integers for grid sizes, coordinates and integer intervals. Arithmetic
// wraps on overflow (two's complement); division truncates towards zero, and dividing by a pair
// with a zero component raises std::domain_error instead of faulting.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/Random.h"
#include "platform/math/Math.h"
#include "platform/text/Format.h"

struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Int2() = default;
    constexpr Int2(int32_t _x, int32_t _y) : x(_x), y(_y) {}

    static constexpr Int2 zero() { return {0, 0}; }
    static constexpr Int2 right() { return {1, 0}; }
    static constexpr Int2 up() { return {0, 1}; }
    static constexpr Int2 one() { return {1, 1}; }

    // (random in [0, x), random in [0, y)), drawn in that order.
    Int2 GetRandom() const {
        int32_t a = platform::Random::Range(0, x);
        int32_t b = platform::Random::Range(0, y);
        return {a, b};
    }
    // Widening before the negation matters for -2147483648, whose absolute value does not fit: it
    // wraps back to -2147483648, so the result can be negative.
    Int2 Abs() const { return {Wrap(x < 0 ? -int64_t(x) : x), Wrap(y < 0 ? -int64_t(y) : y)}; }
    // 65536 by 65536 wraps to 0.
    int32_t GetAmount() const { return Wrap(int64_t(x) * y); }
    bool CheckIfInBounds(Int2 bounds) const { return x >= 0 && x < bounds.x && y >= 0 && y < bounds.y; }
    // x indexes the outer container and y the inner one. The row length is read from grid[0], so
    // the answer holds for rectangular grids; an empty grid fails on x before grid[0] is touched.
    template <class Grid>
    bool CheckIfInBounds(const Grid& grid) const {
        return x >= 0 && static_cast<size_t>(x) < grid.size() && y >= 0 &&
               (grid.empty() || static_cast<size_t>(y) < grid[0].size());
    }

    friend constexpr Int2 operator-(Int2 a) { return {Wrap(-int64_t(a.x)), Wrap(-int64_t(a.y))}; }
    friend constexpr Int2 operator+(Int2 a, Int2 b) { return {Wrap(int64_t(a.x) + b.x), Wrap(int64_t(a.y) + b.y)}; }
    friend constexpr Int2 operator-(Int2 a, Int2 b) { return {Wrap(int64_t(a.x) - b.x), Wrap(int64_t(a.y) - b.y)}; }
    friend constexpr Int2 operator*(Int2 a, Int2 b) { return {Wrap(int64_t(a.x) * b.x), Wrap(int64_t(a.y) * b.y)}; }
    friend Int2 operator/(Int2 a, Int2 b) {
        if (b.x == 0 || b.y == 0) throw std::domain_error("Int2 division by a pair with a zero component");
        // -7 / 2 gives -3. In 64 bits -2147483648 / -1 is a valid 2147483648, which then wraps to
        // -2147483648.
        return {Wrap(int64_t(a.x) / b.x), Wrap(int64_t(a.y) / b.y)};
    }
    friend constexpr Int2 operator*(Int2 a, int32_t k) { return {Wrap(int64_t(a.x) * k), Wrap(int64_t(a.y) * k)}; }
    friend constexpr platform::Vector2 operator*(Int2 a, platform::Vector2 v) {
        return {static_cast<float>(a.x) * v.x, static_cast<float>(a.y) * v.y};
    }
    friend constexpr bool operator==(Int2 a, Int2 b) { return a.x == b.x && a.y == b.y; }

    // Beyond 16777216 neighbouring integers may share a float: 16777217 becomes 16777216.
    operator platform::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    operator platform::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    bool Equals(Int2 other) const { return *this == other; }
    // Multiplying x by 31 makes the order count, so (1, 2) and (2, 1) normally differ.
    size_t GetHashCode() const { return std::hash<int32_t>{}(x)*31u ^ std::hash<int32_t>{}(y); }
    std::string ToString() const {
        return platform::text::Format("(<color=red><b>{0}</b></color>:<color=#00db03><b>{1}</b></color>)", x, y);
    }
    std::string ToStringRaw() const { return platform::text::Format("({0}:{1})", x, y); }

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("x", x);
        v("y", y);
    }

private:
    // Keeps the low 32 bits: 4294967301 becomes 5 and 2147483648 becomes -2147483648.
    static constexpr int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
};

template <>
struct std::hash<Int2> {
    size_t operator()(const Int2& v) const noexcept { return v.GetHashCode(); }
};

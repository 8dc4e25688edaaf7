/*
 * Gives GoogleTest a readable text form for the maths types. GoogleTest finds PrintTo by
 * argument-dependent lookup, so the overloads must stay in the namespace of the types they print
 * and be declared before an expectation compares such values. Bounds is written through the vector
 * printer, so its two parts read like stand-alone vectors.
 */
#pragma once
// GoogleTest printers for the maths types, so that failed expectations show values instead of
// bytes. Prints enough digits to tell nearly equal floats apart.
#include <ostream>

#include "platform/math/Math.h"

namespace platform {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "Vector2(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "Vector3(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "Vector4(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Vector2Int& v, std::ostream* os) {
    *os << "Vector2Int" << v.ToString();
}
inline void PrintTo(const Vector3Int& v, std::ostream* os) {
    *os << "Vector3Int" << v.ToString();
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Braces turn the channels into int, because an 8-bit channel would be streamed as a character: 65
// would show as "A".
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "Color32(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "Bounds(center ";
    PrintTo(b.center, os);
    *os << ", extents ";
    PrintTo(b.extents, os);
    *os << ")";
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << "Matrix4x4[";
    // Separators go before each item but the first, so identity reads Matrix4x4[1 0 0 0; 0 1 0 0;
    // 0 0 1 0; 0 0 0 1].
    for (int row = 0; row < 4; ++row) {
        *os << (row ? "; " : "");
        for (int column = 0; column < 4; ++column) *os << (column ? " " : "") << m(row, column);
    }
    *os << "]";
}

}  // namespace platform

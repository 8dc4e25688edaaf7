#pragma once
// A 4x4 float matrix for transforms and projections, stored column-major (m[col * 4 + row]) so it
// can be handed to GL uniforms as is. Vectors are columns: M * v, and A * B applies B first.
//
// Decisions:
// - The default value is the identity.
// - TRS composes translation * rotation * scale. LookAt is the transform of an object placed at
//   `from` whose +z faces `to`, not a view matrix.
// - Perspective and Ortho follow the GL clip convention: the camera looks down -z in view space,
//   and the near and far planes map to clip z = -1 and +1. A view matrix for them is therefore
//   Scale(1, 1, -1) * cameraTransform.inverse(), flipping the engine's z-forward space. They throw
//   std::invalid_argument for degenerate volumes (zero size, near == far, fov outside (0, 180)).
// - inverse() of a singular matrix is the zero matrix.
// - MultiplyPoint divides by w (infinite when w is 0); MultiplyPoint3x4 assumes an affine matrix;
//   MultiplyVector uses only the upper 3x3.
// - Element, row and column indices are checked and throw std::out_of_range.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
            column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() { return {Vector4(), Vector4(), Vector4(), Vector4()}; }

    float& operator()(int row, int column);
    float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);

    Vector3 MultiplyPoint(Vector3 point) const;
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    Vector3 MultiplyVector(Vector3 vector) const;

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of the upper 3x3 with scale removed (shear is not recovered).
    Quaternion rotation() const;
    // The column lengths, x negated when the matrix mirrors, so TRS(GetPosition(), rotation(),
    // lossyScale()) rebuilds any unsheared transform.
    Vector3 lossyScale() const;

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 vector);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 vector);
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

}  // namespace platform

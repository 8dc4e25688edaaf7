/*
 * Implements element access, products, inversion, decomposition and the builders for transforms
 * and projections. Every index computation relies on column-major storage, so a column is four
 * adjacent floats and a row is four floats spaced four apart. The transform builders all go
 * through TRS, and rotation and lossyScale take such a matrix apart again. Those two are a matched
 * pair: one ignores the x column and the other puts any mirroring there, so changing either alone
 * breaks the round trip. The projection builders fill the array directly and reject degenerate
 * volumes before dividing.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// The text in what names the offending index in the exception message.
void CheckIndex(int index, const char* what) {
    if (index < 0 || index > 3) throw std::out_of_range(std::string("Matrix4x4 ") + what + " index must be 0..3");
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, "row");
    CheckIndex(column, "column");
    // The const overload also lands here through a const_cast, so this body must not modify the
    // matrix.
    return m[column * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, "column");
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index, "column");
    m[index * 4] = column.x;
    m[index * 4 + 1] = column.y;
    m[index * 4 + 2] = column.z;
    m[index * 4 + 3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, "row");
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index, "row");
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result = Matrix4x4::zero();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Walks along a row of a (stride 4) and down a column of b (stride 1). Sums go into a
            // separate result, so a and b may be the same matrix.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    // With w = 1 the translation column takes full effect. An affine matrix leaves w at 1, so the
    // division matters only for projections.
    const Vector4 v = *this * Vector4(point.x, point.y, point.z, 1.0f);
    return Vector3(v.x, v.y, v.z) / v.w;
}

// Skips the bottom row and the division, so with a projection matrix the result differs from
// MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

// Leaves out m[12] to m[14], so translation has no effect, while scale still changes the vector's
// length. Under non-uniform scale, surface normals need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z, m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double, so near-singular transforms keep their precision.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double inv[16];
    // inv collects the adjugate, that is the transposed cofactors, in the same column-major layout
    // as a. Each entry is the signed determinant of a 3x3 block and is divided by the full
    // determinant only at the end.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];

    // Row 0 of the adjugate times column 0 of the matrix gives the determinant, reusing cofactors
    // already computed.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular, so a nearly singular matrix yields very large
    // entries. The finite test also turns NaN or infinite elements that reach det into the zero
    // matrix.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(inv[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) result.m[row * 4 + column] = m[column * 4 + row];
    }
    return result;
}

// Expands by pairs of rows: the s values are 2x2 determinants from rows 0 and 1, the c values from
// rows 2 and 3, and each product joins complementary columns. For example, s0 uses columns 0 and 1
// while c5 uses 2 and 3. This runs in float whereas inverse() works in double, so near zero the
// two can disagree about whether a matrix is singular.
float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    const float s0 = a.m[0] * a.m[5] - a.m[4] * a.m[1];
    const float s1 = a.m[0] * a.m[9] - a.m[8] * a.m[1];
    const float s2 = a.m[0] * a.m[13] - a.m[12] * a.m[1];
    const float s3 = a.m[4] * a.m[9] - a.m[8] * a.m[5];
    const float s4 = a.m[4] * a.m[13] - a.m[12] * a.m[5];
    const float s5 = a.m[8] * a.m[13] - a.m[12] * a.m[9];
    const float c5 = a.m[10] * a.m[15] - a.m[14] * a.m[11];
    const float c4 = a.m[6] * a.m[15] - a.m[14] * a.m[7];
    const float c3 = a.m[6] * a.m[11] - a.m[10] * a.m[7];
    const float c2 = a.m[2] * a.m[15] - a.m[14] * a.m[3];
    const float c1 = a.m[2] * a.m[11] - a.m[10] * a.m[3];
    const float c0 = a.m[2] * a.m[7] - a.m[6] * a.m[3];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Reads only the y and z columns; LookRotation normalises them and derives x itself, so the result
// is a proper rotation even for a mirrored matrix.
Quaternion Matrix4x4::rotation() const {
    const Vector4 up = GetColumn(1);
    const Vector4 forward = GetColumn(2);
    return Quaternion::LookRotation(Vector3(forward.x, forward.y, forward.z), Vector3(up.x, up.y, up.z));
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 right(m[0], m[1], m[2]);
    const Vector3 up(m[4], m[5], m[6]);
    const Vector3 forward(m[8], m[9], m[10]);
    // The triple product is negative when the axes have flipped handedness. Scale(1, -1, 1) comes
    // back as a half turn about z with scale (-1, 1, 1): different parts, but the same matrix when
    // recombined.
    const float mirror = Vector3::Dot(Vector3::Cross(up, forward), right) < 0.0f ? -1.0f : 1.0f;
    return {right.magnitude() * mirror, up.magnitude(), forward.magnitude()};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The formulas below hold only for a unit quaternion; any other length would leak into the
    // scale. An all-zero quaternion becomes the identity here.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    // Each column is a rotated axis times its scale factor, which makes scale act before rotation.
    // For 90 degrees about y, yy and wy are 0.5, so m[0] is 0 and m[2] is -1: x turns to -z.
    result.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    result.m[1] = 2.0f * (xy + wz) * scale.x;
    result.m[2] = 2.0f * (xz - wy) * scale.x;
    result.m[3] = 0.0f;
    result.m[4] = 2.0f * (xy - wz) * scale.y;
    result.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    result.m[6] = 2.0f * (yz + wx) * scale.y;
    result.m[7] = 0.0f;
    result.m[8] = 2.0f * (xz + wy) * scale.z;
    result.m[9] = 2.0f * (yz - wx) * scale.z;
    result.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    result.m[11] = 0.0f;
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    result.m[15] = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 vector) {
    return TRS(vector, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 vector) {
    return TRS(Vector3::zero(), Quaternion::identity(), vector);
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // When from equals to the direction is zero and LookRotation returns the identity, leaving a
    // pure translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Written as a negated range so that NaN is rejected too.
    if (!(fov > 0.0f && fov < 180.0f)) throw std::invalid_argument("Matrix4x4::Perspective: fov must be in (0, 180)");
    if (aspect == 0.0f || !std::isfinite(aspect))
        throw std::invalid_argument("Matrix4x4::Perspective: aspect must be finite and non-zero");
    if (zNear == zFar) throw std::invalid_argument("Matrix4x4::Perspective: near and far planes coincide");
    // fov is the vertical angle, since aspect divides only the x term. At 90 degrees f is about 1,
    // so a point as high as it is deep lands on the edge of the view.
    const float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 result = zero();
    result.m[0] = f / aspect;
    result.m[5] = f;
    // With near 1 and far 3 this is -2 and m[14] is -3. Depth z = -1 gives 2 - 3 = -1 over w = 1,
    // and z = -3 gives 6 - 3 = 3 over w = 3, which are -1 and +1.
    result.m[10] = (zFar + zNear) / (zNear - zFar);
    // Copies -z into w, so the later division shrinks distant points; m[15] has to stay 0 for
    // this.
    result.m[11] = -1.0f;
    result.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar)
        throw std::invalid_argument("Matrix4x4::Ortho: the view volume has zero size");
    // Starts from the identity, unlike Perspective, so w stays 1 and no perspective division takes
    // effect.
    Matrix4x4 result;
    // Maps each range onto -1..1. With left 0 and right 10 the factor is 0.2 and the offset m[12]
    // is -1, so 0 goes to -1 and 10 to 1.
    result.m[0] = 2.0f / (right - left);
    result.m[5] = 2.0f / (top - bottom);
    result.m[10] = -2.0f / (zFar - zNear);
    result.m[12] = -(right + left) / (right - left);
    result.m[13] = -(top + bottom) / (top - bottom);
    result.m[14] = -(zFar + zNear) / (zFar - zNear);
    return result;
}

}  // namespace platform

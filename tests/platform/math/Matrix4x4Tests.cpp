/*
 * Builds matrices from translation, rotation, scale and projection parameters, then checks them by
 * transforming points and by taking the parts out again. Points are column vectors on the right of
 * the matrix, and translation sits in the last column. Exact comparison is used where the
 * arithmetic allows it, and the ExpectNear helpers where rotation or inversion adds rounding.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // Element (row, column) is m[row + 4 * column], so (1, 3) is m[13].
    EXPECT_EQ(t(1, 3), 2.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    EXPECT_THROW(t(4, 0), std::out_of_range);
    EXPECT_THROW(t.GetColumn(-1), std::out_of_range);
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    // Scaling comes first: 1 * 2 + 10 = 12. The opposite order would give (1 + 10) * 2 = 22.
    const Matrix4x4 m = Matrix4x4::Translate(Vector3(10, 0, 0)) * Matrix4x4::Scale(Vector3(2, 3, 4));
    EXPECT_EQ(m.MultiplyPoint(Vector3(1, 1, 1)), Vector3(12, 3, 4));
    // Directions ignore the translation.
    EXPECT_EQ(m.MultiplyVector(Vector3(1, 1, 1)), Vector3(2, 3, 4));
}

TEST(Matrix4x4Test, TrsInverseRoundTrip) {
    const Vector3 position(1, -2, 3);
    const Quaternion rotation = Quaternion::Euler(30, 120, -45);
    const Vector3 scale(2, 0.5f, 3);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p(0.3f, 4, -2);

    // The scale is uneven, so applying it after the rotation would give a different point.
    ExpectNear(m.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p));
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    ExpectNear(m * m.inverse(), Matrix4x4::identity());
    ExpectNear(m.transpose().transpose(), m);

    EXPECT_EQ(m.GetPosition(), position);
    // Quaternion equality accepts either sign, so the extracted rotation may come back negated.
    EXPECT_EQ(m.rotation(), rotation);
    ExpectNear(m.lossyScale(), scale);
}

TEST(Matrix4x4Test, MirroredScaleIsRecovered) {
    // A rotation cannot hold a reflection, so the minus sign has to come back in the scale. The
    // rebuilt matrix shows that rotation and scale were extracted consistently.
    const Matrix4x4 m = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0, 45, 0), Vector3(-2, 3, 4));
    ExpectNear(m.lossyScale(), Vector3(-2, 3, 4));
    ExpectNear(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m);
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
    // A zero scale on y makes the determinant 0, so no inverse exists; the result is all zeros,
    // not an exception.
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    for (float element : flat.inverse().m) EXPECT_EQ(element, 0.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumCornersToClipSpace) {
    // fov 90 and aspect 2: the near plane at z = -1 spans x in [-2, 2], y in [-1, 1].
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 10);
    ExpectNear(p.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));
    // The far plane is ten times as distant as the near one, so its corners are ten times as far
    // out. Depth runs from -1 at near to 1 at far.
    ExpectNear(p.MultiplyPoint(Vector3(-20, -10, -10)), Vector3(-1, -1, 1));
    // This product skips the divide by w, where w = -z = 5. Clip z is 5 * 11/9 - 20/9, from (far +
    // near) / (far - near) and 2 * far * near / (far - near).
    EXPECT_EQ(p * Vector4(0, 0, -5, 1), Vector4(0, 0, 5.0f * 11 / 9 - 20.0f / 9, 5));
    // A zero aspect, equal planes or a 180 degree view would leave the projection undefined.
    EXPECT_THROW(Matrix4x4::Perspective(90, 0, 1, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(90, 1, 5, 5), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(180, 1, 1, 10), std::invalid_argument);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 100);
    ExpectNear(o.MultiplyPoint(Vector3(2, 1, -0.5f)), Vector3(1, 1, -1));
    ExpectNear(o.MultiplyPoint(Vector3(-2, -1, -100)), Vector3(-1, -1, 1));
    // Depth is linear here, so the midpoint (0.5 + 100) / 2 = 50.25 maps to 0.
    ExpectNear(o.MultiplyPoint(Vector3(1, 0.5f, -50.25f)), Vector3(0.5f, 0.5f, 0));
    EXPECT_THROW(Matrix4x4::Ortho(1, 1, -1, 1, 0, 1), std::invalid_argument);
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    // The result places an object with its +z axis towards the target, whereas Perspective looks
    // down -z.
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 0, 0), Vector3(1, 0, 5), Vector3::up());
    EXPECT_EQ(m.GetPosition(), Vector3(1, 0, 0));
    ExpectNear(m.MultiplyVector(Vector3::forward()), Vector3::forward());
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), Vector3(-3, 0, 0), Vector3::up());
    ExpectNear(side.MultiplyVector(Vector3::forward()), Vector3::left());
    ExpectNear(side.MultiplyVector(Vector3::up()), Vector3::up());
}

}  // namespace
}  // namespace platform

#pragma once
// UIGradient: a mesh effect that tints the vertices of its graphic with a two-colour linear
// gradient at a chosen angle, each time the graphic rebuilds its vertex list. At an angle of 0 it
// runs from m_color2 at the bottom edge to m_color1 at the top edge, at 90 from left to right, at
// 180 from top to bottom and at -90 from right to left. With m_ignoreRatio the angle applies in
// the rectangle's normalised unit square, so the pattern is the same whatever its proportions;
// without it the direction is first corrected for the height-to-width ratio.
//
// Each vertex colour is multiplied channel by channel by the gradient colour at the vertex, each
// product clamped to 0..1 (not-a-number counting as 0) and rounded half to even into 8 bits, so
// colours outside 0..1 cannot wrap. The geometry is in Utils::UIGradientUtils.
//
// Decisions:
// - A rectangle of zero width (or height) has no extent to spread the gradient over along that
//   axis: every vertex counts as sitting in its middle along it, and the aspect correction leaves
//   the direction as it is, so no division by zero reaches the colours.
// - Vertex interpolation (Lerp) clamps each colour channel into 0..255 after truncating it, since
//   an unclamped t can leave the range.
// - The effect does not mark its graphic dirty when its fields change; SetDirty does that.
#include "platform/math/Math.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/VertexHelper.h"
#include "utilities/Utils.h"

struct Utils::UIGradientUtils {
    struct Matrix2x3 {
        float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
        constexpr Matrix2x3() = default;
        constexpr Matrix2x3(float a00, float a01, float a02, float a10, float a11, float a12)
            : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12) {}
        // (m02 + p.x m00 - p.y m01, m12 + p.x m10 + p.y m11)
        friend platform::Vector2 operator*(const Matrix2x3& m, platform::Vector2 p) {
            return {m.m02 + p.x * m.m00 - p.y * m.m01, m.m12 + p.x * m.m10 + p.y * m.m11};
        }
    };

    // (0, 1), (1, 1), (1, 0), (0, 0).
    static const platform::Vector2 VerticePositions[4];

    // (cos r, sin r) with r = degrees x 0.017453292.
    static platform::Vector2 RotationDir(float degrees);
    // (d.x x height / width, d.y), normalised (zero when 1e-5 long or less); d itself, normalised,
    // for a rectangle without width.
    static platform::Vector2 CompensateAspectRatio(const platform::Rect& rect, platform::Vector2 direction);
    // Maps the rectangle onto the unit square centred at (0.5, 0.5), turned by the direction.
    static Matrix2x3 LocalPositionMatrix(const platform::Rect& rect, platform::Vector2 direction);
    // (v - a) / (b - a), unclamped; 0 when a equals b.
    static float InverseLerp(float a, float b, float v);
    // lerp(lerp(a1, a2, t.x), lerp(b1, b2, t.x), t.y), unclamped, per channel.
    static platform::Color Bilerp(platform::Color a1, platform::Color a2, platform::Color b1, platform::Color b2,
                                  platform::Vector2 t);
    // Writes a + (b - a) t into c: position, normal, the first three components of tangent, uv0
    // and uv1 (their fourth set to 0), and the colour (truncated, clamped to 0..255); uv2 and
    // uv3 of c stay.
    static void Lerp(const platform::ui::UIVertex& a, const platform::ui::UIVertex& b, float t,
                     platform::ui::UIVertex& c);
};

class UIGradient : public platform::ui::BaseMeshEffect {
public:
    void ModifyMesh(platform::ui::VertexHelper& vh) override;

    platform::Color m_color1 = platform::Color::white();  // at the far end (t = 1)
    platform::Color m_color2 = platform::Color::white();  // at the near end (t = 0)
    float m_angle = 0;                                    // degrees; the editor offers -180..180
    bool m_ignoreRatio = true;

    static void VisitFields(UIGradient& gradient, platform::FieldVisitor& visitor);
};

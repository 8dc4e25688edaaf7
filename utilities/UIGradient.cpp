/*
 * Tints a graphic's vertices in one pass. ModifyMesh turns the angle into a direction, corrects it
 * for aspect if asked, and builds one matrix from the rectangle before its loop. The y of each
 * transformed position is then the blend factor between the two colours. InverseLerp, Bilerp and
 * the vertex Lerp take no part in that path.
 */
#include "utilities/UIGradient.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

using platform::Color;
using platform::Rect;
using platform::Vector2;
using platform::ui::UIVertex;

const Vector2 Utils::UIGradientUtils::VerticePositions[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

Vector2 Utils::UIGradientUtils::RotationDir(float degrees) {
    float r = degrees * 0.017453292f;
    return {std::cos(r), std::sin(r)};
}

namespace {

// The threshold keeps a near-zero vector from being divided by its tiny length; a not-a-number
// length fails the comparison too and gives zero.
Vector2 Normalised(Vector2 v) {
    float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector2::zero();
}

// The upper bound is applied before the cast because converting a float beyond the byte's range is
// undefined; not-a-number fails the comparison and gives 0.
uint8_t ClampedByte(float value) {
    return value > 0 ? static_cast<uint8_t>(std::min(value, 255.0f)) : 0;
}

// Into 0..1; not-a-number counts as 0.
float Unit(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

Vector2 Utils::UIGradientUtils::CompensateAspectRatio(const Rect& rect, Vector2 direction) {
    if (rect.width == 0) return Normalised(direction);
    // For a 200 x 100 rectangle at 45 degrees, (0.707, 0.707) becomes (0.354, 0.707), then (0.447,
    // 0.894) once normalised.
    return Normalised({direction.x * rect.height / rect.width, direction.y});
}

Utils::UIGradientUtils::Matrix2x3 Utils::UIGradientUtils::LocalPositionMatrix(const Rect& rect, Vector2 d) {
    // A side of 0 contributes nothing: every point counts as sitting in the middle along it.
    float inverseW = rect.width != 0 ? 1.0f / rect.width : 0.0f;
    float inverseH = rect.height != 0 ? 1.0f / rect.height : 0.0f;
    float a = rect.width != 0 ? rect.x * inverseW + 0.5f : 0.0f;
    float b = rect.height != 0 ? rect.y * inverseH + 0.5f : 0.0f;
    // With direction (1, 0) and a 100 x 100 rectangle starting at (-50, -50), a and b are 0 and
    // the second row is (0, 0.01, 0.5), so y = -50 maps to 0 and y = 50 to 1.
    return {d.x * inverseW, d.y * inverseH, -(d.x * a - d.y * b - 0.5f),
            d.y * inverseW, d.x * inverseH, -(d.y * a + d.x * b - 0.5f)};
}

float Utils::UIGradientUtils::InverseLerp(float a, float b, float v) {
    return a != b ? (v - a) / (b - a) : 0.0f;
}

Color Utils::UIGradientUtils::Bilerp(Color a1, Color a2, Color b1, Color b2, Vector2 t) {
    auto lerp = [](Color x, Color y, float s) {
        return Color{x.r + (y.r - x.r) * s, x.g + (y.g - x.g) * s, x.b + (y.b - x.b) * s, x.a + (y.a - x.a) * s};
    };
    return lerp(lerp(a1, a2, t.x), lerp(b1, b2, t.x), t.y);
}

// c may be the same object as a or b, since each field is computed from its own counterparts
// before it is overwritten.
void Utils::UIGradientUtils::Lerp(const UIVertex& a, const UIVertex& b, float t, UIVertex& c) {
    c.position = a.position + (b.position - a.position) * t;
    c.normal = a.normal + (b.normal - a.normal) * t;
    auto xyz = [t](platform::Vector4 x, platform::Vector4 y) {
        return platform::Vector4(x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t, x.z + (y.z - x.z) * t, 0);
    };
    c.tangent = xyz(a.tangent, b.tangent);
    c.uv0 = xyz(a.uv0, b.uv0);
    c.uv1 = xyz(a.uv1, b.uv1);
    auto channel = [t](uint8_t x, uint8_t y) {
        return ClampedByte(std::trunc(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    c.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
               channel(a.color.a, b.color.a)};
}

void UIGradient::ModifyMesh(platform::ui::VertexHelper& vh) {
    if (!enabled()) return;
    auto* rect = platform::ui::RectTransform::Of(*sceneObject());
    if (!rect) return;
    Rect r = rect->rect();
    Vector2 d = Utils::UIGradientUtils::RotationDir(m_angle);
    if (!m_ignoreRatio) d = Utils::UIGradientUtils::CompensateAspectRatio(r, d);
    Utils::UIGradientUtils::Matrix2x3 m = Utils::UIGradientUtils::LocalPositionMatrix(r, d);
    auto scaled = [](uint8_t channel, float g) {
        // Clamping comes before scaling back to bytes, so the cast stays in range: channel 200
        // with g = 0.5 gives 0.392, then 100.
        float product = Unit(static_cast<float>(channel) / 255.0f * g);
        return static_cast<uint8_t>(platform::Mathf::RoundToInt(product * 255.0f));
    };
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        UIVertex vertex = vh.GetVertex(i);
        Vector2 p(vertex.position.x, vertex.position.y);
        // Vertices outside the rectangle fall beyond 0..1 and take the nearer end colour.
        float t = Unit((m * p).y);
        Color g{m_color2.r + (m_color1.r - m_color2.r) * t, m_color2.g + (m_color1.g - m_color2.g) * t,
                m_color2.b + (m_color1.b - m_color2.b) * t, m_color2.a + (m_color1.a - m_color2.a) * t};
        vertex.color = {scaled(vertex.color.r, g.r), scaled(vertex.color.g, g.g), scaled(vertex.color.b, g.b),
                        scaled(vertex.color.a, g.a)};
        // The vertex was edited as a local copy, so it must be written back.
        vh.SetVertex(i, vertex);
    }
}

void UIGradient::VisitFields(UIGradient& gradient, platform::FieldVisitor& visitor) {
    visitor("m_color1", gradient.m_color1);
    visitor("m_color2", gradient.m_color2);
    visitor("m_angle", gradient.m_angle);
    visitor("m_ignoreRatio", gradient.m_ignoreRatio);
}

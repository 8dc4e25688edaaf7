/*
 * Turns a sprite, or a plain colour, into quads or a triangle fan for the rectangle.
 * OnPopulateMesh handles a bordered sliced sprite first and returns; the other types then share
 * the aspect fit before being drawn whole or cut by the fill amount. Radial fills are computed in
 * a unit square and mapped to both position and texture by Quad, so the picture is uncovered
 * rather than squeezed. The setters mark the geometry dirty, and the work happens at the next
 * build.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// Valid origins run from 0 to this count minus one, which also bounds the index into the
// four-entry tables in AddRadial.
int OriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

// The rectangle and its texture rectangle, mapped linearly onto each other.
struct Quad {
    Rect rect;
    Rect uv;
    // n is a point in the unit square: with x = 10 and width = 200, n.x = 0.5 gives 110. Uv maps
    // the same n, so both stay in step.
    Vector3 Position(Vector2 n) const { return {rect.x + n.x * rect.width, rect.y + n.y * rect.height, 0}; }
    Vector2 Uv(Vector2 n) const { return {uv.x + n.x * uv.width, uv.y + n.y * uv.height}; }
};

void AddRect(VertexHelper& vh, Rect r, Rect uv, Color32 c) {
    // Drops empty cells, such as those of a sliced sprite with a zero border on one side.
    if (r.width <= 0 || r.height <= 0) return;
    UIVertex quad[4] = {UIVertex::Make({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()}),
                        UIVertex::Make({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()}),
                        UIVertex::Make({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()}),
                        UIVertex::Make({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()})};
    vh.AddUIVertexQuad(quad);
}

// Where a ray from `center` at `degrees` leaves the unit square.
Vector2 ExitPoint(Vector2 center, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d(std::cos(rad), std::sin(rad));
    // t becomes the distance to the nearest side the ray faces. From (0.5, 0.5) at 45 degrees both
    // sides give about 0.707, and the exit is (1, 1). The small thresholds ignore a side the ray
    // runs along: from (0, 0) at 90 degrees the cosine is not exactly zero in floating point, and
    // dividing by a tiny negative value would give t = 0 and end the ray at the pivot.
    float t = Mathf::Infinity;
    if (d.x > 1e-6f) t = std::min(t, (1 - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -center.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -center.y / d.y);
    if (!std::isfinite(t) || t < 0) t = 0;
    Vector2 p = center + d * t;
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

void AddRadial(VertexHelper& vh, const Quad& q, FillMethod method, int origin, float amount, bool clockwise,
               Color32 c) {
    // The hand's pivot and the angle it starts from when sweeping clockwise (y up, degrees).
    Vector2 center;
    // Each origin picks a pivot and a start angle: Radial90 with origin 0 turns around (0, 0) from
    // 90 degrees, straight up, down to 0, along the bottom edge.
    float start = 0, range = 0;
    switch (method) {
        case FillMethod::Radial90: {
            static const Vector2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[4] = {90, 0, -90, 180};
            center = centers[origin], start = starts[origin], range = 90;
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[4] = {180, 90, 0, -90};
            center = centers[origin], start = starts[origin], range = 180;
            break;
        }
        default: {
            static const float starts[4] = {-90, 0, 90, 180};
            center = {0.5f, 0.5f}, start = starts[origin], range = 360;
            break;
        }
    }
    // The visible sector is kept as lo to hi with lo the smaller angle, whatever the direction.
    // Radial360 from the bottom (-90) at 0.25 gives -180 to -90 clockwise, the lower left quarter,
    // and -450 to -360 the other way, the lower right quarter.
    float lo = clockwise ? start - range * amount : start - range;
    float hi = clockwise ? start : start - range + range * amount;

    std::vector<std::pair<float, Vector2>> rim;
    rim.emplace_back(lo, ExitPoint(center, lo));
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = corner - center;
        // A Radial90 pivot lies on a corner, which has no direction from itself.
        if (d.sqrMagnitude() < 1e-10f) continue;
        // The angle is shifted by full turns into the range above lo, up to lo + 360, so it can be
        // compared with hi. With lo = -450 and hi = -360, the bottom right corner at -45 becomes
        // -405 and is kept.
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        while (a <= lo) a += 360;
        while (a > lo + 360) a -= 360;
        // Corners that coincide with an end of the sector are left out, as ExitPoint already
        // supplies those points and a repeat would add an empty triangle.
        if (a > lo + 1e-4f && a < hi - 1e-4f) rim.emplace_back(a, corner);
    }
    rim.emplace_back(hi, ExitPoint(center, hi));
    // Only the corners between the two ends need sorting; the ends are already the smallest and
    // largest angles. The fan below relies on this order.
    std::sort(rim.begin() + 1, rim.end() - 1, [](const auto& x, const auto& y) { return x.first < y.first; });

    int base = vh.currentVertCount();
    vh.AddVert(q.Position(center), c, q.Uv(center));
    for (auto& [angle, p] : rim) vh.AddVert(q.Position(p), c, q.Uv(p));
    // The fan shares the pivot vertex at base, so n rim points give n - 1 triangles.
    for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    _fillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    // An origin that is still valid is kept: going from Radial360 to Horizontal, 1 stays 1 but 3
    // becomes 0.
    if (_fillOrigin >= OriginCount(method)) _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin < 0 || origin >= OriginCount(_fillMethod))
        throw std::out_of_range("Fill origin " + std::to_string(origin) + " is outside 0.." +
                                std::to_string(OriginCount(_fillMethod) - 1) + " for this fill method");
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    _fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!_sprite || !rt) return;
    // No dirty mark is needed, because GetMesh notices a changed rectangle by itself.
    rt->SetSizeDelta(_sprite->rect().size());
}

float Image::preferredWidth() const {
    return _sprite ? _sprite->rect().width : 0;
}

float Image::preferredHeight() const {
    return _sprite ? _sprite->rect().height : 0;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = color();
    Rect uv = _sprite ? _sprite->uvRect() : Rect(0, 0, 1, 1);

    if (_type == ImageType::Sliced && _sprite && _sprite->hasBorder()) {
        Vector4 b = _sprite->border();  // left, bottom, right, top
        // Borders of 30 and 10 in a width of 20 give sx = 0.5, so they are drawn 15 and 5 wide and
        // meet without overlapping. The test for a positive sum prevents a division by zero.
        float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
        float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
        float left = b.x * sx, right = b.z * sx, bottom = b.y * sy, top = b.w * sy;
        float tw = float(_sprite->texture()->width()), th = float(_sprite->texture()->height());
        float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
        // Texture cuts use the unscaled borders, so a shrunken border still shows all of its
        // texels.
        float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
        float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !_fillCenter) continue;
                AddRect(vh, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                        Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c);
            }
        return;
    }

    if (_preserveAspect && _sprite && r.width > 0 && r.height > 0) {
        float aspect = _sprite->rect().width / _sprite->rect().height;
        Vector2 pivot = rt->pivot();
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            // The spare width is shared out by the pivot before r.width is overwritten. A square
            // sprite in a 200 by 100 rectangle with pivot 0.5 becomes 100 wide and moves 50 to the
            // right.
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }

    if (_type != ImageType::Filled) {
        AddRect(vh, r, uv, c);
        return;
    }
    if (_fillAmount <= 0) return;
    // VisitFields stores the origin unchecked, so it is checked again before it indexes a table.
    int origin = _fillOrigin >= 0 && _fillOrigin < OriginCount(_fillMethod) ? _fillOrigin : 0;
    float a = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        bool horizontal = _fillMethod == FillMethod::Horizontal;
        Rect shown = r, shownUv = uv;
        if (horizontal) {
            shown.width *= a;
            shownUv.width *= a;
            // Position and texture are cut from the same end: at 0.25 the last quarter of the
            // rectangle shows the last quarter of the sprite.
            if (origin == 1) shown.x = r.xMax() - shown.width, shownUv.x = uv.xMax() - shownUv.width;
        } else {
            shown.height *= a;
            shownUv.height *= a;
            if (origin == 1) shown.y = r.yMax() - shown.height, shownUv.y = uv.yMax() - shownUv.height;
        }
        AddRect(vh, shown, shownUv, c);
        return;
    }
    // AddRect rejects empty rectangles itself, but AddRadial does not.
    if (r.width <= 0 || r.height <= 0) return;
    // A full Radial360 would have both ends of its sector in the same direction; one quad covers
    // every full radial fill.
    if (a >= 1) {
        AddRect(vh, r, uv, c);
        return;
    }
    AddRadial(vh, Quad{r, uv}, _fillMethod, origin, a, _fillClockwise, c);
}

void Image::VisitFields(Image& image, FieldVisitor& v) {
    v("sprite", image._sprite);
    v("imageType", image._type);
    v("preserveAspect", image._preserveAspect);
    v("fillCenter", image._fillCenter);
    v("fillMethod", image._fillMethod);
    v("fillOrigin", image._fillOrigin);
    v("fillAmount", image._fillAmount);
    v("fillClockwise", image._fillClockwise);
    // Visiting bypasses SetFillAmount, so its NaN and range handling is repeated here.
    image._fillAmount = std::isnan(image._fillAmount) ? 0.0f : Mathf::Clamp01(image._fillAmount);
    image.SetVerticesDirty();
}

}  // namespace platform::ui

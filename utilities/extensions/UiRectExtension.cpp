/*
 * Compares UI rectangles as axis-aligned boxes: both overlap tests go through ScreenBox, while
 * GetWorldRect takes its size from the world corners instead.
 */
#include "utilities/extensions/UiRectExtension.h"

#include "platform/core/Transform.h"

using platform::Rect;
using platform::ui::RectTransform;

Rect UiRectExtension::ScreenBox(const RectTransform& rect) {
    platform::Vector3 lowerLeft = rect.GetWorldCorners()[0];
    Rect local = rect.rect();
    return {lowerLeft.x, lowerLeft.y, local.width, local.height};
}

bool UiRectExtension::CheckOverlap(const RectTransform& source, const RectTransform& target) {
    return ScreenBox(source).Overlaps(ScreenBox(target));
}

bool UiRectExtension::CheckCenterOverlap(const RectTransform& source, const RectTransform& target) {
    platform::Vector3 pivot = source.transform().position();
    return Rect(pivot.x, pivot.y, 1, 1).Overlaps(ScreenBox(target));
}

Rect UiRectExtension::GetWorldRect(const RectTransform& rect, platform::Vector2 scale) {
    auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites. From (10, 20) to (110, 70) the extents are 100 x 50,
    // and scale (2, 1) gives a 200 x 50 box still at (10, 20).
    platform::Vector3 extents = corners[2] - corners[0];
    return {corners[0].x, corners[0].y, extents.x * scale.x, extents.y * scale.y};
}

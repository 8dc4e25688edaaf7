#pragma once
// Rectangle tests between UI rectangles. The screen box of a rectangle has its origin at the world
// x and y of its lower-left corner and the width and height of its own local rectangle (not
// scaled to world size). Two boxes overlap when each reaches strictly past the other's near edge
// on both axes: touching edges do not overlap.
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

struct UiRectExtension {
    static bool CheckOverlap(const platform::ui::RectTransform& source, const platform::ui::RectTransform& target);
    // Whether the 1 x 1 box whose lower-left corner is the source's world position (its pivot)
    // overlaps the target's screen box.
    static bool CheckCenterOverlap(const platform::ui::RectTransform& source,
                                   const platform::ui::RectTransform& target);
    // At the world position of the lower-left corner, the world extents times `scale`.
    static platform::Rect GetWorldRect(const platform::ui::RectTransform& rect, platform::Vector2 scale);

private:
    static platform::Rect ScreenBox(const platform::ui::RectTransform& rect);
};

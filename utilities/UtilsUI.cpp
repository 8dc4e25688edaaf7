/*
 * Maps screen pixels to a virtual resolution and carries a position from one UI rectangle into
 * another's anchored space. The virtual size is worked out from the current screen on each call,
 * so a resize or rotation takes effect at once.
 */
#include "utilities/Utils.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

using platform::Mathf;
using platform::Vector3;

platform::Vector2Int Utils::UI::UIScreenSize() {
    int w = std::max(1, platform::Screen::width());
    int h = std::max(1, platform::Screen::height());
    float longSide = static_cast<float>(std::max(w, h));
    float shortSide = static_cast<float>(std::min(w, h));
    float aspect = longSide / shortSide;
    float virtualLong, virtualShort;
    // Elongated screens fix the short side at 750, others the long side at 1334. 1920 x 1080 has
    // aspect 1.778 and gives 1333 x 750; 1000 x 800 has aspect 1.25 and gives 1334 x 1067.
    if (aspect >= 1.5f) {
        virtualLong = aspect * 750.0f;
        virtualShort = 750.0f;
    } else {
        virtualLong = 1334.0f;
        virtualShort = 1334.0f / aspect;
    }
    int l = Mathf::RoundToInt(virtualLong);
    int s = Mathf::RoundToInt(virtualShort);
    // Puts the sides back in the screen's own orientation; a square screen has equal sides, so
    // either order would do.
    return h > w ? platform::Vector2Int(s, l) : platform::Vector2Int(l, s);
}

platform::Vector2 Utils::UI::InputToVirtualCoords(float x, float y) {
    platform::Vector2Int size = UIScreenSize();
    // The same one-pixel floor as in UIScreenSize keeps the divisor above zero. On a 1080 x 1920
    // screen, x = 540 becomes 540 * 750 / 1080 = 375.
    return {x * static_cast<float>(size.x) / static_cast<float>(std::max(1, platform::Screen::width())),
            y * static_cast<float>(size.y) / static_cast<float>(std::max(1, platform::Screen::height()))};
}

namespace {

// (width x pivot.x + xMin, height x pivot.y + yMin) of the rectangle: its corner's offset from
// the pivot, undone again.
platform::Vector2 PivotOffset(const platform::ui::RectTransform& rect) {
    platform::Rect r = rect.rect();
    // Width 100, pivot 0.5 and xMin -50 give 50 - 50 = 0.
    return {r.width * rect.pivot().x + r.xMin(), r.height * rect.pivot().y + r.yMin()};
}

}  // namespace

platform::Vector2 Utils::UI::SwitchToUiRect(const platform::ui::RectTransform& from,
                                            const platform::ui::RectTransform& to) {
    Vector3 world = from.transform().position();  // over the screen, world points are screen pixels
    platform::Vector2 screen = platform::Vector2(world.x, world.y) + PivotOffset(from);
    platform::Vector2 local;
    if (!platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, local))
        local = platform::Vector2::zero();
    return to.anchoredPosition() + local - PivotOffset(to);
}

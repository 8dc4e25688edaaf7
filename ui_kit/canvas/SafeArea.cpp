/*
 * Converts a pixel rectangle into anchors, once per component. OnCreate finds the panel, OnStart
 * launches the routine, and the routine reads the safe area at the end of the frame and applies
 * it.
 */
#include "ui_kit/canvas/SafeArea.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

// Anchors are fractions of the screen: on 1000 x 2000 pixels, an area at (0, 100) sized 1000 x
// 1800 gives (0, 0.05) and (1, 0.95).
void ApplySafeAreaAnchors(ui::RectTransform& rect, const Rect& area) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    rect.SetAnchorMin(Vector2(area.x / width, area.y / height));
    rect.SetAnchorMax(Vector2((area.x + area.width) / width, (area.y + area.height) / height));
}

void SafeArea::OnCreate() {
    panel = ui::RectTransform::Of(*sceneObject());
    if (panel) return;
    Log::Error("Cannot apply safe area - no RectTransform found on " + objectName());
    Object::Destroy(sceneObject().get());
}

void SafeArea::OnStart() {
    if (panel) StartRoutine(*this, ApplyAtEndOfFrame());
}

Routine SafeArea::ApplyAtEndOfFrame() {
    co_yield platform::WaitForEndOfFrame();
    safeAreaRect = Screen::safeArea();
    ApplySafeArea(safeAreaRect);
}

void SafeArea::ApplySafeArea(const Rect& r) {
    if (panel) ApplySafeAreaAnchors(*static_cast<ui::RectTransform*>(panel.get()), r);
}

#pragma once
// Small builders for UI tests: a root canvas covering the screen and rectangles placed in it by
// pixel rectangles (the canvas has scale factor 1 and its pivot in the screen's centre, so a
// child anchored at the canvas's bottom-left corner is placed in screen pixels).
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/MathPrinters.h"

namespace platform::testing {

inline Ref<SceneObject> MakeCanvas(int sortingOrder = 0, bool raycaster = true, const char* name = "Canvas") {
    Ref<SceneObject> o = SceneObject::Create(name);
    auto* canvas = o->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    if (raycaster) o->AddComponent<ui::GraphicRaycaster>();
    ui::Canvas::ForceUpdateCanvases();
    return o;
}

// A child rectangle covering `pixels` of the screen (x, y from the bottom left of the parent's
// rectangle, which for a root canvas is the screen).
inline Ref<SceneObject> MakeRect(SceneObject& parent, const char* name, Rect pixels) {
    Ref<SceneObject> o = SceneObject::Create(name);
    o->transform().SetParent(&parent.transform(), false);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetSizeDelta(pixels.size());
    rt->SetAnchoredPosition(pixels.position());
    return o;
}

inline ui::Image* MakeImage(SceneObject& parent, const char* name, Rect pixels, Color color) {
    Ref<SceneObject> o = MakeRect(parent, name, pixels);
    auto* image = o->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
}

inline ui::RectTransform& RectOf(SceneObject& o) {
    return *ui::RectTransform::Of(o);
}

}  // namespace platform::testing

#pragma once
// SafeArea: fits its UI rectangle's anchors to the device's safe area (the part of the screen not
// covered by notches and rounded corners) once, at the end of its first frame. An object without a UI
// rectangle writes an error to the engine log and destroys itself at creation.
#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform::ui {
class RectTransform;
}

class SafeArea : public platform::Behaviour {
public:
    // Anchors from a rectangle in screen pixels: min = position / screen size, max = (position + size) /
    // screen size.
    void ApplySafeArea(const platform::Rect& r);
    platform::Rect safeAreaRect;

    void OnCreate() override;
    void OnStart() override;

private:
    platform::Routine ApplyAtEndOfFrame();
    platform::Ref<platform::Object> panel;  // a platform::ui::RectTransform
};

// Anchors of `rect` set from a safe area in screen pixels (shared with SafeAreaFitter).
void ApplySafeAreaAnchors(platform::ui::RectTransform& rect, const platform::Rect& area);

#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its object each frame.
// - ConstantPixelSize: the factor is scaleFactor() (1 by default), whatever the screen.
// - ScaleWithScreenSize: the screen is compared with referenceResolution on both axes and the
//   two ratios are blended in log space by matchWidthOrHeight (0 follows the width, 1 the
//   height): factor = 2 ^ lerp(log2(width / refWidth), log2(height / refHeight), match).
// A scaler on a nested canvas, or on an object without a canvas, does nothing. A reference
// resolution with a side at or below 0 counts that side as matching (ratio 1).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    float matchWidthOrHeight() const { return _match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match) { _match = Mathf::Clamp01(match); }

    // The factor this scaler gives a screen of that size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor to the canvas on the object (a root canvas) now.
    void Apply();

    static void VisitFields(CanvasScaler& s, FieldVisitor& v);

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    Vector2 _referenceResolution{800, 600};
    float _match = 0;
};

}  // namespace platform::ui

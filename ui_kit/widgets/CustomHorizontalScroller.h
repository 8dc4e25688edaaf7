#pragma once
// CustomHorizontalScroller: a touch-driven horizontal scroll value (NormalizedValue) that wraps
// endlessly in [0, 1], with inertia, a magnet that settles on a chosen position, a flick that asks
// for the next or previous card (ScrollToNext, +1 or -1) and tap detection (Click, with the pointer
// position in pixels). It takes pointer down, up, drag and end-of-drag from the UI event system
// and steps once a frame after every per-frame update (OnAfterUpdate).
//
// Units: drags are in pixels scaled by 1920 / (dots per inch * screen width); velocity is value
// change per second; `_inertia` is the time constant, in seconds, of the velocity's decay, eight
// times shorter while the magnet pulls (slower than `_highVelocityThreshold`, magnet engaged).
// The magnet's pull is added once per frame and goes along the shorter arc of the wrap-around
// circle. A press disengages the magnet; SetMagnetPosition and a flick engage it.
//
// Decisions (the formulas would divide by zero):
// - A screen that reports no dots per inch (0, unknown) is taken as 160 dpi, the baseline density;
//   each component logs this once.
// - An `_inertia` of 0 or less stops a released scroller at once (the limit of a decay without
//   time), leaving only the magnet's pull; each component logs this once.
//
// `_sideClickVelocity`, `_nextCardVelocityThreshold`, `_minDistanceToDrag` and `_minVelocityToDrag`
// are kept for templates but read by no operation.
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/ui/EventSystem.h"

class CustomHorizontalScroller : public platform::Behaviour,
                                 public platform::ui::IPointerDownHandler,
                                 public platform::ui::IPointerUpHandler,
                                 public platform::ui::IDragHandler,
                                 public platform::ui::IEndDragHandler {
public:
    static constexpr float kFallbackDpi = 160.0f;

    float Velocity() const { return _velocity; }
    bool HighVelocity() const;
    // The last drag step, scaled to the screen (see the units above).
    float dragDelta();
    void SetDragDelta(float value) { _dragDelta = value; }
    // Clamped to [0, 1]; engages the magnet.
    void SetMagnetPosition(float pos);
    // The magnet's offset from NormalizedValue along the shorter arc, limited to _magnetPower;
    // 0 while the magnet is off.
    float CalculateMagneticOffset() const;

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnDrag(platform::ui::PointerEventData& e) override;
    void OnEndDrag(platform::ui::PointerEventData& e) override;
    void OnAfterUpdate() override;

    static void VisitFields(CustomHorizontalScroller& s, platform::FieldVisitor& v);

    float _clickThreshold = 0;
    float _clickTime = 0;
    float _smallScrollTime = 0.5f;
    float _sideClickVelocity = 0;
    float _sensitivity = 0;
    float _inertia = 0;
    float _highVelocityThreshold = 0;
    float _nextCardVelocityThreshold = 0;
    float _dragForce = 0;
    bool _useMagnet = false;
    float _magnetPower = 0;
    float _decelerationRate = 1;
    float _minDistanceToDrag = 0;
    float _minVelocityToDrag = 0;
    float _magnetPosition = 0;

    float NormalizedValue = 0;
    platform::Event<void(platform::Vector3)> Click;
    platform::Event<void(float)> ScrollToNext;

private:
    // d taken along the shorter arc of the wrap-around circle.
    static float ShorterArc(float d);
    static float Wrap(float v);
    float DragScale();

    float _velocity = 0;
    float _startClickTime = 0;
    platform::Vector2 _startClickPos;
    float _dragDelta = 0;
    bool _dragging = false;
    bool _reportedDpi = false;
    bool _reportedInertia = false;
};

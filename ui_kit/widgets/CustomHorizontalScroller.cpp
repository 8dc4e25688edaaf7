/*
 * Turns pointer events into a wrapping scroll value in two stages. The pointer handlers record the
 * drag step, press time and flags, and OnAfterUpdate consumes them once per frame to move
 * NormalizedValue. While dragging, the value follows the finger and the velocity is overwritten;
 * after release that velocity decays and the magnet may add its pull. OnEndDrag judges a flick
 * from the velocity the last dragging frame left.
 */
#include "ui_kit/widgets/CustomHorizontalScroller.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

float CustomHorizontalScroller::ShorterArc(float d) {
    if (std::fabs(d) >= 0.5f) d -= Mathf::Sign(d);
    return d;
}

// Subtracting the floor also handles negative values: -0.25 gives 0.75, just as 1.25 gives 0.25.
float CustomHorizontalScroller::Wrap(float v) {
    return Mathf::Clamp01(v - std::floor(v));
}

// At 160 dpi and a width of 1080 pixels the factor is 1920 / 172800, about 0.011, so a 90-pixel
// step counts as 1.
float CustomHorizontalScroller::DragScale() {
    float dpi = Screen::dpi();
    if (dpi <= 0) {
        if (!_reportedDpi) {
            _reportedDpi = true;
            VxLog::LogError("CustomHorizontalScroller on '" + objectName() +
                            "': the screen reports no dpi; drags assume 160 dpi");
        }
        dpi = kFallbackDpi;
    }
    // Screen keeps its width at 1 pixel or more.
    return 1920.0f / (dpi * static_cast<float>(Screen::width()));
}

bool CustomHorizontalScroller::HighVelocity() const {
    return std::fabs(_velocity) >= _highVelocityThreshold && !_dragging;
}

float CustomHorizontalScroller::dragDelta() {
    return _dragDelta * DragScale();
}

void CustomHorizontalScroller::SetMagnetPosition(float pos) {
    _magnetPosition = Mathf::Clamp01(pos);
    _useMagnet = true;
}

float CustomHorizontalScroller::CalculateMagneticOffset() const {
    if (!_useMagnet) return 0;
    float d = ShorterArc(_magnetPosition - NormalizedValue);
    return std::fabs(d) <= _magnetPower ? d : _magnetPower * Mathf::Sign(d);
}

void CustomHorizontalScroller::OnPointerDown(ui::PointerEventData& e) {
    _startClickTime = Time::time();
    _startClickPos = e.position;
    _useMagnet = false;
    _dragging = true;
    _dragDelta = 0;
}

void CustomHorizontalScroller::OnDrag(ui::PointerEventData& e) {
    float dx = e.delta.x, dy = e.delta.y;
    _dragDelta = dx > dy ? e.delta.magnitude() : dx;
}

void CustomHorizontalScroller::OnEndDrag(ui::PointerEventData&) {
    _dragDelta = 0;
    // The scaled velocity, not the raw one, feeds both the flick test and the coasting. A velocity
    // of zero counts towards +1.
    _velocity *= _dragForce;
    if (std::fabs(_velocity) < _highVelocityThreshold && Time::time() - _startClickTime < _smallScrollTime) {
        ScrollToNext.Invoke(_velocity >= 0 ? 1.0f : -1.0f);
        _useMagnet = true;
    }
    _dragging = false;
}

void CustomHorizontalScroller::OnPointerUp(ui::PointerEventData& e) {
    _dragging = false;
    // _clickThreshold is compared with a squared distance, so a value of 25 allows 5 pixels of
    // movement.
    if (Time::time() - _startClickTime <= _clickTime && (e.position - _startClickPos).sqrMagnitude() <= _clickThreshold)
        Click.Invoke(Vector3(e.position.x, e.position.y, 0));
}

void CustomHorizontalScroller::OnAfterUpdate() {
    float dt = Time::deltaTime();
    if (_dragging) {
        float d = dragDelta();
        _velocity = -d;
        NormalizedValue = Wrap(NormalizedValue - dt * d * _sensitivity);
        // Consumed here, so a frame without a drag event gives zero velocity, and a finger held
        // still before release leaves no speed to coast on.
        _dragDelta = 0;
        return;
    }
    float inertia = _inertia;
    float pull = 0;
    if (std::fabs(_velocity) < _highVelocityThreshold && _useMagnet) {
        float d = ShorterArc(_magnetPosition - NormalizedValue);
        inertia = _inertia * 0.125f;
        pull = d * _decelerationRate;
    }
    if (inertia > 0) {
        // With _inertia 0.5, a frame of 0.02 s and velocity 1, free coasting leaves 0.96; under
        // the magnet the constant is 0.0625, which leaves 0.68 plus the pull.
        _velocity = _velocity - _velocity * dt / inertia + pull;
    } else {
        if (!_reportedInertia) {
            _reportedInertia = true;
            VxLog::LogError("CustomHorizontalScroller on '" + objectName() +
                            "': _inertia must be positive; the scroller stops without coasting");
        }
        _velocity = pull;
    }
    NormalizedValue = Wrap(NormalizedValue + dt * _velocity);
}

void CustomHorizontalScroller::VisitFields(CustomHorizontalScroller& s, FieldVisitor& v) {
    v("_clickThreshold", s._clickThreshold);
    v("_clickTime", s._clickTime);
    v("_smallScrollTime", s._smallScrollTime);
    v("_sideClickVelocity", s._sideClickVelocity);
    v("_sensitivity", s._sensitivity);
    v("_inertia", s._inertia);
    v("_highVelocityThreshold", s._highVelocityThreshold);
    v("_nextCardVelocityThreshold", s._nextCardVelocityThreshold);
    v("_dragForce", s._dragForce);
    v("_useMagnet", s._useMagnet);
    v("_magnetPower", s._magnetPower);
    v("_decelerationRate", s._decelerationRate);
    v("_minDistanceToDrag", s._minDistanceToDrag);
    v("_minVelocityToDrag", s._minVelocityToDrag);
    v("_magnetPosition", s._magnetPosition);
    v("NormalizedValue", s.NormalizedValue);
}

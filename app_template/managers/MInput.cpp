/*
 * Runs on IsEnabled: switching it on subscribes a per-frame poll of the first touch, and switching
 * it off drops that poll and ends a touch still in progress. The poll turns the touch phase into
 * InputStart, InputHold or InputEnd, which store the position, execute the raw signal and, with
 * _useJoyStick, pass the position through UpdateJoystick to GetJoystickInput. Two origins are kept
 * apart: _inputStartPos stays fixed for the swipe test, while _stickInputStartPos may be dragged
 * along by the joystick.
 */
#include "app_template/managers/MInput.h"

#include <cmath>

#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/gui/MGui.h"
#include "utilities/Utils.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

// The static canvas of the GUI manager: among its child objects, else the one it was given, else
// the live one.
StaticCanvas* FindStaticCanvas(MGui& gui) {
    if (auto* child = gui.sceneObject()->GetComponentInChildren<StaticCanvas>(true)) return child;
    if (gui._staticCanvas) return gui._staticCanvas.get();
    return StaticCanvas::Instance();
}

}  // namespace

Task<> MInput::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    Ref<MGame> game = co_await Managers::ResolveAsync<MGame>();
    if (game) {
        game->OnRoundStarted.Subscribe([this] { IsEnabled.SetValue(true); }).AddTo(LifetimeDisposables);
        game->OnRoundFinished.Subscribe([this](bool) { IsEnabled.SetValue(false); }).AddTo(LifetimeDisposables);
    }
    _debug.Subscribe([this](bool on) { OnDebugChanged(on); }).AddTo(LifetimeDisposables);

    Ref<MGui> gui = co_await Managers::ResolveAsync<MGui>();
    StaticCanvas* canvas = gui ? FindStaticCanvas(*gui) : nullptr;
    if (canvas) {
        _canvasScale = Ref<Transform>(&canvas->transform());
    } else {
        VxLog::LogError("[MInput] No static canvas found; the joystick radius is taken in screen pixels",
                        DebugColor::Gray);
    }
    UpdateRadius();
    // The earlier subscription is disposed before a new one is stored, so a repeated
    // initialisation leaves one handler on IsEnabled.
    _enabledSubscription.Dispose();
    _enabledSubscription = IsEnabled.Subscribe([this](bool enabled) { OnEnabledChanged(enabled); });
}

void MInput::UpdateRadius() {
    // With _maxMagnitude 150 and a horizontal scale of 0.5 the radius is 75 screen pixels; without
    // a canvas it is 150.
    _scaledMaxMagnitude = _canvasScale ? _maxMagnitude * _canvasScale->localScale().x : _maxMagnitude;
}

void MInput::OnManagerDisable() {
    Manager::OnManagerDisable();
    _updateDisposables.Clear();
}

void MInput::OnEnabledChanged(bool enabled) {
    if (enabled) {
        if (_useJoyStick) {
            // ShowOnInput needs nothing here, since InputStart raises the alpha and InputEnd
            // lowers it.
            if (_display == DisplayOptions::Always) SetJoystickAlpha(1);
            if (_display == DisplayOptions::Hide) SetJoystickAlpha(0);
        }
        rx::EveryUpdate().Subscribe([this](int64_t) { UpdateInput(); }).AddTo(_updateDisposables);
        return;
    }
    _updateDisposables.Clear();
    // The touch in progress ends where it was last seen.
    if (_touching) InputEnd(_inputValue);
    SetJoystickAlpha(_display == DisplayOptions::Always ? 1.0f : 0.0f);
}

void MInput::UpdateInput() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    const Vector3 p(touch.position.x, touch.position.y, 0);
    switch (touch.phase) {
        case TouchPhase::Began:
            InputStart(p);
            break;
        case TouchPhase::Moved:
        // A resting finger counts as a hold, so the hold signals execute on every polled frame of
        // the touch, not just when it moves.
        case TouchPhase::Stationary:
            InputHold(p);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            InputEnd(p);
            break;
    }
}

void MInput::InputStart(Vector3 p) {
    _touching = true;
    _inputValue = p;
    _inputStartPos = p;
    _stickInputStartPos = p;
    _inputDelta = _inputPrevPos - p;
    OnInputStart.Execute(p);
    if (_useJoyStick) {
        // The radius has to be fresh before UpdateJoystick, which clamps and scales by it.
        UpdateRadius();
        Place(_stick, p);
        Place(_stickArea, p);
        // The finger is on the origin at this point, so the start signal carries a zero value when
        // the radius is positive.
        UpdateJoystick(p, OnJoystickStart);
        if (_display == DisplayOptions::ShowOnInput) SetJoystickAlpha(1);
    }
    _inputPrevPos = p;
    DebugText("Input Start");
}

void MInput::InputHold(Vector3 p) {
    _touching = true;
    _inputValue = p;
    // Moving right from x = 100 to x = 110 gives a delta of -10.
    _inputDelta = _inputPrevPos - p;
    OnInputHold.Execute(p);
    if (_useJoyStick) {
        UpdateJoystick(p, OnJoystickHold);
    }
    _inputPrevPos = p;
    DebugText("Input Hold");
}

void MInput::InputEnd(Vector3 p) {
    // Cleared before any signal, so a listener that switches IsEnabled off during the end signals
    // doesn't end the touch a second time.
    _touching = false;
    _inputValue = p;
    _inputDelta = _inputPrevPos - p;
    // Must be stored before UpdateJoystick: GetJoystickInput recognises the end of a touch by
    // comparing its position with this one.
    _inputEndPos = p;
    OnInputEnd.Execute(p);
    if (_useJoyStick) {
        UpdateJoystick(p, OnJoystickEnd);
        if (_display == DisplayOptions::ShowOnInput) SetJoystickAlpha(0);
    }
    _inputPrevPos = p;
    DebugText("Input End");

    Vector3 d = p - _inputStartPos;
    // A touch that ends where it began becomes the zero vector, which fails all four strict tests
    // below, so a tap is no swipe.
    d = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
    const float s = _sideThreshold;
    // With a threshold of 0.5, a drag of (30, 400) normalises to about (0.07, 1.00) and is a swipe
    // up, while a diagonal of (0.71, 0.71) matches nothing. The four tests are independent, so a
    // threshold above 0.71 lets a diagonal execute two signals.
    if (d.y > 0 && -s < d.x && d.x < s) OnSwipeUp.Execute();
    if (d.y < 0 && -s < d.x && d.x < s) OnSwipeDown.Execute();
    if (d.x < 0 && -s < d.y && d.y < s) OnSwipeLeft.Execute();
    if (d.x > 0 && -s < d.y && d.y < s) OnSwipeRight.Execute();
}

Vector3 MInput::GetJoystickInput(Vector3 p) {
    const float r = _scaledMaxMagnitude;
    Place(_stick, p);
    // Written as a negation so that a NaN radius is caught as well as zero and negative ones. The
    // error is logged once, because _radiusReported is not reset.
    if (!(r > 0)) {
        if (!_radiusReported)
            VxLog::LogError(text::Format("[MInput] The joystick radius is {0}; the joystick gives no value", r),
                            DebugColor::Gray);
        _radiusReported = true;
        return Vector3::zero();
    }
    // A reference, so assigning to o below moves the stored origin for the following frames too.
    Vector3& o = _stickInputStartPos;
    Vector3 offset = p - o;
    const float distance = offset.magnitude();
    // With radius 100, origin (200, 200) and the finger at (350, 200), the offset of 150 shrinks
    // to (100, 0). A floating stick then moves its origin to (250, 200); a static one keeps it and
    // puts the knob at (300, 200). Both return (1, 0).
    if (offset.sqrMagnitude() > r * r) offset = offset * (r / distance);
    // The finger beyond the rim drags the origin behind it, whichever way it goes.
    if (distance > r && !_isStatic) {
        o = p - offset;
        offset = p - o;
        // Recomputing the offset from the moved origin can round it slightly past the rim; this
        // pulls it back to the radius.
        if (offset.sqrMagnitude() > r * r) offset = offset.normalized() * r;
    }
    _prevStickMagn = distance;
    Place(_stickArea, _isStatic ? o : p - offset);
    Place(_stick, _isStatic ? o + offset : p);
    // At the end of a touch p equals _inputEndPos, so the knob returns to the centre of the base,
    // though the value returned below still comes from the offset.
    if ((p - _inputEndPos).sqrMagnitude() < 9.9999994e-11f && _stick && _stickArea)
        _stick->transform().SetPosition(_stickArea->transform().position());
    return Vector3(Utils::Math::Remap(offset.x, -r, r, -1, 1), Utils::Math::Remap(offset.y, -r, r, -1, 1), 0);
}

void MInput::UpdateJoystick(Vector3 p, rx::ReactiveCommand<Vector3>& signal) {
    const Vector3 v = GetJoystickInput(p);
    // Value and delta are both stored before the signal, so listeners can read them from the
    // accessors.
    _joystickValue = v;
    _joystickDelta = _joystickPrevPos - v;
    signal.Execute(v);
    _joystickPrevPos = v;
}

void MInput::ResetStick() {
    if (_stick && _stickArea) _stick->transform().SetPosition(_stickArea->transform().position());
}

void MInput::Place(const Ref<ui::RectTransform>& rect, Vector3 p) {
    if (rect) rect->transform().SetPosition(p);
}

void MInput::SetJoystickAlpha(float alpha) {
    if (_joystickGroup) _joystickGroup->SetAlpha(alpha);
}

void MInput::DebugText(const char* text) {
    if (!_debug.Value()) return;
    if (_inputDebugStatic) _inputDebugStatic->SetText(text);
    Log::Info(text);
}

void MInput::OnDebugChanged(bool on) {
    if (_inputDebug) _inputDebug->sceneObject()->SetActive(on);
    if (_inputDebugStatic) _inputDebugStatic->sceneObject()->SetActive(on);
    if (!on) {
        _debugDisposables.Clear();
        return;
    }
    // Subscribed only while debugging is on, and dropped above when it goes off, so the text isn't
    // formatted for nothing. It shows whole pixels over joystick values with two decimals.
    OnJoystickHold
        .Subscribe([this](Vector3 value) {
            if (_inputDebug)
                _inputDebug->SetText(text::Format("x: {0:F0}, y: {1:F0}\n x: {2:F2},y: {3:F2}", _inputValue.x,
                                                  _inputValue.y, value.x, value.y));
        })
        .AddTo(_debugDisposables);
}

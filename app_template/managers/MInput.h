#pragma once
// MInput: the touch input manager (not in M; its users await it). While IsEnabled is on it reads the
// first touch each frame and turns it into raw touch signals (OnInputStart/Hold/End, the screen
// position in pixels), a floating joystick (OnJoystickStart/Hold/End with the value: x and y in -1..1,
// z = 0) and, when the touch ends, the four swipes (the direction from start to end within
// _sideThreshold of an axis, on the unit vector). Positions are screen pixels with z = 0; both deltas
// are the previous value minus the new one; JoystickValue keeps its last value after a touch ends.
// The round flow switches IsEnabled (OnRoundStarted on, OnRoundFinished off). The joystick graphics
// (the base _stickArea and the knob _stick on the main GUI canvas) are placed in screen pixels; their
// alpha group shows them while a touch lasts (ShowOnInput), always (Always) or never (Hide).
// The joystick radius is _maxMagnitude reference pixels times the static canvas's horizontal scale.
//
// Decision: the scale is read again at the start of every touch, not once at initialisation, where the
// canvas scaler has not yet sized the canvas to the screen (the radius was then in reference pixels and
// the knob left its ring on a phone narrower than the reference).
//
// Decisions:
// - The floating base follows the finger once it is farther than the radius from the origin: the
//   origin is dragged so that the finger stays on the rim, in every direction.
// - Without a static canvas the radius is taken in screen pixels ("[MInput] No static canvas found;
//   the joystick radius is taken in screen pixels"); a radius of 0 or less computes no joystick value
//   ("[MInput] The joystick radius is {0}; the joystick gives no value"), raw touches and swipes go on.
// - Input switched off while a touch lasts ends that touch where it was last seen (the end signals
//   and the swipe test run), so nobody is left with a held joystick.
#include "architecture/Manager.h"
#include "platform/math/Math.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class MInput : public Manager<MInput> {
public:
    enum class DisplayOptions : int32_t { ShowOnInput = 0, Always = 1, Hide = 2 };

    platform::Vector3 InputValue() const { return _inputValue; }
    platform::Vector3 InputDelta() const { return _inputDelta; }
    platform::Vector3 JoystickValue() const { return _joystickValue; }
    platform::Vector3 JoystickDelta() const { return _joystickDelta; }
    bool IsDebug() const { return _debug.Value(); }
    // The joystick radius in screen pixels.
    float ScaledMaxMagnitude() const { return _scaledMaxMagnitude; }
    // Puts the knob back on the base.
    void ResetStick();

    platform::rx::ReactiveProperty<bool> IsEnabled{false};
    platform::rx::ReactiveCommand<platform::Vector3> OnInputStart;
    platform::rx::ReactiveCommand<platform::Vector3> OnInputHold;
    platform::rx::ReactiveCommand<platform::Vector3> OnInputEnd;
    platform::rx::ReactiveCommand<platform::Vector3> OnJoystickStart;
    platform::rx::ReactiveCommand<platform::Vector3> OnJoystickHold;
    platform::rx::ReactiveCommand<platform::Vector3> OnJoystickEnd;
    platform::rx::ReactiveCommand<> OnSwipeUp;
    platform::rx::ReactiveCommand<> OnSwipeDown;
    platform::rx::ReactiveCommand<> OnSwipeLeft;
    platform::rx::ReactiveCommand<> OnSwipeRight;

    // Editor-set.
    float _horizontalThreshold = 0;
    float _verticalThreshold = 0;
    float _sideThreshold = 0.5f;
    bool _useJoyStick = false;
    DisplayOptions _display = DisplayOptions::ShowOnInput;
    bool _isStatic = false;
    // Joystick radius in reference pixels.
    float _maxMagnitude = 150;
    platform::Ref<platform::ui::CanvasGroup> _joystickGroup;
    platform::Ref<platform::ui::RectTransform> _stick;
    platform::Ref<platform::ui::RectTransform> _stickArea;
    platform::rx::ReactiveProperty<bool> _debug{false};
    platform::Ref<platform::ui::Text> _inputDebug;
    platform::Ref<platform::ui::Text> _inputDebugStatic;

    platform::rx::CompositeDisposable _updateDisposables;
    platform::rx::CompositeDisposable _debugDisposables;
    float _scaledMaxMagnitude = 0;
    // The static canvas whose scale sizes the radius; none: the radius is in screen pixels.
    platform::Ref<platform::Transform> _canvasScale;
    platform::Vector3 _inputStartPos;
    platform::Vector3 _stickInputStartPos;
    platform::Vector3 _inputEndPos;
    float _prevStickMagn = 0;
    platform::Vector3 _inputValue;
    platform::Vector3 _inputPrevPos;
    platform::Vector3 _inputDelta;
    platform::Vector3 _joystickValue;
    platform::Vector3 _joystickPrevPos;
    platform::Vector3 _joystickDelta;

protected:
    platform::Task<> ManagerInitialization() override;
    void OnManagerDisable() override;

private:
    void OnEnabledChanged(bool enabled);
    void OnDebugChanged(bool on);
    void UpdateInput();
    void InputStart(platform::Vector3 p);
    void InputHold(platform::Vector3 p);
    void InputEnd(platform::Vector3 p);
    platform::Vector3 GetJoystickInput(platform::Vector3 p);
    // The joystick's value for the finger at `p`, its delta, then `signal` with the value.
    void UpdateJoystick(platform::Vector3 p, platform::rx::ReactiveCommand<platform::Vector3>& signal);
    void UpdateRadius();
    void DebugText(const char* text);
    void SetJoystickAlpha(float alpha);
    static void Place(const platform::Ref<platform::ui::RectTransform>& rect, platform::Vector3 p);

    // A touch has started and not ended.
    bool _touching = false;
    bool _radiusReported = false;
    platform::rx::Subscription _enabledSubscription;
};

#pragma once
// MInput: the touch input manager (not in M; its users await it). It turns the first touch into raw
// touch signals, a floating joystick (x and y in -1..1, z = 0) and four swipes while IsEnabled is on.
// Positions are screen pixels with z = 0; both deltas are the previous value minus the new one.
// The round flow switches IsEnabled; the joystick graphics sit on the main GUI canvas.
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
};

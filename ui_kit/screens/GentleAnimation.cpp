/*
 * Steps a clip by counting real time down in OnUpdate and posing one counted frame each time the
 * countdown runs out. The public Play calls resolve a name or an index to a state and meet in the
 * private Play, which resets the counters and poses frame 0. A null _clipState means idle, and
 * that is how Stop, ResetFields and the end of a clip halt the stepping.
 */
#include "ui_kit/screens/GentleAnimation.h"

#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "utilities/extensions/AnimationExtensions.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

void GentleAnimation::OnCreate() {
    _animation = GetComponent<Animation>();
}

void GentleAnimation::Play(const std::string& clipName, Callback onFinish) {
    Play(_animation ? (*_animation)[clipName] : nullptr, std::move(onFinish));
}

void GentleAnimation::PlayClipByIndex(int index, Callback onFinish) {
    Play(_animation ? AnimationExtensions::GetClipByIndex(*_animation, index) : nullptr, std::move(onFinish));
}

void GentleAnimation::Play(AnimationState* state, Callback onFinish) {
    if (!state) {
        if (onFinish) onFinish(std::string());
        return;
    }
    _currentFrame = 0;
    _clipState = state;
    _changeFrameDuration = _cFpsFrameRate;
    // A clip too long to count its frames in an int (broken content) is capped rather than overflowing.
    const double frames = std::floor(state->length() / _cFpsFrameRate);
    _framesCount =
        frames < std::numeric_limits<int>::max() ? static_cast<int>(frames) : std::numeric_limits<int>::max();
    _onFinish = std::move(onFinish);
    SampleAnimFrame();
}

void GentleAnimation::SampleAnimFrame() {
    if (!_clipState || !_animation) {
        VxLog::LogWarning("Call SampleAnimFrame before initialization", DebugColor::Gray);
        return;
    }
    // With no frames the clip is posed at its start rather than at 0 / 0.
    _clipState->SetNormalizedTime(_framesCount > 0 ? static_cast<float>(_currentFrame) / _framesCount : 0.0f);
    _clipState->SetEnabled(true);
    _clipState->SetWeight(1);
    _animation->Sample();
    _clipState->SetEnabled(false);
}

void GentleAnimation::OnUpdate() {
    if (!_clipState || !_animation) return;
    _changeFrameDuration -= Time::unscaledDeltaTime();
    // At a steady 60 engine frames a second the countdown goes from 0.0333 to 0.0167, still above
    // the half-frame margin of 0.0083, then to about 0, so the pose changes on every second engine
    // frame.
    if (_changeFrameDuration > Time::smoothDeltaTime() * 0.5f) return;
    ++_currentFrame;
    // The countdown restarts in full and drops any overshoot, so a 0.1 s hitch slows the clip by
    // some frames instead of skipping them.
    _changeFrameDuration = _cFpsFrameRate;
    const std::string name = _clipState->name();
    // With 15 frames, changes 1 to 15 are posed and the sixteenth ends the clip, which leaves the
    // last pose on screen for its full time.
    if (_currentFrame > _framesCount) {
        _clipState = nullptr;
        // A copy is called because the callback may replace _onFinish through Play or Stop while
        // it runs.
        if (Callback finished = _onFinish) finished(name);
        return;
    }
    SampleAnimFrame();
    if (_onPercentPlayed && _onPercentPlayedValue <= static_cast<float>(_currentFrame) / _framesCount) {
        // Taking the callback out before the call makes it fire once and lets it register a new
        // one from inside.
        Callback reached = std::move(_onPercentPlayed);
        _onPercentPlayed = nullptr;
        reached(name);
    }
}

void GentleAnimation::Stop() {
    _clipState = nullptr;
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
}

void GentleAnimation::SetOnPercentPlayed(Callback callback, float value) {
    _onPercentPlayed = std::move(callback);
    _onPercentPlayedValue = value;
}

void GentleAnimation::ResetFields() {
    _clipState = nullptr;
    _framesCount = 0;
    _currentFrame = 0;
    _changeFrameDuration = 0;
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
    _onPercentPlayedValue = 0;
}

void GentleAnimation::Dispose() {
    ResetFields();
}

void GentleAnimation::OnUnspawn() {
    ResetFields();
}

void GentleAnimation::OnDestroy() {
    ResetFields();
}

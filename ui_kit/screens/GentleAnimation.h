#pragma once
// GentleAnimation: poses a legacy animation clip frame by frame at 30 frames a second instead of
// letting the player run it, so a GUI's open and close clips step at the same pace on every device.
// A clip of length L has floor(L * 30) frames; frame 0 is posed at once, then one frame more whenever
// 1/30 s of real time has passed (up to half an engine frame early, by the smoothed frame time), at
// most one per engine frame; after the last frame the finish callback gets the state's name. A clip
// shorter than 1/30 s has 0 frames: it is posed at its start and finishes at the first frame change.
// A posed state is enabled only while it is sampled, so the player never advances it.
//
// Decisions:
// - Playing a clip that is not there (no Animation component, no such name or index) calls the
//   finish callback at once with an empty name.
// - The clip is dropped before the finish or percent callback runs, so a callback may start the next
//   clip (a GUI closed from its OnOpen plays its close clip to the end).
// - Dispose, OnUnspawn and destruction reset every field (no clip, no callbacks).
#include <functional>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/pool/IPoolable.h"

class GentleAnimation : public platform::Behaviour, public platform::IPoolable {
public:
    using Callback = std::function<void(const std::string&)>;
    // 1/30 s as the float just below it, so that a clip of 0.5 s has exactly 15 frames.
    static constexpr float _cFpsFrameRate = 0.033333331f;

    void Play(const std::string& clipName, Callback onFinish);
    void PlayClipByIndex(int index, Callback onFinish);
    // Drops the clip and both callbacks.
    void Stop();
    // Calls `callback` once when the posed frame reaches `value` (a fraction of the clip).
    void SetOnPercentPlayed(Callback callback, float value);
    void Dispose();

    void OnSpawn() override {}
    void OnUnspawn() override;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Play(platform::AnimationState* state, Callback onFinish);
    void SampleAnimFrame();
    void ResetFields();

    platform::Ref<platform::Animation> _animation;
    platform::AnimationState* _clipState = nullptr;
    int _framesCount = 0;
    int _currentFrame = 0;
    float _changeFrameDuration = 0;
    Callback _onFinish;
    Callback _onPercentPlayed;
    float _onPercentPlayedValue = 0;
};

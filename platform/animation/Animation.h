#pragma once
// Animation: the legacy clip player. It holds an ordered list of states, one per clip, found by
// name or by index, and plays them without a state machine; it advances in FrameSlot::Animators
// by Time::deltaTime while the component is enabled and its object active.
//
// Decisions:
// - The states follow the clip list in order; the default clip() gets a state at the end when the
//   list lacks it. A state is named after its clip unless AddClip names it; AddClip with a name
//   that exists replaces that state's clip and keeps its place.
// - Play(name) stops the other states of the same layer (or all of them with PlayMode::StopAll),
//   enables the state with weight 1 and rewinds it unless it was already playing. Stop rewinds.
// - A state's time is in seconds and unwrapped; its wrap mode (Default: the clip's, and Once for
//   a clip that says Default) maps it into the clip. A Once state that reaches its end (or 0
//   when playing backwards) writes its last pose and stops, rewound; ClampForever holds the last
//   pose and keeps playing; Loop and PingPong repeat.
// - The pose blends every enabled state by weight (see ClipPlayback.h), so a state enabled with
//   weight 1 and sampled poses its clip exactly. Sample() writes the pose of the enabled states at
//   their current times without advancing them or firing events. Events fire as the player
//   advances through them.
// - A state pointer stays valid as long as the component lives. Non-finite times, speeds and
//   weights throw std::invalid_argument.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/Component.h"

namespace platform {

class FieldVisitor;

enum class PlayMode { StopSameLayer, StopAll };

class AnimationState {
public:
    const std::string& name() const { return _name; }
    // The clip, or null when it was destroyed.
    AnimationClip* clip() const { return _clip ? _clip.get() : nullptr; }
    float time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);
    // time / length; 0 for a clip of length 0.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    float speed() const { return _speed; }
    void SetSpeed(float speed);
    float weight() const { return _weight; }
    // Negative weights count as 0.
    void SetWeight(float weight);
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    float length() const { return clip() ? clip()->length() : 0.0f; }
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

private:
    friend class Animation;
    // The mode the state plays by, with Default resolved.
    WrapMode EffectiveWrapMode() const;

    std::string _name;
    Ref<AnimationClip> _clip;
    double _time = 0;
    float _speed = 1.0f;
    float _weight = 1.0f;
    bool _enabled = false;
    bool _fresh = true;
    WrapMode _wrapMode = WrapMode::Default;
    int _layer = 0;
};

class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    // The default clip, or null.
    AnimationClip* clip() const { return _clip ? _clip.get() : nullptr; }
    void SetClip(Ref<AnimationClip> clip);
    // Adds a state for the clip, named after it unless a name is given. Throws
    // std::invalid_argument for an empty clip reference.
    void AddClip(Ref<AnimationClip> clip, std::string name = {});
    int GetClipCount() const;
    // The state of that name, or null.
    AnimationState* operator[](std::string_view name);
    // The state at that position of the list, or null outside 0..GetClipCount()-1.
    AnimationState* GetState(int index);

    // Plays the default clip's state; false when there is no default clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // False (and a warning) when there is no state of that name.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    void Sample();
    // Binds the clips to the objects below again and takes their current values as the rest pose.
    void Rebind();

    void OnCreate() override;
    void OnDestroy() override;
    // Visits the serialised fields ("clip", "clips").
    void VisitFields(FieldVisitor& visitor);

private:
    static void Tick(Behaviour& self, float deltaTime);
    void Step(float deltaTime);
    void EnsureStates() const;
    AnimationState* Find(std::string_view name) const;
    void WritePose();

    Ref<AnimationClip> _clip;
    std::vector<Ref<AnimationClip>> _clips;
    mutable std::vector<std::unique_ptr<AnimationState>> _states;
    mutable bool _statesBuilt = false;
    animation_detail::PoseBinder _binder;
    bool _prepared = false;
};

}  // namespace platform

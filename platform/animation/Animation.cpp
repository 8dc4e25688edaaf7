/*
 * Plays clips by name on an object and those below it, several at once if wanted. Play, Stop and
 * the state setters only change flags, times and weights; values reach the objects when Step or
 * Sample calls WritePose. Step, reached through Tick, advances the enabled states, gathers the
 * events they passed, writes one blended pose, stops the finished states and then fires the
 * events. The state list is built lazily from the clip fields, so a path that reads it calls
 * EnsureStates first.
 */
#include "platform/animation/Animation.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

float Finite(float value, const char* what) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("An animation state's ") + what + " must be finite");
    return value;
}

}  // namespace

void AnimationState::SetTime(float seconds) {
    // Stored unwrapped. A jump fires no events by itself, since Step measures from the time it
    // finds when it starts.
    _time = Finite(seconds, "time");
}

float AnimationState::normalizedTime() const {
    const float len = length();
    // Not wrapped or clamped: 3 seconds into a clip of length 2 gives 1.5.
    return len > 0 ? static_cast<float>(_time / len) : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    _time = static_cast<double>(Finite(value, "normalised time")) * length();
}

void AnimationState::SetSpeed(float speed) {
    _speed = Finite(speed, "speed");
}

void AnimationState::SetWeight(float weight) {
    // Finite must run before max: std::max(NaN, 0.0f) returns NaN, which would then reach the
    // blend.
    _weight = std::max(Finite(weight, "weight"), 0.0f);
}

WrapMode AnimationState::EffectiveWrapMode() const {
    if (_wrapMode != WrapMode::Default) return _wrapMode;
    const AnimationClip* c = clip();
    return c && c->wrapMode() != WrapMode::Default ? c->wrapMode() : WrapMode::Once;
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::EnsureStates() const {
    if (_statesBuilt) return;
    _statesBuilt = true;
    auto add = [&](const Ref<AnimationClip>& clip) {
        if (!clip.get()) return;
        // The first clip of a name gets the state; later ones in the field list are skipped.
        for (auto& s : _states)
            if (s->_name == clip->name()) return;
        auto state = std::make_unique<AnimationState>();
        state->_name = clip->name();
        state->_clip = clip;
        _states.push_back(std::move(state));
    };
    for (const auto& clip : _clips) add(clip);
    add(_clip);
}

void Animation::SetClip(Ref<AnimationClip> clip) {
    // Built before _clip changes, so the outgoing default clip still gets a state even when _clips
    // lacks it.
    EnsureStates();
    _clip = std::move(clip);
    if (_clip.get() && !Find(_clip->name())) AddClip(_clip);
}

void Animation::AddClip(Ref<AnimationClip> clip, std::string name) {
    if (!clip.get()) throw std::invalid_argument("Animation::AddClip needs a clip");
    // Must come before the push_back. A later build would read the new clip from _clips and add a
    // state under its own name, so adding "Walk" as "Run" would leave both a "Walk" and a "Run".
    EnsureStates();
    if (name.empty()) name = clip->name();
    _clips.push_back(clip);
    if (AnimationState* existing = Find(name)) {
        existing->_clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->_name = std::move(name);
    state->_clip = std::move(clip);
    // States are held by pointer, so growing the vector does not move those already handed out.
    _states.push_back(std::move(state));
}

int Animation::GetClipCount() const {
    EnsureStates();
    return static_cast<int>(_states.size());
}

AnimationState* Animation::Find(std::string_view name) const {
    EnsureStates();
    for (auto& s : _states)
        if (s->_name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
    return Find(name);
}

AnimationState* Animation::GetState(int index) {
    EnsureStates();
    if (index < 0 || index >= static_cast<int>(_states.size())) return nullptr;
    return _states[index].get();
}

bool Animation::Play(PlayMode mode) {
    if (!clip()) return false;
    return Play(clip()->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = Find(name);
    if (!state) {
        SceneObject* owner = ownerOrNull();
        Log::Warning("Animation '" + (owner ? owner->name() : std::string("?")) + "': no clip '" + std::string(name) +
                     "'");
        return false;
    }
    // With A and B on layer 0 and C on layer 1, playing A stops B and leaves C running unless the
    // mode is StopAll.
    for (auto& other : _states)
        if (other.get() != state && (mode == PlayMode::StopAll || other->_layer == state->_layer)) {
            other->_enabled = false;
            other->_time = 0;
        }
    if (!state->_enabled) {
        state->_time = 0;
        // Marks the first step after a start; Step hands the flag to CollectEvents and then clears
        // it.
        state->_fresh = true;
    }
    state->_enabled = true;
    state->_weight = 1.0f;
    return true;
}

// No pose is written here, so the objects keep the values last written.
void Animation::Stop() {
    EnsureStates();
    for (auto& s : _states) {
        s->_enabled = false;
        s->_time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->_enabled = false;
        s->_time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = Find(name);
    return s && s->_enabled;
}

bool Animation::isPlaying() const {
    EnsureStates();
    for (auto& s : _states)
        if (s->_enabled) return true;
    return false;
}

void Animation::WritePose() {
    Transform& root = transform();
    if (!_prepared) {
        // Prepares the states that are not enabled as well, because this runs once and not again
        // until Rebind clears the flag.
        for (auto& s : _states)
            if (s->clip()) _binder.Prepare(root, *s->clip());
        _prepared = true;
    }
    // All states blend in one binder layer of weight 1. Their own layer numbers play no part here;
    // they only tell Play which states to stop.
    _binder.BeginLayer();
    for (auto& s : _states)
        if (s->_enabled && s->clip())
            _binder.AddClip(root, *s->clip(), s->clip()->WrapTime(s->_time, s->EffectiveWrapMode()), s->_weight);
    _binder.EndLayer(1.0f);
    _binder.Write();
}

void Animation::Sample() {
    EnsureStates();
    WritePose();
}

void Animation::Rebind() {
    _binder.Reset();
    _prepared = false;
}

void Animation::OnCreate() {
    EnsureStates();
    animation_detail::RegisterPlayer(*this, &Animation::Tick);
}

void Animation::OnDestroy() {
    animation_detail::UnregisterPlayer(*this);
}

void Animation::VisitFields(FieldVisitor& visitor) {
    visitor("clip", _clip);
    visitor("clips", _clips);
}

// The cast holds because OnCreate registers Tick together with an Animation.
void Animation::Tick(Behaviour& self, float deltaTime) {
    static_cast<Animation&>(self).Step(deltaTime);
}

void Animation::Step(float deltaTime) {
    if (!isActiveAndEnabled()) return;
    EnsureStates();
    struct PendingEvent {
        const AnimationEvent* event;
        Ref<AnimationClip> clip;
    };
    std::vector<PendingEvent> events;
    std::vector<const AnimationEvent*> found;
    std::vector<AnimationState*> finished;
    bool any = false;
    for (auto& s : _states) {
        if (!s->_enabled) continue;
        any = true;
        const double previous = s->_time;
        s->_time += static_cast<double>(deltaTime) * s->_speed;
        const WrapMode mode = s->EffectiveWrapMode();
        if (AnimationClip* clip = s->clip()) {
            found.clear();
            animation_detail::CollectEvents(*clip, previous, s->_time, s->_fresh, mode, found);
            for (const AnimationEvent* e : found) events.push_back({e, Ref<AnimationClip>(clip)});
        }
        s->_fresh = false;
        const double len = s->length();
        // Length 2, speed 1, time 1.9 and a step of 0.2 give 2.1, which is past the end, so the
        // state is noted. It stays enabled until WritePose has run, where WrapTime clamps 2.1 to 2
        // and the last pose is written.
        if (mode == WrapMode::Once && ((s->_speed >= 0 && s->_time >= len) || (s->_speed < 0 && s->_time <= 0)))
            finished.push_back(s.get());
    }
    if (!any) return;
    WritePose();
    // Reset before the events go out, so a receiver that plays the same state again is not undone.
    for (AnimationState* s : finished) {
        s->_enabled = false;
        s->_time = 0;
    }
    for (const PendingEvent& e : events) {
        // Looked up again for each event, because a receiver may destroy this component or its
        // owner.
        SceneObject* owner = ownerOrNull();
        if (!IsAlive() || !owner) return;
        animation_detail::DispatchEvent(*e.event, *e.clip, *owner);
    }
}

}  // namespace platform

/*
 * Runs one state machine per controller layer and turns the result into a pose and animation
 * events. Public calls only change parameters or leave a request on a layer; Step does the work
 * once per update, in a fixed order: apply requests, advance times, check transitions, sample and
 * write the pose, then send events. The mutable state sits in Runtime, which EnsureRuntime builds
 * on first use and discards when the controller changes. Parameters are shared by all layers,
 * while each layer has its own current state, fade and request.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/animation/ClipPlayback.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

using ParamType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
// Tolerance for comparing accumulated times, because sums of frame deltas can land just short of a
// limit: ten additions of 0.1 give 0.9999999999999999 in double.
constexpr double kTimeEpsilon = 1e-6;

// The values index the operations table in Request, so the order of the two must match.
enum RequestKind { kPlay = 0, kFadeNormalized = 1, kFadeFixed = 2 };

// One playing copy of a state. A fade to the state already playing gives two instances with the
// same index and separate times.
struct StateInstance {
    int state = -1;
    double time = 0;      // normalised, unwrapped
    double previous = 0;  // before the last advance
    bool fresh = true;    // has not advanced since it started
};

struct PendingRequest {
    RequestKind kind = kPlay;
    int state = -1;
    float duration = 0;
    float offset = 0;
};

// Only the member that matches the parameter's declared type is meaningful. FindParameterFor
// checks that type before the accessors touch a value.
struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
};

}  // namespace

struct Animator::Runtime {
    struct Layer {
        StateInstance current;
        bool fading = false;
        StateInstance next;
        double fadeElapsed = 0;
        double fadeDuration = 0;
        std::optional<PendingRequest> request;
        float weight = 1;
    };
    // Compared with the animator's controller in EnsureRuntime to tell whether this runtime still
    // fits; keep holds a reference to the same object.
    const AnimatorController* controller = nullptr;
    Ref<AnimatorController> keep;
    // Parallel to the controller's parameter list, so an index from FindParameter or a condition
    // is valid in both.
    std::vector<ParameterValue> parameters;
    std::vector<Layer> layers;
    animation_detail::PoseBinder binder;
    bool prepared = false;
    // Different for each runtime built, which lets Step notice during event dispatch that the
    // state machine was replaced, even by one for the same controller.
    uint64_t generation = 0;

    const AnimatorState& State(int layer, int state) const { return controller->layers()[layer].states[state]; }

    float Multiplier(const AnimatorState& s) const {
        return s.speedParameterIndex >= 0 ? parameters[s.speedParameterIndex].f : 1.0f;
    }
    // Clip seconds that one normalised unit stands for.
    static double Duration(const AnimatorState& s) {
        const float length = s.motion ? s.motion->length() : 0.0f;
        return length > 0 ? length : 1.0;
    }
    // Seconds of play after the state's speed.
    double LengthInSeconds(const AnimatorState& s) const {
        const double speed = std::fabs(static_cast<double>(s.speed) * Multiplier(s));
        return speed > 0 ? Duration(s) / speed : Duration(s);
    }
    // Computed from the present parameters on each call, so changing a multiplier parameter
    // changes the reported length and multiplier at once, before the next update.
    AnimatorStateInfo Info(int layer, const StateInstance& instance) const {
        AnimatorStateInfo info;
        if (instance.state < 0) return info;
        const AnimatorState& s = State(layer, instance.state);
        info.shortNameHash = s.nameHash;
        info.fullPathHash = info.nameHash = s.fullPathHash;
        info.length = static_cast<float>(LengthInSeconds(s));
        info.normalizedTime = static_cast<float>(instance.time);
        info.loop = s.loop;
        info.speed = s.speed;
        info.speedMultiplier = Multiplier(s);
        return info;
    }
    // The state's loop flag decides first. The clip's own wrap mode matters only for a looping
    // state, where it can select ping-pong.
    WrapMode PlayMode(const AnimatorState& s) const {
        if (!s.loop) return WrapMode::Once;
        return s.motion && s.motion->wrapMode() == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
    }

    // Takes seconds and a normalised offset; callers convert beforehand. The caller must also have
    // read the source state's length already, because interrupting a fade replaces layer.current
    // here.
    void StartFade(Layer& layer, int state, double seconds, double offset) {
        if (layer.fading) {
            if (layer.next.state == state) return;  // already on its way there
            layer.current = layer.next;
        }
        // Time and previous both start at the offset, so the first advance covers only the span
        // played from there.
        layer.next = StateInstance{state, offset, offset, true};
        layer.fadeElapsed = 0;
        layer.fadeDuration = std::max(seconds, 0.0);
        layer.fading = true;
        // Completing at once keeps fadeDuration above 0 whenever fading is true, and Step relies
        // on that when it divides by it.
        if (layer.fadeDuration <= 0) CompleteFade(layer);
    }
    static void CompleteFade(Layer& layer) {
        layer.current = layer.next;
        layer.fading = false;
        layer.next = StateInstance{};
        layer.fadeElapsed = layer.fadeDuration = 0;
    }

    // Takes the layer's request, if there is one, and clears it before acting, so it is applied
    // once.
    void Apply(int li) {
        Layer& layer = layers[li];
        if (!layer.request) return;
        const PendingRequest r = *layer.request;
        layer.request.reset();
        if (r.kind == kPlay) {
            const bool keepTime = std::isinf(r.offset) && r.offset < 0;
            // Negative infinity is kNoTime. Playing the current state then only cancels a running
            // fade and leaves its time alone. If the state is the one being faded in, the branch
            // below promotes it with the time it has reached.
            if (keepTime && layer.current.state == r.state) {
                layer.fading = false;
                return;
            }
            if (keepTime && layer.fading && layer.next.state == r.state) {
                CompleteFade(layer);
                return;
            }
            layer.fading = false;
            const double t = keepTime ? 0.0 : r.offset;
            layer.current = StateInstance{r.state, t, t, true};
            return;
        }
        // During a fade the source is the incoming state, because StartFade is about to make it
        // the current one.
        const AnimatorState& source = State(li, layer.fading ? layer.next.state : layer.current.state);
        const AnimatorState& destination = State(li, r.state);
        // Normalised durations scale with the source's length after speed: 0.25 of a state that
        // lasts 2 s is a fade of 0.5 s.
        double seconds = r.kind == kFadeFixed ? r.duration : r.duration * LengthInSeconds(source);
        double offset = r.offset;
        // A fixed offset is in clip seconds and ignores the state's speed: 0.5 s into a 2 s clip
        // becomes 0.25. For the normalised kind, kNoTime turns into 0.
        if (r.kind == kFadeFixed)
            offset = r.offset / Duration(destination);
        else if (std::isinf(offset))
            offset = 0;
        StartFade(layer, r.state, seconds, offset);
    }

    // All conditions must hold. An empty list holds trivially, so a transition with only an exit
    // time depends on that time alone.
    bool ConditionsHold(const AnimatorStateTransition& t) const {
        for (const AnimatorCondition& c : t.conditions) {
            const ParameterValue& v = parameters[c.parameterIndex];
            const ParamType type = controller->parameters()[c.parameterIndex].type;
            // Greater and Less compare as floats for both numeric types, while Equals and NotEqual
            // below compare integers, with the threshold truncated.
            const float number = type == ParamType::Int ? static_cast<float>(v.i) : v.f;
            bool holds = false;
            switch (c.mode) {
                case Mode::If:
                    holds = v.b;
                    break;
                case Mode::IfNot:
                    holds = !v.b;
                    break;
                case Mode::Greater:
                    holds = number > c.threshold;
                    break;
                case Mode::Less:
                    holds = number < c.threshold;
                    break;
                case Mode::Equals:
                    holds = v.i == static_cast<int>(c.threshold);
                    break;
                case Mode::NotEqual:
                    holds = v.i != static_cast<int>(c.threshold);
                    break;
            }
            if (!holds) return false;
        }
        return true;
    }

    // For a looping state this tests whether the last advance crossed the exit time, in either
    // direction, so a state whose time stood still never passes.
    static bool ExitTimeReached(const AnimatorState& s, const StateInstance& instance, float exitTime) {
        if (!s.loop) return instance.time + kTimeEpsilon >= exitTime;
        const double lo = std::min(instance.previous, instance.time);
        const double hi = std::max(instance.previous, instance.time);
        if (hi == lo) return false;
        // Shifting by the exit time turns each crossing into a change of whole number. With exit
        // time 0.75, going from 1.7 to 1.8 gives floors of 0.95 and 1.05, that is 0 and 1, so it
        // fires; going on from 1.8 to 1.9 gives 1 twice and does not.
        if (exitTime < 1) return std::floor(hi - exitTime + kTimeEpsilon) > std::floor(lo - exitTime + kTimeEpsilon);
        return lo < exitTime && exitTime <= hi + kTimeEpsilon;
    }

    // Tries the transitions in listed order and takes the first that qualifies, so at most one
    // starts per layer and update.
    void CheckTransitions(int li) {
        Layer& layer = layers[li];
        if (layer.fading || layer.current.state < 0) return;
        const AnimatorState& s = State(li, layer.current.state);
        for (const AnimatorStateTransition& t : s.transitions) {
            if (t.hasExitTime && !ExitTimeReached(s, layer.current, t.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are cleared only once the whole transition has qualified. Layers share the
            // parameters and are checked in index order, so a trigger used by a lower layer is
            // gone for the higher ones in the same update.
            for (const AnimatorCondition& c : t.conditions)
                if (controller->parameters()[c.parameterIndex].type == ParamType::Trigger)
                    parameters[c.parameterIndex].b = false;
            const double seconds = t.hasFixedDuration ? t.duration : t.duration * LengthInSeconds(s);
            StartFade(layer, t.destination, seconds, t.offset);
            return;
        }
    }
};

// ---------------------------------------------------------------------------------------------

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = AnimatorStringToHash(name);
    // The last test stops an empty info, whose hashes are both 0, from matching a name that
    // happens to hash to 0.
    return (hash == shortNameHash || hash == fullPathHash) && (shortNameHash != 0 || fullPathHash != 0);
}

// Defined here and not in the header because the unique_ptr to Runtime needs the complete type to
// destroy it.
Animator::Animator() = default;
Animator::~Animator() = default;

AnimatorController* Animator::runtimeAnimatorController() const {
    return _controller ? _controller.get() : nullptr;
}

void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> controller) {
    _controller = std::move(controller);
    // Dropping the old runtime first forces a restart even when the same controller is set again;
    // EnsureRuntime would otherwise keep the matching one.
    _runtime.reset();
    EnsureRuntime();
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) throw std::invalid_argument("An animator speed must be finite");
    _speed = speed;
}

// Returns the runtime for the present controller, building it if needed, or null without a
// controller. It is const because queries may be the first use, which is why _runtime is mutable.
// A rebuild discards fades, requests and parameter values, so references into the old runtime must
// not be kept across it.
Animator::Runtime* Animator::EnsureRuntime() const {
    AnimatorController* controller = runtimeAnimatorController();
    if (!controller) {
        _runtime.reset();
        return nullptr;
    }
    if (_runtime && _runtime->controller == controller) return _runtime.get();
    static uint64_t generations = 0;
    _runtime = std::make_unique<Runtime>();
    Runtime& r = *_runtime;
    r.controller = controller;
    r.keep = Ref<AnimatorController>(controller);
    r.generation = ++generations;
    for (const auto& p : controller->parameters())
        r.parameters.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (size_t i = 0; i < controller->layers().size(); ++i) {
        const auto& layer = controller->layers()[i];
        Runtime::Layer l;
        l.current.state = layer.defaultState;
        // The first layer ignores its default weight and gets 1; SetLayerWeight keeps it there.
        l.weight = i == 0 ? 1.0f : layer.defaultWeight;
        r.layers.push_back(std::move(l));
    }
    return _runtime.get();
}

void Animator::Warn(const std::string& text) const {
    if (!_logWarnings) return;
    SceneObject* owner = ownerOrNull();
    Log::Warning("Animator '" + (owner ? owner->name() : std::string("?")) + "': " + text);
}

int Animator::layerCount() const {
    Runtime* r = EnsureRuntime();
    return r ? static_cast<int>(r->layers.size()) : 0;
}

namespace {
void CheckLayer(int layer, int count) {
    if (layer < 0 || layer >= count)
        throw std::out_of_range("The animator has no layer " + std::to_string(layer) + " (it has " +
                                std::to_string(count) + ")");
}
}  // namespace

std::string Animator::GetLayerName(int layer) const {
    // Without a controller the count is 0 and every index throws, so _runtime is certain to exist
    // on the next line. The two weight accessors rely on the same check.
    CheckLayer(layer, layerCount());
    return _runtime->controller->layers()[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    CheckLayer(layer, layerCount());
    return _runtime->layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    CheckLayer(layer, layerCount());
    // NaN has to be refused here because std::clamp would let it through.
    if (std::isnan(weight)) throw std::invalid_argument("A layer weight must be a number");
    if (layer > 0) _runtime->layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Returns the layer index, -1 when there is no controller (already warned about) or -2 when the
// state was not found, which the caller reports. An explicit layer out of range throws instead.
int Animator::ResolveLayer(int layer, int stateHash, const char* operation) const {
    Runtime* r = EnsureRuntime();
    if (!r) {
        Warn(std::string(operation) + ": there is no controller");
        return -1;
    }
    if (layer == -1) {
        for (size_t i = 0; i < r->layers.size(); ++i)
            if (r->controller->layers()[i].FindState(stateHash) >= 0) return static_cast<int>(i);
        return -2;
    }
    CheckLayer(layer, static_cast<int>(r->layers.size()));
    return r->controller->layers()[layer].FindState(stateHash) >= 0 ? layer : -2;
}

// Validates a request and stores it on its layer for the next Step; no state changes here. The
// name serves only the warning text and is empty for the hash overloads.
void Animator::Request(int stateHash, std::string_view name, int layer, int kind, float duration, float offset) {
    static const char* const operations[] = {"Play", "CrossFade", "CrossFadeInFixedTime"};
    // An infinite offset passes this test because kNoTime is negative infinity. Positive infinity
    // is refused further down, after the state has been found.
    if (std::isnan(duration) || std::isnan(offset) || std::isinf(duration))
        throw std::invalid_argument(std::string(operations[kind]) + ": the duration and offset must be numbers");
    const int li = ResolveLayer(layer, stateHash, operations[kind]);
    if (li == -1) return;
    if (li == -2) {
        Warn(std::string(operations[kind]) + ": no state " +
             (name.empty() ? "with hash " + std::to_string(stateHash) : "'" + std::string(name) + "'"));
        return;
    }
    if (kind != kPlay && std::isinf(offset) && offset > 0)
        throw std::invalid_argument(std::string(operations[kind]) + ": the offset must be finite");
    // kNoTime means the start of the clip for a fixed fade. It is replaced here because Apply
    // divides this kind of offset without looking for infinity.
    if (kind == kFadeFixed && std::isinf(offset)) offset = 0;
    if (kind == kPlay && std::isinf(offset) && offset > 0)
        throw std::invalid_argument("Play: the normalised time must not be +infinity");
    PendingRequest request;
    request.kind = static_cast<RequestKind>(kind);
    request.state = _runtime->controller->layers()[li].FindState(stateHash);
    request.duration = duration;
    request.offset = offset;
    _runtime->layers[li].request = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Request(StringToHash(stateName), stateName, layer, kPlay, 0, normalizedTime);
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request(stateNameHash, {}, layer, kPlay, 0, normalizedTime);
}
void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    Request(StringToHash(stateName), stateName, layer, kFadeNormalized, duration, offset);
}
void Animator::CrossFade(int stateNameHash, float duration, int layer, float offset) {
    Request(stateNameHash, {}, layer, kFadeNormalized, duration, offset);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float duration, int layer, float offset) {
    Request(StringToHash(stateName), stateName, layer, kFadeFixed, duration, offset);
}
void Animator::CrossFadeInFixedTime(int stateNameHash, float duration, int layer, float offset) {
    Request(stateNameHash, {}, layer, kFadeFixed, duration, offset);
}

// Looks a parameter up and checks its type, warning and returning -1 on failure. An index of 0 or
// more also means _runtime exists, so the accessors below can use it directly; on -1 setters do
// nothing and getters return 0 or false.
int Animator::FindParameterFor(int hash, std::string_view name, AnimatorControllerParameterType type) const {
    Runtime* r = EnsureRuntime();
    const std::string label = name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
    if (!r) {
        Warn("no controller for the parameter " + label);
        return -1;
    }
    const int index = r->controller->FindParameter(hash);
    if (index < 0) {
        Warn("no parameter " + label);
        return -1;
    }
    const ParamType actual = r->controller->parameters()[index].type;
    if (actual != type) {
        Warn(std::string("the parameter ") + label + " is a " + ToString(actual) + ", not a " + ToString(type));
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Checked before the lookup, so a non-finite value throws even when there is no controller or
    // no such parameter.
    if (!std::isfinite(value)) throw std::invalid_argument("SetFloat: the value must be finite");
    if (int i = FindParameterFor(StringToHash(name), name, ParamType::Float); i >= 0) _runtime->parameters[i].f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (!std::isfinite(value)) throw std::invalid_argument("SetFloat: the value must be finite");
    if (int i = FindParameterFor(hash, {}, ParamType::Float); i >= 0) _runtime->parameters[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = FindParameterFor(StringToHash(name), name, ParamType::Float);
    return i >= 0 ? _runtime->parameters[i].f : 0.0f;
}
float Animator::GetFloat(int hash) const {
    int i = FindParameterFor(hash, {}, ParamType::Float);
    return i >= 0 ? _runtime->parameters[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = FindParameterFor(StringToHash(name), name, ParamType::Int); i >= 0) _runtime->parameters[i].i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (int i = FindParameterFor(hash, {}, ParamType::Int); i >= 0) _runtime->parameters[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = FindParameterFor(StringToHash(name), name, ParamType::Int);
    return i >= 0 ? _runtime->parameters[i].i : 0;
}
int Animator::GetInteger(int hash) const {
    int i = FindParameterFor(hash, {}, ParamType::Int);
    return i >= 0 ? _runtime->parameters[i].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = FindParameterFor(StringToHash(name), name, ParamType::Bool); i >= 0) _runtime->parameters[i].b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (int i = FindParameterFor(hash, {}, ParamType::Bool); i >= 0) _runtime->parameters[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = FindParameterFor(StringToHash(name), name, ParamType::Bool);
    return i >= 0 && _runtime->parameters[i].b;
}
bool Animator::GetBool(int hash) const {
    int i = FindParameterFor(hash, {}, ParamType::Bool);
    return i >= 0 && _runtime->parameters[i].b;
}
void Animator::SetTrigger(std::string_view name) {
    // Triggers share the boolean slot with bools, but the type check keeps SetBool and GetBool
    // away from them.
    if (int i = FindParameterFor(StringToHash(name), name, ParamType::Trigger); i >= 0)
        _runtime->parameters[i].b = true;
}
void Animator::SetTrigger(int hash) {
    if (int i = FindParameterFor(hash, {}, ParamType::Trigger); i >= 0) _runtime->parameters[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = FindParameterFor(StringToHash(name), name, ParamType::Trigger); i >= 0)
        _runtime->parameters[i].b = false;
}
void Animator::ResetTrigger(int hash) {
    if (int i = FindParameterFor(hash, {}, ParamType::Trigger); i >= 0) _runtime->parameters[i].b = false;
}

bool Animator::HasState(int layer, int stateHash) const {
    Runtime* r = EnsureRuntime();
    if (!r || layer < 0 || layer >= static_cast<int>(r->layers.size())) return false;
    return r->controller->layers()[layer].FindState(stateHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    Runtime* r = EnsureRuntime();
    if (!r) return {};
    CheckLayer(layer, static_cast<int>(r->layers.size()));
    return r->Info(layer, r->layers[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    Runtime* r = EnsureRuntime();
    if (!r) return {};
    CheckLayer(layer, static_cast<int>(r->layers.size()));
    const auto& l = r->layers[layer];
    return l.fading ? r->Info(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    Runtime* r = EnsureRuntime();
    if (!r) return false;
    CheckLayer(layer, static_cast<int>(r->layers.size()));
    return r->layers[layer].fading;
}

void Animator::Rebind() {
    if (Runtime* r = EnsureRuntime()) {
        // Only the binding is dropped; states, fades and parameters carry on, and the next enabled
        // Step prepares the clips again.
        r->binder.Reset();
        r->prepared = false;
    }
}

void Animator::OnCreate() {
    EnsureRuntime();
    animation_detail::RegisterPlayer(*this, &Animator::Tick);
}

void Animator::OnDestroy() {
    animation_detail::UnregisterPlayer(*this);
}

void Animator::VisitFields(FieldVisitor& visitor) {
    // A controller assigned through the visitor does not rebuild the runtime here. EnsureRuntime
    // sees the different pointer on its next call and does so then.
    visitor("controller", _controller);
    visitor("speed", _speed);
}

void Animator::Tick(Behaviour& self, float deltaTime) {
    // The cast holds because OnCreate registers this function together with an Animator.
    static_cast<Animator&>(self).Step(deltaTime);
}

void Animator::Step(float deltaTime) {
    Runtime* r = EnsureRuntime();
    if (!r) return;
    const int layers = static_cast<int>(r->layers.size());
    // Comes before the enabled check so that a disabled animator still takes up its requests.
    for (int li = 0; li < layers; ++li) r->Apply(li);
    if (!isActiveAndEnabled()) return;

    // Advance every playing state, collecting the events it passes.
    struct PendingEvent {
        const AnimationEvent* event;
        // Held next to the event pointer because a receiver may replace the controller while later
        // events from this clip are still waiting.
        Ref<AnimationClip> clip;
    };
    std::vector<PendingEvent> events;
    std::vector<const AnimationEvent*> found;
    const double dt = static_cast<double>(deltaTime) * _speed;
    auto advance = [&](int li, StateInstance& instance) {
        const AnimatorState& s = r->State(li, instance.state);
        const double duration = Runtime::Duration(s);
        instance.previous = instance.time;
        // Seconds become normalised units: 0.5 s at state speed 1 and multiplier 2 in a 4 s clip
        // adds 0.25. A negative product moves the time backwards.
        instance.time += dt * s.speed * r->Multiplier(s) / duration;
        if (s.motion) {
            found.clear();
            // Times go in as unwrapped clip seconds, with the same play mode as the sampling
            // below, so events and pose follow the same looping.
            animation_detail::CollectEvents(*s.motion, instance.previous * duration, instance.time * duration,
                                            instance.fresh, r->PlayMode(s), found);
            for (const AnimationEvent* e : found) events.push_back({e, s.motion});
        }
        instance.fresh = false;
    };
    for (int li = 0; li < layers; ++li) {
        Runtime::Layer& layer = r->layers[li];
        advance(li, layer.current);
        if (layer.fading) {
            advance(li, layer.next);
            // The fade uses the size of the step, so it also progresses when the animator runs
            // backwards. State speeds do not affect it.
            layer.fadeElapsed += std::fabs(dt);
            if (layer.fadeElapsed + kTimeEpsilon >= layer.fadeDuration) Runtime::CompleteFade(layer);
        }
        // Runs after a fade may have completed, so the new current state can start its own
        // transition in the same update.
        r->CheckTransitions(li);
    }

    // Pose.
    Transform& root = transform();
    // Every clip of the controller is prepared together, including those of states not yet
    // reached. This happens once per runtime, and again after Rebind.
    if (!r->prepared) {
        for (const auto& clip : r->controller->animationClips())
            if (clip) r->binder.Prepare(root, *clip);
        r->prepared = true;
    }
    auto sample = [&](int li, const StateInstance& instance, float weight) {
        const AnimatorState& s = r->State(li, instance.state);
        if (!s.motion) return;
        const AnimationClip& clip = *s.motion;
        const double seconds = instance.time * Runtime::Duration(s);
        r->binder.AddClip(root, clip, clip.WrapTime(seconds, r->PlayMode(s)), weight);
    };
    for (int li = 0; li < layers; ++li) {
        const Runtime::Layer& layer = r->layers[li];
        r->binder.BeginLayer();
        // StartFade guarantees a positive duration here. With 0.1 s of 0.4 s elapsed the incoming
        // state weighs 0.25 and the outgoing one 0.75; a fade begun in this update weighs 0.
        const float w = layer.fading ? static_cast<float>(layer.fadeElapsed / layer.fadeDuration) : 0.0f;
        sample(li, layer.current, 1.0f - w);
        if (layer.fading) sample(li, layer.next, w);
        r->binder.EndLayer(layer.weight);
    }
    r->binder.Write();

    // Events last: a receiver may change or destroy the animator.
    const uint64_t generation = r->generation;
    for (const PendingEvent& e : events) {
        SceneObject* owner = ownerOrNull();
        // Repeated before each event, since the previous receiver may have changed things. If the
        // animator, its owner or this runtime is gone, the remaining events are dropped.
        if (!IsAlive() || !owner || !_runtime || _runtime->generation != generation) return;
        animation_detail::DispatchEvent(*e.event, *e.clip, *owner);
    }
}

}  // namespace platform

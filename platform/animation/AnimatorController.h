#pragma once
// AnimatorController: the state machine asset that Animators run: parameters, layers of named
// states, each with a clip and its transitions. Immutable once loaded; every Animator keeps its own
// parameter values and layer positions.
//
// Decisions:
// - Names are looked up by hash: AnimatorStringToHash is 32-bit FNV-1a over the UTF-8 bytes
//   (offset basis 2166136261, prime 16777619), read as a signed int. A state's nameHash hashes its
//   name, its fullPathHash hashes "<layer name>.<state name>". Loading rejects two states of a
//   layer, or two parameters, whose hashes collide, so a hash always names one thing.
// - A state's loop flag defaults to its clip's wrap mode being Loop or PingPong; a state without
//   a clip lasts 1 second and poses nothing.
// - A transition needs conditions, an exit time, or both. Conditions: triggers "If"; bools "If"
//   and "IfNot"; floats "Greater" and "Less"; ints also "Equals" and "NotEqual".
//   An exit time is a normalised time of the source state; the duration is in seconds when
//   "fixedDuration" is true (the default) and in multiples of the source state's length otherwise;
//   "offset" is the normalised time at which the destination starts.
//
// Controller file (`.controller.json`), unknown fields are errors:
//   { "parameters": [ { "name": "RunSpeed", "type": "Float", "default": 1 },
//                     { "name": "open", "type": "Trigger" } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "idle.anim.json", "speed": 1, "speedParameter": "RunSpeed",
//                     "loop": true,
//                     "transitions": [ { "to": "Open", "conditions": [ { "parameter": "open", "mode": "If" } ],
//                                        "hasExitTime": false, "exitTime": 1, "duration": 0.25,
//                                        "fixedDuration": true, "offset": 0 } ] } ] } ] }
// Parameter types: Float, Int, Bool, Trigger. "weight" defaults to 1, "defaultState" to the
// first state, "speed" to 1. A clip reference is a path relative to the controller file: a clip file,
// or a glTF file followed by "#" and an animation name (or index): "Models/dino.gltf#Run".
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Object.h"

namespace platform {

int AnimatorStringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
inline constexpr EnumName<AnimatorControllerParameterType> kAnimatorControllerParameterTypeNames[] = {
    {AnimatorControllerParameterType::Float, "Float"},
    {AnimatorControllerParameterType::Int, "Int"},
    {AnimatorControllerParameterType::Bool, "Bool"},
    {AnimatorControllerParameterType::Trigger, "Trigger"}};

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterIndex = -1;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destinationName;
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    Ref<AnimationClip> motion;
    float speed = 1.0f;
    std::string speedParameter;  // empty: no multiplier
    int speedParameterIndex = -1;
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;

    // Index of the state whose nameHash or fullPathHash is hash, or -1.
    int FindState(int hash) const;
};

class AnimatorController : public Object {
public:
    // Turns a clip reference of the file into a clip; none with a message when it cannot.
    using ClipResolver = std::function<Ref<AnimationClip>(const std::string& reference, std::string& error)>;

    AnimatorController() = default;
    // Loads a controller file; clip references resolve relative to its folder. None with a message
    // naming the file and the field on any error.
    static Ref<AnimatorController> LoadFromFile(const std::filesystem::path& path, std::string& error);
    static Ref<AnimatorController> LoadFromJson(std::string_view text, const std::string& sourceName,
                                                const ClipResolver& resolveClip, std::string& error);

    const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return _layers; }
    // Index of the parameter whose nameHash is hash, or -1.
    int FindParameter(int hash) const;
    // Every clip the states use, each once, in the order of the layers and their states.
    std::vector<Ref<AnimationClip>> animationClips() const;

private:
    std::vector<AnimatorControllerParameter> _parameters;
    std::vector<AnimatorControllerLayer> _layers;
};

// The type's name in kAnimatorControllerParameterTypeNames; "?" for a value outside the enumeration.
const char* ToString(AnimatorControllerParameterType type);

}  // namespace platform

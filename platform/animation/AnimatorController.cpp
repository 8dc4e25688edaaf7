/*
 * Turns the JSON text of a controller into a checked AnimatorController whose names are already
 * resolved to indices. LoadFromFile reads the text and builds a resolver for clip references, then
 * hands both to LoadFromJson, which does the parsing. Parsing goes from parameters to layers to
 * states to transitions, because speed parameters and conditions look up parameters that must
 * already be there, and transition targets wait until their layer's states are complete. A failed
 * check leaves through an exception that LoadFromJson turns into its error string, so callers get
 * either a finished controller or none with a message.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/animation/GltfAnimations.h"
#include "platform/animation/JsonFields.h"
#include "platform/core/FileText.h"

namespace platform {
namespace {

namespace aj = animation_json;
using nlohmann::json;
using ParamType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// There is no return after the Fail call, so this relies on Fail leaving by exception; ParseMode
// does the same.
ParamType ParseParameterType(const json& j, const std::string& where) {
    std::string name = aj::String(j, where);
    if (const auto type = ValueIn(kAnimatorControllerParameterTypeNames, name)) return *type;
    aj::Fail(where, "unknown parameter type '" + name + "' (" + NamesIn(kAnimatorControllerParameterTypeNames) + ")");
}

Mode ParseMode(const json& j, const std::string& where) {
    std::string name = aj::String(j, where);
    static const std::pair<const char*, Mode> modes[] = {{"If", Mode::If},           {"IfNot", Mode::IfNot},
                                                         {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                         {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
    // The comparison is exact, so "if" or "GREATER" is rejected. The list in the message below is
    // written by hand and has to follow the table.
    for (auto& [n, m] : modes)
        if (name == n) return m;
    aj::Fail(where, "unknown condition mode '" + name + "' (If, IfNot, Greater, Less, Equals, NotEqual)");
}

// Decides which conditions a parameter type accepts, before any condition is stored. Equals on a
// Float gives false and so fails the load, while Equals on an Int passes.
bool ModeFits(Mode mode, ParamType type) {
    switch (type) {
        case ParamType::Trigger:
            return mode == Mode::If;
        case ParamType::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case ParamType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case ParamType::Int:
            return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEqual;
    }
    // Reached only by a type outside the four enumerators; no mode fits such a value.
    return false;
}

// Supplies the mode text for the mismatch message in LoadFromJson. A new mode has to be added
// here, to the table in ParseMode and to ModeFits.
const char* ModeName(Mode mode) {
    switch (mode) {
        case Mode::If:
            return "If";
        case Mode::IfNot:
            return "IfNot";
        case Mode::Greater:
            return "Greater";
        case Mode::Less:
            return "Less";
        case Mode::Equals:
            return "Equals";
        case Mode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// Zero passes. The fallback goes through the same test, so it must not be negative either.
float NonNegative(const json& object, std::string_view field, float fallback, const std::string& where) {
    float v = aj::NumberOr(object, field, fallback, where);
    if (v < 0) aj::Fail(aj::Join(where, field), "must not be negative");
    return v;
}

// Names a controller whose JSON has no "name". The longer suffix is tried first:
// "Models/dino.controller.json" gives "dino", where trying ".json" first would give
// "dino.controller". A suffix is cut only if something remains before it, so a file called just
// ".json" keeps its whole name.
std::string DefaultName(const std::string& sourceName) {
    std::string name = std::filesystem::path(sourceName).filename().string();
    for (std::string_view suffix : {".controller.json", ".json"})
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name.substr(0, name.size() - suffix.size());
    return name;
}

}  // namespace

int AnimatorStringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended, which would
    // change the upper bits of the hash for non-ASCII names. The multiplication wraps modulo 2^32
    // by design: "a" ends at 3826002220, which is returned as -468965076.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// A linear search in which the first match wins. In the layer "Base Layer", both the hash of
// "Idle" and that of "Base Layer.Idle" find the same state. While loading, it sees just the states
// added so far, which is what the duplicate check needs.
int AnimatorControllerLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// States without a clip are skipped. Searching the result itself, instead of collecting into a
// sorted set, keeps the order of first use.
std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const auto& layer : _layers)
        for (const auto& state : layer.states)
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end())
                clips.push_back(state.motion);
    return clips;
}

Ref<AnimatorController> AnimatorController::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    const auto text = ReadFileText(path);
    if (!text) {
        error = path.string() + ": cannot open the file";
        return none;
    }
    const std::filesystem::path folder = path.parent_path();
    // Both caches are keyed by the file part of the reference as written, so states naming the
    // same file share one load and the same clips. "run.json" and "./run.json" are different keys
    // and load separately.
    std::map<std::string, Ref<AnimationClip>> clipFiles;
    std::map<std::string, std::vector<Ref<AnimationClip>>> gltfFiles;
    // The lambda captures the caches and the folder by reference, so it is valid only during this
    // call. LoadFromJson calls it while parsing and does not keep it.
    ClipResolver resolve = [&](const std::string& reference, std::string& why) -> Ref<AnimationClip> {
        const auto hash = reference.find('#');
        // Without a '#', hash is npos and substr returns the whole reference.
        // "Models/dino.gltf#Run" splits into the file "Models/dino.gltf" and the selector "Run".
        const std::string file = reference.substr(0, hash);
        // The path operator drops the folder when the reference is an absolute path.
        const std::filesystem::path full = folder / file;
        if (hash == std::string::npos) {
            auto it = clipFiles.find(file);
            if (it == clipFiles.end()) it = clipFiles.emplace(file, AnimationClip::LoadFromFile(full, why)).first;
            // Covers a null clip that came without a message, so the caller still learns which
            // file was meant.
            if (!it->second && why.empty()) why = "the clip file " + full.string() + " did not load";
            return it->second;
        }
        auto it = gltfFiles.find(file);
        if (it == gltfFiles.end()) {
            std::string gltfError;
            it = gltfFiles.emplace(file, LoadClipsFromGltf(full, gltfError)).first;
            // Any message counts as failure, even if clips were returned with it.
            if (!gltfError.empty()) {
                why = gltfError;
                return none;
            }
        }
        const std::string selector = reference.substr(hash + 1);
        // Names are tried before indices, so an animation named "2" wins over the one at index 2.
        // If two share a name, the first is taken.
        for (const auto& clip : it->second)
            if (clip->name() == selector) return clip;
        // all_of is true for an empty range, so the empty test keeps stoul from being given an
        // empty string, on which it throws. Indices start at zero: "#1" picks the second
        // animation. An index past the end falls through to the message below.
        if (!selector.empty() &&
            std::all_of(selector.begin(), selector.end(), [](unsigned char c) { return std::isdigit(c); })) {
            size_t index = std::stoul(selector);
            if (index < it->second.size()) return it->second[index];
        }
        why = full.string() + " has no animation '" + selector + "'";
        return none;
    };
    return LoadFromJson(*text, path.string(), resolve, error);
}

Ref<AnimatorController> AnimatorController::LoadFromJson(std::string_view text, const std::string& sourceName,
                                                         const ClipResolver& resolveClip, std::string& error) {
    // The false argument makes the parser return a discarded value on bad syntax instead of
    // throwing, which matters because this line is outside the try block.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = sourceName + ": not valid JSON";
        return none;
    }
    try {
        aj::RequireObject(root, "", {"name", "parameters", "layers"});
        auto controller = New<AnimatorController>();
        controller->SetName(aj::StringOr(root, "name", DefaultName(sourceName), ""));
        auto& parameters = controller->_parameters;
        if (root.contains("parameters")) {
            const json& list = aj::RequireArray(root["parameters"], "parameters");
            for (size_t i = 0; i < list.size(); ++i) {
                std::string where = aj::Index("parameters", i);
                const json& p = aj::RequireObject(list[i], where, {"name", "type", "default"});
                AnimatorControllerParameter parameter;
                parameter.name = aj::String(aj::Required(p, "name", where), aj::Join(where, "name"));
                if (parameter.name.empty()) aj::Fail(aj::Join(where, "name"), "must not be empty");
                parameter.nameHash = AnimatorStringToHash(parameter.name);
                parameter.type = ParseParameterType(aj::Required(p, "type", where), aj::Join(where, "type"));
                // The type has to be parsed before this point because it selects which default
                // field is filled. A Bool takes only true or false, so 0 or 1 is an error.
                if (p.contains("default")) {
                    std::string at = aj::Join(where, "default");
                    switch (parameter.type) {
                        case ParamType::Float:
                            parameter.defaultFloat = aj::Number(p["default"], at);
                            break;
                        case ParamType::Int:
                            parameter.defaultInt = aj::Integer(p["default"], at);
                            break;
                        case ParamType::Bool:
                            if (!p["default"].is_boolean()) aj::Fail(at, "expected true or false");
                            parameter.defaultBool = p["default"].get<bool>();
                            break;
                        case ParamType::Trigger:
                            aj::Fail(at, "a trigger has no default");
                    }
                }
                // Checked before the push, otherwise the parameter would find itself.
                if (controller->FindParameter(parameter.nameHash) >= 0)
                    aj::Fail(where, "the parameter '" + parameter.name + "' is declared twice (or its hash collides)");
                parameters.push_back(std::move(parameter));
            }
        }
        const json& layers = aj::RequireArray(aj::Required(root, "layers", ""), "layers");
        if (layers.empty()) aj::Fail("layers", "a controller needs at least one layer");
        for (size_t li = 0; li < layers.size(); ++li) {
            std::string where = aj::Index("layers", li);
            const json& l = aj::RequireObject(layers[li], where, {"name", "weight", "defaultState", "states"});
            AnimatorControllerLayer layer;
            // An unnamed third layer becomes "Layer 2". Generated names pass the duplicate check
            // below too, so a first layer called "Layer 1" clashes with an unnamed second one.
            layer.name = aj::StringOr(l, "name", li == 0 ? "Base Layer" : "Layer " + std::to_string(li), where);
            for (const auto& other : controller->_layers)
                if (other.name == layer.name)
                    aj::Fail(aj::Join(where, "name"), "two layers are named '" + layer.name + "'");
            layer.defaultWeight = aj::NumberOr(l, "weight", 1.0f, where);
            if (layer.defaultWeight < 0 || layer.defaultWeight > 1)
                aj::Fail(aj::Join(where, "weight"), "must be within 0..1");
            const json& states = aj::RequireArray(aj::Required(l, "states", where), aj::Join(where, "states"));
            if (states.empty()) aj::Fail(aj::Join(where, "states"), "a layer needs at least one state");
            for (size_t si = 0; si < states.size(); ++si) {
                std::string at = aj::Index(aj::Join(where, "states"), si);
                const json& s = aj::RequireObject(states[si], at,
                                                  {"name", "clip", "speed", "speedParameter", "loop", "transitions"});
                AnimatorState state;
                state.name = aj::String(aj::Required(s, "name", at), aj::Join(at, "name"));
                if (state.name.empty()) aj::Fail(aj::Join(at, "name"), "must not be empty");
                state.nameHash = AnimatorStringToHash(state.name);
                // Needs the final layer name, which is why the name is settled before the states
                // are read.
                state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
                // Tests both new hashes against both hashes of each earlier state. This also
                // rejects a state named "Base Layer.Idle" after "Idle" in the layer "Base Layer",
                // since one hash would then mean two states.
                if (layer.FindState(state.nameHash) >= 0 || layer.FindState(state.fullPathHash) >= 0)
                    aj::Fail(aj::Join(at, "name"),
                             "the state '" + state.name + "' is declared twice (or its hash collides)");
                // An explicit null means the same as no clip. Once a clip is named it must load:
                // an empty resolver yields none and fails here, so loading without a resolver
                // works only if no state names a clip.
                if (s.contains("clip") && !s["clip"].is_null()) {
                    std::string reference = aj::String(s["clip"], aj::Join(at, "clip"));
                    std::string why;
                    state.motion = resolveClip ? resolveClip(reference, why) : Ref<AnimationClip>();
                    if (!state.motion)
                        aj::Fail(aj::Join(at, "clip"),
                                 "cannot load '" + reference + "'" + (why.empty() ? std::string() : ": " + why));
                }
                state.speed = aj::NumberOr(s, "speed", 1.0f, at);
                state.speedParameter = aj::StringOr(s, "speedParameter", "", at);
                if (!state.speedParameter.empty()) {
                    // Resolved once here, so the index depends on the parameters keeping their
                    // order. It stays -1 when no speed parameter is given.
                    state.speedParameterIndex = controller->FindParameter(AnimatorStringToHash(state.speedParameter));
                    if (state.speedParameterIndex < 0 || parameters[state.speedParameterIndex].type != ParamType::Float)
                        aj::Fail(aj::Join(at, "speedParameter"),
                                 "'" + state.speedParameter + "' is not a float parameter");
                }
                // Must follow the clip's resolution, as it reads the wrap mode. An explicit
                // "loop": false still overrides a looping clip.
                const bool clipLoops = state.motion && (state.motion->wrapMode() == WrapMode::Loop ||
                                                        state.motion->wrapMode() == WrapMode::PingPong);
                state.loop = aj::BoolOr(s, "loop", clipLoops, at);
                if (s.contains("transitions")) {
                    const json& list = aj::RequireArray(s["transitions"], aj::Join(at, "transitions"));
                    for (size_t ti = 0; ti < list.size(); ++ti) {
                        std::string tw = aj::Index(aj::Join(at, "transitions"), ti);
                        const json& t = aj::RequireObject(
                            list[ti], tw,
                            {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset"});
                        AnimatorStateTransition transition;
                        // Only the name is kept for now, because the target may be a later state
                        // or this state itself.
                        transition.destinationName = aj::String(aj::Required(t, "to", tw), aj::Join(tw, "to"));
                        transition.hasExitTime = aj::BoolOr(t, "hasExitTime", false, tw);
                        transition.exitTime = NonNegative(t, "exitTime", 1.0f, tw);
                        transition.duration = NonNegative(t, "duration", 0.0f, tw);
                        transition.hasFixedDuration = aj::BoolOr(t, "fixedDuration", true, tw);
                        transition.offset = aj::NumberOr(t, "offset", 0.0f, tw);
                        if (t.contains("conditions")) {
                            const json& cs = aj::RequireArray(t["conditions"], aj::Join(tw, "conditions"));
                            for (size_t ci = 0; ci < cs.size(); ++ci) {
                                std::string cw = aj::Index(aj::Join(tw, "conditions"), ci);
                                const json& c = aj::RequireObject(cs[ci], cw, {"parameter", "mode", "threshold"});
                                AnimatorCondition condition;
                                condition.parameter =
                                    aj::String(aj::Required(c, "parameter", cw), aj::Join(cw, "parameter"));
                                condition.parameterIndex =
                                    controller->FindParameter(AnimatorStringToHash(condition.parameter));
                                if (condition.parameterIndex < 0)
                                    aj::Fail(aj::Join(cw, "parameter"), "no parameter '" + condition.parameter + "'");
                                const ParamType type = parameters[condition.parameterIndex].type;
                                // A missing mode means If, which suits only Trigger and Bool. A
                                // condition on a Float or Int must therefore name its mode or be
                                // rejected by the next check.
                                condition.mode =
                                    c.contains("mode") ? ParseMode(c["mode"], aj::Join(cw, "mode")) : Mode::If;
                                if (!ModeFits(condition.mode, type))
                                    aj::Fail(cw, std::string("the mode ") + ModeName(condition.mode) +
                                                     " does not apply to the " + ToString(type) + " parameter '" +
                                                     condition.parameter + "'");
                                condition.threshold = aj::NumberOr(c, "threshold", 0.0f, cw);
                                transition.conditions.push_back(std::move(condition));
                            }
                        }
                        // An empty conditions array counts as none, and "exitTime" alone does not
                        // help: a transition with just "to" and "exitTime": 0.5 fails unless
                        // "hasExitTime" is true.
                        if (transition.conditions.empty() && !transition.hasExitTime)
                            aj::Fail(tw, "a transition needs conditions or an exit time");
                        state.transitions.push_back(std::move(transition));
                    }
                }
                // States are added in file order, so a state's index equals its position in the
                // JSON array. The error paths in the pass below depend on that.
                layer.states.push_back(std::move(state));
            }
            // Destinations and the default state resolve once every state of the layer is known.
            for (size_t si = 0; si < layer.states.size(); ++si)
                for (size_t ti = 0; ti < layer.states[si].transitions.size(); ++ti) {
                    auto& transition = layer.states[si].transitions[ti];
                    // FindState also matches full path hashes, so the name comparison that follows
                    // is needed: "Base Layer.Open" would find the state "Open" but is refused, as
                    // is an unknown name whose hash happens to match.
                    transition.destination = layer.FindState(AnimatorStringToHash(transition.destinationName));
                    if (transition.destination < 0 ||
                        layer.states[transition.destination].name != transition.destinationName)
                        aj::Fail(
                            aj::Index(aj::Join(aj::Index(aj::Join(where, "states"), si), "transitions"), ti) + ".to",
                            "no state '" + transition.destinationName + "' in the layer");
                }
            // When the field is absent, defaultState stays 0, which is a valid index because an
            // empty states array was rejected above.
            if (l.contains("defaultState")) {
                std::string name = aj::String(l["defaultState"], aj::Join(where, "defaultState"));
                layer.defaultState = layer.FindState(AnimatorStringToHash(name));
                if (layer.defaultState < 0 || layer.states[layer.defaultState].name != name)
                    aj::Fail(aj::Join(where, "defaultState"), "no state '" + name + "' in the layer");
            }
            // Destinations are stored as indices rather than pointers, so they remain correct
            // after the move.
            controller->_layers.push_back(std::move(layer));
        }
        return controller;
    } catch (const std::exception& e) {
        error = sourceName + ": " + e.what();
        return none;
    }
}

const char* ToString(AnimatorControllerParameterType type) {
    return NameIn(kAnimatorControllerParameterTypeNames, type, "?");
}

}  // namespace platform

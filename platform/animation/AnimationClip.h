#pragma once
// AnimationClip: an asset of keyframed channels and events that animators and the legacy player
// sample. A channel is keyed by the path of an object below the animated root ("" for the root
// itself, "Body/Head" for a grandchild, by object names) and a property (see AnimationBindings).
//
// Decisions:
// - The length is the one set explicitly (the "length" of a clip file) or else the time of the
//   last key of any channel; events after the length never fire.
// - The wrap mode tells the legacy player what to do at the end; Clamp is the same as Once.
//   Animator states loop by their own flag (defaulting to this wrap mode being Loop or PingPong).
// - Events carry a time, the name of a parameterless method and three parameters. At the event's
//   time the method of that name (looked up through the type registry, bases included) is called
//   on every component of the animated object that has it, in attachment order, disabled ones
//   included. The parameters reach the method through AnimationEvent::Current(), which points at
//   the event being delivered for the duration of the call and is null otherwise. An event with
//   no receiver logs an error naming the method, the clip and the object.
// - A clip is changed only through its own setters; each change bumps revision(), so players that
//   cached their bindings bind again.
//
// Clip file (`.anim.json`), every field but "curves" optional, unknown fields are errors:
//   { "name": "open", "length": 0.5, "frameRate": 30, "wrapMode": "Once",
//     "curves": [ { "path": "Panel", "type": "Transform", "property": "localScale.x",
//                   "keys": [ [0, 0], [0.5, 1] ] } ],
//     "events": [ { "time": 0.5, "function": "Kill", "float": 0, "int": 0, "string": "" } ] }
// A key is [time, value], [time, value, inTangent, outTangent] or
// { "time", "value", "inTangent", "outTangent" }; a tangent left out is the slope of the
// straight line to the neighbouring key on that side (so keys without tangents join linearly).
// The name defaults to the file name without ".anim.json".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/Curve.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Object.h"

namespace platform {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
inline constexpr EnumName<WrapMode> kWrapModeNames[] = {{WrapMode::Default, "Default"},
                                                        {WrapMode::Once, "Once"},
                                                        {WrapMode::Loop, "Loop"},
                                                        {WrapMode::PingPong, "PingPong"},
                                                        {WrapMode::ClampForever, "ClampForever"}};
inline constexpr WrapMode WrapModeClamp = WrapMode::Once;

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;

    // The event whose receivers are running, or null outside an event call.
    static const AnimationEvent* Current();
};

struct ClipCurve {
    std::string path;
    std::string type;
    std::string property;
    TransformChannel channel = TransformChannel::None;    // set for Transform channels
    const AnimationBindings::Binding* binding = nullptr;  // set for registered properties
    Curve curve;
};

class AnimationClip : public Object {
public:
    AnimationClip() = default;
    static Ref<AnimationClip> Create(std::string name);
    // Loads a clip file; none with a message naming the file and the field on any error.
    static Ref<AnimationClip> LoadFromFile(const std::filesystem::path& path, std::string& error);
    // Parses clip JSON; sourceName prefixes error messages and gives the default name.
    static Ref<AnimationClip> LoadFromJson(std::string_view text, const std::string& sourceName, std::string& error);

    float length() const;
    // Throws std::invalid_argument for a negative or non-finite length.
    void SetLength(float seconds);
    float frameRate() const { return _frameRate; }
    // Throws std::invalid_argument unless positive and finite.
    void SetFrameRate(float framesPerSecond);
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode);

    // Adds or replaces the channel of (path, type, property). False (and the reason in error) when
    // nothing of that type and name can be animated.
    bool SetCurve(std::string path, std::string type, std::string property, Curve curve, std::string* error = nullptr);
    const std::vector<ClipCurve>& curves() const { return _curves; }
    // Events are kept in time order (equal times in the order added). Throws std::invalid_argument
    // for a non-finite time or an empty function name.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return _events; }
    bool empty() const { return _curves.empty(); }
    uint64_t revision() const { return _revision; }

    // The time inside the clip for an unwrapped play time, by wrap mode: Loop repeats, PingPong
    // bounces, the others clamp to [0, length].
    float WrapTime(double time, WrapMode mode) const;

private:
    std::vector<ClipCurve> _curves;
    std::vector<AnimationEvent> _events;
    float _length = -1.0f;  // negative: follow the keys
    float _frameRate = 60.0f;
    WrapMode _wrapMode = WrapMode::Default;
    uint64_t _revision = 1;
};

// The mode's name in kWrapModeNames; "?" for a value outside the enumeration.
const char* ToString(WrapMode mode);

}  // namespace platform

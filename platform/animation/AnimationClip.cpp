/*
 * Builds clips from JSON text and keeps their curves, events and timing in the form that players
 * read. LoadFromFile hands its text to LoadFromJson, which checks the fields and fills a new clip
 * through the same setters that other code calls, so both routes obey the same rules. The parsing
 * helpers report bad input by throwing, and LoadFromJson turns that into an error string and an
 * empty reference. Changes to length, wrap mode, curves or events raise the revision.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/animation/ClipPlayback.h"
#include "platform/animation/JsonFields.h"
#include "platform/core/FileText.h"

namespace platform {
namespace {

namespace aj = animation_json;
using nlohmann::json;

// Not owned: it points at an event held elsewhere, which has to stay alive for as long as it is
// set here.
const AnimationEvent* g_currentEvent = nullptr;

// The flags record which tangents the input gave. The stored number alone cannot show that, and a
// missing tangent can only be worked out in ParseKeys, once the neighbouring keys are known.
struct ParsedKey {
    Curve::Key key;
    bool hasIn = false;
    bool hasOut = false;
};

ParsedKey ParseKey(const json& j, const std::string& where) {
    ParsedKey k;
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) aj::Fail(where, "a key is [time, value] or [time, value, in, out]");
        k.key.time = aj::Number(j[0], aj::Index(where, 0));
        k.key.value = aj::Number(j[1], aj::Index(where, 1));
        if (j.size() == 4) {
            k.key.inTangent = aj::Number(j[2], aj::Index(where, 2));
            k.key.outTangent = aj::Number(j[3], aj::Index(where, 3));
            k.hasIn = k.hasOut = true;
        }
        return k;
    }
    aj::RequireObject(j, where, {"time", "value", "inTangent", "outTangent"});
    k.key.time = aj::Number(aj::Required(j, "time", where), aj::Join(where, "time"));
    k.key.value = aj::Number(aj::Required(j, "value", where), aj::Join(where, "value"));
    if (j.contains("inTangent")) {
        k.key.inTangent = aj::Number(j["inTangent"], aj::Join(where, "inTangent"));
        k.hasIn = true;
    }
    if (j.contains("outTangent")) {
        k.key.outTangent = aj::Number(j["outTangent"], aj::Join(where, "outTangent"));
        k.hasOut = true;
    }
    return k;
}

Curve ParseKeys(const json& j, const std::string& where) {
    aj::RequireArray(j, where);
    std::vector<ParsedKey> keys;
    for (size_t i = 0; i < j.size(); ++i) keys.push_back(ParseKey(j[i], aj::Index(where, i)));
    // The slopes below use neighbours in time, so the sort has to come first. Being stable, it
    // leaves keys with equal times in file order, which decides the value before and after a jump.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.key.time < b.key.time; });
    std::vector<Curve::Key> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        Curve::Key k = keys[i].key;
        auto slope = [&](size_t a, size_t b) {
            float dt = keys[b].key.time - keys[a].key.time;
            // Two keys at the same time give slope 0 instead of a division by zero.
            return dt > 0 ? (keys[b].key.value - keys[a].key.value) / dt : 0.0f;
        };
        // For the keys [0, 0] and [0.5, 1] the slope is (1 - 0) / (0.5 - 0) = 2, which becomes the
        // first key's out tangent and the second key's in tangent. The outer sides have no
        // neighbour and get 0.
        if (!keys[i].hasIn) k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        if (!keys[i].hasOut) k.outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0.0f;
        out.push_back(k);
    }
    return Curve(std::move(out));
}

WrapMode ParseWrapMode(const json& j, const std::string& where) {
    std::string name = aj::String(j, where);
    // The alias has no entry in kWrapModeNames, so it is matched before the table is searched.
    if (name == "Clamp") return WrapModeClamp;
    if (const auto mode = ValueIn(kWrapModeNames, name)) return *mode;
    std::string offered;  // the names, with the alias after the mode it names
    for (const auto& entry : kWrapModeNames) {
        offered += (offered.empty() ? "" : ", ") + std::string(entry.name);
        if (entry.value == WrapModeClamp) offered += ", Clamp";
    }
    aj::Fail(where, "unknown wrap mode '" + name + "' (" + offered + ")");
}

std::string DefaultName(const std::string& sourceName) {
    std::string name = std::filesystem::path(sourceName).filename().string();
    // The longer suffix is tried first: "open.anim.json" becomes "open", while ".json" first would
    // leave "open.anim". The strict size test means that stripping never yields an empty name.
    for (std::string_view suffix : {".anim.json", ".json"})
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name.substr(0, name.size() - suffix.size());
    return name;
}

}  // namespace

const AnimationEvent* AnimationEvent::Current() {
    return g_currentEvent;
}

namespace animation_detail {
// Returns the previous pointer so that the caller can put it back afterwards; an event delivered
// inside another one then leaves the outer event current again.
const AnimationEvent* ExchangeCurrentEvent(const AnimationEvent* event) {
    return std::exchange(g_currentEvent, event);
}
}  // namespace animation_detail

Ref<AnimationClip> AnimationClip::Create(std::string name) {
    auto clip = New<AnimationClip>();
    clip->SetName(std::move(name));
    return clip;
}

Ref<AnimationClip> AnimationClip::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    const auto text = ReadFileText(path);
    if (!text) {
        error = path.string() + ": cannot open the file";
        return none;
    }
    return LoadFromJson(*text, path.string(), error);
}

Ref<AnimationClip> AnimationClip::LoadFromJson(std::string_view text, const std::string& sourceName,
                                               std::string& error) {
    // The last argument turns parse exceptions off, so a syntax error arrives as a discarded value
    // and is reported before the try block.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = sourceName + ": not valid JSON";
        return none;
    }
    // Failed field checks and exceptions thrown by the setters both end in the catch below. The
    // half-filled clip is local to this block, so the caller never sees it.
    try {
        aj::RequireObject(root, "", {"name", "length", "frameRate", "wrapMode", "curves", "events"});
        auto clip = Create(aj::StringOr(root, "name", DefaultName(sourceName), ""));
        if (root.contains("length")) {
            float length = aj::Number(root["length"], "length");
            if (length < 0) aj::Fail("length", "must not be negative");
            clip->SetLength(length);
        }
        if (root.contains("frameRate")) {
            float rate = aj::Number(root["frameRate"], "frameRate");
            // Written as a negation so that NaN, which fails every comparison, is rejected too.
            if (!(rate > 0)) aj::Fail("frameRate", "must be positive");
            clip->SetFrameRate(rate);
        }
        if (root.contains("wrapMode")) clip->SetWrapMode(ParseWrapMode(root["wrapMode"], "wrapMode"));
        const json& curves = aj::RequireArray(aj::Required(root, "curves", ""), "curves");
        for (size_t i = 0; i < curves.size(); ++i) {
            std::string where = aj::Index("curves", i);
            const json& c = aj::RequireObject(curves[i], where, {"path", "type", "property", "keys"});
            std::string path = aj::StringOr(c, "path", "", where);
            std::string type = aj::StringOr(c, "type", "Transform", where);
            std::string property = aj::String(aj::Required(c, "property", where), aj::Join(where, "property"));
            Curve curve = ParseKeys(aj::Required(c, "keys", where), aj::Join(where, "keys"));
            std::string why;
            // SetCurve looks the property up at once, so its type and binding must be registered
            // before the clip is loaded. One unknown property fails the whole load.
            if (!clip->SetCurve(path, type, property, std::move(curve), &why)) aj::Fail(where, why);
        }
        if (root.contains("events")) {
            const json& events = aj::RequireArray(root["events"], "events");
            for (size_t i = 0; i < events.size(); ++i) {
                std::string where = aj::Index("events", i);
                const json& e = aj::RequireObject(events[i], where, {"time", "function", "float", "int", "string"});
                AnimationEvent event;
                event.time = aj::Number(aj::Required(e, "time", where), aj::Join(where, "time"));
                event.functionName = aj::String(aj::Required(e, "function", where), aj::Join(where, "function"));
                if (event.functionName.empty()) aj::Fail(aj::Join(where, "function"), "must not be empty");
                event.floatParameter = aj::NumberOr(e, "float", 0.0f, where);
                if (e.contains("int")) event.intParameter = aj::Integer(e["int"], aj::Join(where, "int"));
                event.stringParameter = aj::StringOr(e, "string", "", where);
                clip->AddEvent(std::move(event));
            }
        }
        return clip;
    } catch (const std::exception& e) {
        error = sourceName + ": " + e.what();
        return none;
    }
}

float AnimationClip::length() const {
    if (_length >= 0) return _length;
    float last = 0.0f;
    // Starts from 0, so a clip without curves, or with keys only at negative times, has length 0.
    // Events do not extend it.
    for (const ClipCurve& c : _curves) last = std::max(last, c.curve.lastTime());
    return last;
}

void AnimationClip::SetLength(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("A clip length must be a finite number of seconds, at least 0");
    // Any accepted value, 0 included, stops length() from following the keys, even when curves are
    // added later.
    _length = seconds;
    ++_revision;
}

void AnimationClip::SetFrameRate(float framesPerSecond) {
    if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0)
        throw std::invalid_argument("A clip frame rate must be positive and finite");
    _frameRate = framesPerSecond;
}

void AnimationClip::SetWrapMode(WrapMode mode) {
    _wrapMode = mode;
    ++_revision;
}

bool AnimationClip::SetCurve(std::string path, std::string type, std::string property, Curve curve,
                             std::string* error) {
    ClipCurve c;
    // Both lookups need type and property, so they run before the strings are moved into the
    // curve. A Transform type whose property is no built-in channel still gets a chance as a
    // registered binding.
    if (AnimationBindings::IsTransformType(type)) c.channel = AnimationBindings::ParseTransformChannel(property);
    if (c.channel == TransformChannel::None) c.binding = AnimationBindings::Find(type, property);
    if (c.channel == TransformChannel::None && !c.binding) {
        if (error) *error = "the property '" + property + "' of '" + type + "' cannot be animated";
        return false;
    }
    c.path = std::move(path);
    c.type = std::move(type);
    c.property = std::move(property);
    c.curve = std::move(curve);
    ++_revision;
    // Replacing in place keeps one channel per path, type and property, and leaves the order of
    // the others unchanged.
    for (ClipCurve& existing : _curves)
        if (existing.path == c.path && existing.type == c.type && existing.property == c.property) {
            existing = std::move(c);
            return true;
        }
    _curves.push_back(std::move(c));
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (!std::isfinite(event.time)) throw std::invalid_argument("An animation event needs a finite time");
    if (event.functionName.empty()) throw std::invalid_argument("An animation event needs a function name");
    // upper_bound finds the first later event, so a new event at 0.5 lands after those already at
    // 0.5. It relies on the list being sorted, which a NaN time would break.
    auto it = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(it, std::move(event));
    ++_revision;
}

float AnimationClip::WrapTime(double time, WrapMode mode) const {
    const double len = length();
    // Leaves before the divisions by len below.
    if (!(len > 0)) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            // floor also handles backward play: with length 2, time 5 gives 5 - 2 * 2 = 1, and
            // time -0.5 gives -0.5 + 2 = 1.5. An exact multiple of the length maps to 0, and the
            // clamp catches rounding errors.
            double t = time - std::floor(time / len) * len;
            return static_cast<float>(std::clamp(t, 0.0, len));
        }
        case WrapMode::PingPong: {
            // One period is there and back, twice the length. With length 2, time 3 gives 2 - |3 -
            // 2| = 1 on the way back, and time 4 is at 0 again.
            double t = time - std::floor(time / (2 * len)) * (2 * len);
            return static_cast<float>(std::clamp(len - std::fabs(t - len), 0.0, len));
        }
        default:
            return static_cast<float>(std::clamp(time, 0.0, len));
    }
}

const char* ToString(WrapMode mode) {
    return NameIn(kWrapModeNames, mode, "?");
}

}  // namespace platform

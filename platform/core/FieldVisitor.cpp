#include "platform/core/FieldVisitor.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

FieldError::FieldError(std::string problem) : std::runtime_error("field error"), _problem(std::move(problem)) {
    _what = _problem;
}

// The path grows from the inside out while the exception unwinds, so each new part goes in front.
// A dot separates the two unless the path so far starts with a bracket: a bad speed in the third
// item goes from speed to [2].speed to items[2].speed, while a bad item goes from [2] to items[2].
void FieldError::Prefix(std::string part, bool dotted) {
    if (_path.empty()) {
        _path = std::move(part);
    } else if (_path.front() == '[' || !dotted) {
        _path = std::move(part) + _path;
    } else {
        _path = std::move(part) + "." + _path;
    }
    _what = "field '" + _path + "': " + _problem;
}

void FieldError::AddField(std::string_view name) {
    Prefix(std::string(name), true);
}

void FieldError::AddIndex(size_t index) {
    Prefix("[" + std::to_string(index) + "]", true);
}

void FieldError::AddKey(std::string_view key) {
    Prefix("[" + JsonValue(std::string(key)).dump() + "]", true);
}

Ref<Object> ReferenceResolver::ResolveLocal(const LocalReference&, const ReferenceTarget&, std::string& error) {
    error = "references to objects are only possible in scene and template files";
    return {};
}

Ref<Object> ReferenceResolver::ResolveAsset(const std::string&, const ReferenceTarget&, std::string& error) {
    error = "asset references are not possible here";
    return {};
}

// The external form is for people to read. ReadReference refuses it, so JSON that holds such a
// reference cannot be loaded back.
JsonValue ReferenceResolver::Describe(const Object& target) {
    std::string name = target.name();
    if (auto* component = dynamic_cast<const Component*>(&target)) name = component->objectName();
    JsonValue out = JsonValue::object();
    out["external"] = TypeRegistry::NameOf(typeid(target)) + " '" + name + "'";
    return out;
}

FieldContext::FieldContext() {
    static ReferenceResolver refuseAll;
    _references = &refuseAll;
}

FieldVisitor FieldVisitor::Reader(const JsonValue& object, FieldContext& context) {
    FieldVisitor v(Mode::Read, &context);
    // The visitor keeps a pointer to the JSON, so object must stay alive until the last use,
    // UnconsumedKey() included.
    v._in = &object;
    v._taken.reserve(16);
    return v;
}

FieldVisitor FieldVisitor::Writer(JsonValue& object, FieldContext& context) {
    FieldVisitor v(Mode::Write, &context);
    v._out = &object;
    return v;
}

FieldVisitor FieldVisitor::Capturer(FieldContext& context) {
    return FieldVisitor(Mode::Capture, &context);
}

// The capture list is read in place, so captured, and the instance whose field addresses it holds,
// must outlive the walk.
FieldVisitor FieldVisitor::Applier(const FieldVisitor& captured, FieldContext& context) {
    FieldVisitor v(Mode::Apply, &context);
    v._source = &captured._captured;
    return v;
}

FieldVisitor FieldVisitor::Releaser() {
    static FieldContext releasing;
    return FieldVisitor(Mode::ReleaseDead, &releasing);
}

// Call it after the fields have been visited, since a key becomes known when operator() puts it in
// _taken. The returned pointer is into the JSON object. Visitors of the other modes have no input
// and give null.
const std::string* FieldVisitor::UnconsumedKey(std::initializer_list<std::string_view> reserved) const {
    if (!_in || !_in->is_object()) return nullptr;
    for (auto it = _in->begin(); it != _in->end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (std::string_view r : reserved) known = known || r == key;
        for (std::string_view t : _taken) known = known || t == key;
        if (!known) return &key;
    }
    return nullptr;
}

// operator() catches a copy that visits extra or different fields, but a walk that stops early
// shows just at the end: with 5 fields recorded and 4 applied, _next is 4 and this throws.
void FieldVisitor::FinishApply() const {
    if (_source && _next != _source->size())
        throw std::logic_error("The copied instance has " + std::to_string(_source->size()) + " fields, the copy " +
                               std::to_string(_next));
}

void FieldVisitor::ApplyMismatch(std::string_view name) const {
    throw std::logic_error("The field tables of the copied instance and the copy differ at '" + std::string(name) +
                           "'");
}

namespace fields {

namespace {
// Compact JSON text that stops once it is longer than `limit`, so that no value (however deep
// or long) costs more than a few levels of recursion.
void ShowInto(const JsonValue& value, std::string& out, size_t limit) {
    // Each nested list or object appends its opening bracket before going deeper, so this test on
    // length also bounds the recursion depth.
    if (out.size() > limit) return;
    if (value.is_array()) {
        out += '[';
        for (size_t i = 0; i < value.size() && out.size() <= limit; ++i) {
            if (i) out += ',';
            ShowInto(value[i], out, limit);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            // The replace handler substitutes invalid UTF-8; the default one would throw in the
            // middle of building an error message.
            out += JsonValue(it.key()).dump(-1, ' ', false, JsonValue::error_handler_t::replace) + ':';
            ShowInto(it.value(), out, limit);
        }
        out += '}';
    } else {
        // One character beyond the limit is kept so that Show can tell a cut value from one that
        // just fits: a text of 1000 characters leaves 41 and gets shortened, one of 40 passes
        // unchanged.
        out += value.dump(-1, ' ', false, JsonValue::error_handler_t::replace).substr(0, limit + 1);
    }
}
}  // namespace

std::string Show(const JsonValue& value) {
    std::string text;
    ShowInto(value, text, 40);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// out is assigned after the whole text has parsed, so on failure it keeps its old value.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error) {
    try {
        out = JsonValue::parse(text);
        return true;
    } catch (const JsonValue::exception& e) {
        // nlohmann's messages start with a tag such as "[json.exception.parse_error.101] ".
        std::string what = e.what();
        if (!what.empty() && what.front() == '[')
            if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        error = "not valid JSON: " + what;
        return false;
    }
}

bool ReadBool(const JsonValue& json) {
    if (!json.is_boolean()) throw FieldError("expected true or false, got " + Show(json));
    return json.get<bool>();
}

namespace {
[[noreturn]] void ThrowNotWhole(const JsonValue& json) {
    throw FieldError("expected a whole number, got " + Show(json));
}
}  // namespace

// Refuses a value out of range and does not clamp it. min must not be above zero, because a number
// stored as unsigned is tested against max alone. The library stores 2.0 as a float, so it is
// refused just like 2.5.
long long ReadSigned(const JsonValue& json, long long min, long long max) {
    if (!json.is_number_integer()) ThrowNotWhole(json);
    bool fits;
    long long v = 0;
    // The parser stores non-negative integers as unsigned. The range test uses the unsigned value
    // because 18446744073709551615 turns into -1 as a long long and could pass.
    if (json.is_number_unsigned()) {
        auto u = json.get<unsigned long long>();
        fits = u <= static_cast<unsigned long long>(max);
        v = static_cast<long long>(u);
    } else {
        v = json.get<long long>();
        fits = v >= min && v <= max;
    }
    if (!fits)
        throw FieldError(Show(json) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return v;
}

unsigned long long ReadUnsigned(const JsonValue& json, unsigned long long max) {
    if (!json.is_number_integer()) ThrowNotWhole(json);
    // An integer set from C++ code can be held as signed without being negative, so the sign
    // itself is tested. This must come before the conversion, which would turn -1 into
    // 18446744073709551615 and let it pass a 64-bit max.
    bool negative = !json.is_number_unsigned() && json.get<long long>() < 0;
    if (negative || json.get<unsigned long long>() > max)
        throw FieldError(Show(json) + " is out of range (0 to " + std::to_string(max) + ")");
    return json.get<unsigned long long>();
}

namespace {
// JSON has no literals for these values, so they travel as strings. For other strings out stays
// unset, and ReadDouble reports them as not a number.
bool ReadSpecial(const JsonValue& json, double& out) {
    if (!json.is_string()) return false;
    const auto& s = json.get_ref<const std::string&>();
    if (s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else if (s == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (s == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}
JsonValue WriteSpecial(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}
}  // namespace

double ReadDouble(const JsonValue& json) {
    double v;
    if (ReadSpecial(json, v)) return v;
    if (!json.is_number()) throw FieldError("expected a number, got " + Show(json));
    return json.get<double>();
}

float ReadFloat(const JsonValue& json) {
    double v = ReadDouble(json);
    // Infinity and NaN pass because float can hold them, but a finite number such as 1e39 is
    // refused: it is beyond the largest float.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        throw FieldError(Show(json) + " is out of range for a 32-bit float");
    return static_cast<float>(v);
}

JsonValue WriteFloat(float value) {
    if (!std::isfinite(value)) return WriteSpecial(value);
    // The shortest decimal that reads back as the same float, so files and dumps stay legible.
    char text[32];
    // For example, 0.1f widened to double is 0.10000000149011612. to_chars writes it as 0.1, and
    // from_chars reads that as the double 0.1, which dumps as 0.1.
    auto written = std::to_chars(text, text + sizeof text, value);
    double v = value;
    std::from_chars(text, written.ptr, v);
    return v;
}

JsonValue WriteDouble(double value) {
    if (!std::isfinite(value)) return WriteSpecial(value);
    return value;
}

// The returned reference points into json and must not outlive it.
const std::string& ReadString(const JsonValue& json) {
    if (!json.is_string()) throw FieldError("expected a string, got " + Show(json));
    return json.get_ref<const std::string&>();
}

namespace {
void ExpectNumbers(const JsonValue& json, size_t count, const char* what) {
    if (!json.is_array() || json.size() != count)
        throw FieldError("expected a list of " + std::to_string(count) + " " + what + ", got " + Show(json));
}
}  // namespace

// out needs room for count values. Elements before a bad one are already written when this throws,
// so callers pass a local array and assign afterwards. For [1, "x", 3] the error path starts as
// [1].
void ReadFloats(const JsonValue& json, float* out, size_t count) {
    ExpectNumbers(json, count, "numbers");
    for (size_t i = 0; i < count; ++i) {
        try {
            out[i] = ReadFloat(json[i]);
        } catch (FieldError& e) {
            e.AddIndex(i);
            throw;
        }
    }
}

void ReadIntegers(const JsonValue& json, long long* out, size_t count, long long min, long long max) {
    ExpectNumbers(json, count, "whole numbers");
    for (size_t i = 0; i < count; ++i) {
        try {
            out[i] = ReadSigned(json[i], min, max);
        } catch (FieldError& e) {
            e.AddIndex(i);
            throw;
        }
    }
}

JsonValue WriteFloats(std::initializer_list<float> values) {
    JsonValue out = JsonValue::array();
    for (float v : values) out.push_back(WriteFloat(v));
    return out;
}

JsonValue WriteIntegers(std::initializer_list<long long> values) {
    JsonValue out = JsonValue::array();
    for (long long v : values) out.push_back(v);
    return out;
}

const JsonValue& ExpectList(const JsonValue& json) {
    if (!json.is_array()) throw FieldError("expected a list, got " + Show(json));
    return json;
}

const JsonValue& ExpectObject(const JsonValue& json) {
    if (!json.is_object()) throw FieldError("expected an object, got " + Show(json));
    return json;
}

void ExpectListOf(const JsonValue& json, size_t count) {
    if (!json.is_array() || json.size() != count)
        throw FieldError("expected a list of " + std::to_string(count) + " items, got " + Show(json));
}

// A name works for a registered enum alone, but a number is taken even when no name belongs to it;
// min and max bound that number.
long long ReadEnum(const JsonValue& json, std::type_index type, long long min, long long max) {
    const EnumInfo* info = EnumRegistry::Find(type);
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (!info)
            throw FieldError("the enum " + DemangledName(type) +
                             " has no registered names; expected a whole number, got " + Show(json));
        if (const long long* v = info->ValueOf(name)) return *v;
        throw FieldError("'" + name + "' is not a value of " + info->fullName);
    }
    if (json.is_number_integer()) return ReadSigned(json, min, max);
    throw FieldError("expected a name of " + (info ? info->fullName : DemangledName(type)) +
                     " or a whole number, got " + Show(json));
}

// An unregistered enum or an unnamed value, such as two flags combined, becomes its number, which
// ReadEnum accepts again.
JsonValue WriteEnum(std::type_index type, long long value) {
    if (const EnumInfo* info = EnumRegistry::Find(type))
        if (const std::string* name = info->NameOf(value)) return *name;
    return value;
}

// The keys choose the form, asset before ref, and extra keys are refused. An object with both
// therefore fails with an unknown field 'ref' in an asset reference. Finding the object is left to
// the resolver.
Ref<Object> ReadReference(const JsonValue& json, const ReferenceTarget& target, FieldContext& context) {
    if (json.is_null()) return {};
    if (!json.is_object())
        throw FieldError("expected a reference ({\"ref\": id} or {\"asset\": \"path\"}) or null, got " + Show(json));
    std::string error;
    Ref<Object> result;
    if (auto asset = json.find("asset"); asset != json.end()) {
        for (auto& [key, value] : json.items())
            if (key != "asset") throw FieldError("unknown field '" + key + "' in an asset reference");
        if (!asset->is_string() || asset->get_ref<const std::string&>().empty())
            throw FieldError("expected an asset path, got " + Show(*asset));
        result = context.references().ResolveAsset(asset->get<std::string>(), target, error);
    } else if (auto ref = json.find("ref"); ref != json.end()) {
        LocalReference local;
        for (auto& [key, value] : json.items()) {
            if (key == "ref") {
                if (!value.is_number_integer()) throw FieldError("expected an object id, got " + Show(value));
                local.id = ReadSigned(value, LLONG_MIN, LLONG_MAX);
            } else if (key == "component") {
                if (!value.is_string()) throw FieldError("expected a component type name, got " + Show(value));
                local.component = value.get<std::string>();
            } else if (key == "index") {
                local.index = static_cast<int>(ReadSigned(value, 0, INT_MAX));
            } else {
                throw FieldError("unknown field '" + key + "' in a reference");
            }
        }
        result = context.references().ResolveLocal(local, target, error);
    } else if (json.contains("external")) {
        throw FieldError("a reference to an object outside the file cannot be loaded");
    } else {
        throw FieldError("expected a reference ({\"ref\": id} or {\"asset\": \"path\"}) or null, got " + Show(json));
    }
    // The resolver signals failure through error alone; an empty result without an error counts as
    // a null reference.
    if (!error.empty()) throw FieldError(error);
    return result;
}

JsonValue WriteReference(const Object* target, FieldContext& context) {
    // A destroyed object is written as null, so Describe receives live ones.
    if (!target || !target->IsAlive()) return nullptr;
    return context.references().Describe(*target);
}

namespace {
void ExpectEntry(const JsonValue& entry) {
    // Two members with both names present means exactly key and value, so a stray or misspelt
    // member is refused.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("key") || !entry.contains("value"))
        throw FieldError("expected an entry {\"key\": ..., \"value\": ...}, got " + Show(entry));
}
}  // namespace

// The check must come before the lookup, because indexing a const JSON object with a missing key
// is undefined in the JSON library.
const JsonValue& EntryKey(const JsonValue& entry) {
    ExpectEntry(entry);
    return entry["key"];
}

const JsonValue& EntryValue(const JsonValue& entry) {
    ExpectEntry(entry);
    return entry["value"];
}

void ThrowRepeatedKey(const JsonValue& key) {
    throw FieldError("the key " + Show(key) + " appears twice");
}

void ThrowUnknownField(const std::string& key) {
    throw FieldError("unknown field '" + key + "'");
}

}  // namespace fields
}  // namespace platform

#pragma once
// FieldVisitor walks the serialised fields of an object: a type's field table calls
// `visitor("name", field)` for each field, and the same table drives reading JSON, writing it,
// instantiation (deep copy) and releasing dead references; the factories below say what each mode does.
//
// Field kinds: bool, integers, float, double, std::string, registered enums, the maths types
// (Vector2/3/4, Vector2Int/3Int, Quaternion, Color, Color32, Rect, Bounds), std::vector<T>,
// std::array<T, N>, std::map/std::unordered_map keyed by strings, integers or enums, Ref<T>,
// nested structs with `void VisitFields(FieldVisitor&)`, and wrappers (observable values) whose
// `SerializedValue()` returns a reference to the stored value (written as that value, read into it
// without notifying anyone).
//
// JSON forms (FieldVisitorImpl.h has the codecs): numbers as numbers (non-finite floats as the
// strings "NaN", "Infinity", "-Infinity"); integers must be whole and in range; enums by name
// when registered and named, else by integer value (reading takes either); vectors, quaternions
// ([x, y, z, w]), colours ([r, g, b, a]) and rects ([x, y, width, height]) as lists of numbers;
// bounds as {"center": [...], "extents": [...]}; containers as lists (std::array needs exactly N
// items); dictionaries with string keys as a JSON object, dictionaries with integer or enum keys
// as a list of {"key": k, "value": v} (a repeated key is an error); references as null,
// {"ref": id}, {"ref": id, "component": "Full.Type"} (optionally "index": n for the n-th
// component of that type on the object) or {"asset": "path"}.
//
// A type outside these kinds takes part by specialising FieldCodec<T> with
//   static void Read(const JsonValue&, T&, FieldContext&);   // throws FieldError
//   static JsonValue Write(const T&, FieldContext&);
//   static void Copy(T& destination, const T& source, FieldContext&);
// and optionally `static void ReleaseDead(T&)` when it holds references.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Object.h"

namespace platform {

// JSON with keys kept in file order, so that dumps list fields in table order.
using JsonValue = nlohmann::ordered_json;

// Names of an enum's values, for files that write enums by name.
struct EnumInfo {
    std::string fullName;
    std::vector<std::pair<long long, std::string>> values;
    const std::string* NameOf(long long value) const;
    const long long* ValueOf(std::string_view name) const;
};

class EnumRegistry {
public:
    static void Add(std::type_index type, EnumInfo info);
    static const EnumInfo* Find(std::type_index type);
};

template <class E>
void RegisterEnum(std::string fullName, std::initializer_list<std::pair<E, const char*>> values) {
    EnumInfo info;
    info.fullName = std::move(fullName);
    for (auto& [value, name] : values) info.values.emplace_back(static_cast<long long>(value), name);
    EnumRegistry::Add(typeid(E), std::move(info));
}

// Registers E under `fullName` with the names of its table (platform/core/EnumNames.h).
template <class E, size_t N>
void RegisterEnum(std::string fullName, const EnumName<E> (&table)[N]) {
    EnumInfo info;
    info.fullName = std::move(fullName);
    for (const EnumName<E>& entry : table) info.values.emplace_back(static_cast<long long>(entry.value), entry.name);
    EnumRegistry::Add(typeid(E), std::move(info));
}

// A field that cannot be read: the problem, and the path of the field from the visited object
// down to the bad value. what() gives "field '<path>': <problem>".
class FieldError : public std::runtime_error {
public:
    explicit FieldError(std::string problem);
    const std::string& path() const { return _path; }
    const std::string& problem() const { return _problem; }
    // Each enclosing level adds its part in front: a field name, a list index, a dictionary key.
    void AddField(std::string_view name);
    void AddIndex(size_t index);
    void AddKey(std::string_view key);
    const char* what() const noexcept override { return _what.c_str(); }

private:
    void Prefix(std::string part, bool dotted);
    std::string _problem;
    std::string _path;
    std::string _what;
};

// What a reference field accepts: its declared type, a test that an object is one, and
// optionally a parameterless method the object's registered type must have (bound calls).
struct ReferenceTarget {
    std::type_index type;
    bool (*accepts)(const Object&);
    std::string_view requiredMethod = {};
};

// {"ref": id, "component": "Type", "index": n} as read from a file.
struct LocalReference {
    long long id = 0;
    std::string component;  // empty: the object itself, or its first component the field accepts
    int index = 0;
};

// Turns reference fields into objects and back. Loaders, copiers and dumps supply their own;
// the defaults refuse every reference (reading), describe an object by type and name (writing)
// and keep references as they are (copying).
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Sets `error` to the problem when the reference cannot be resolved.
    virtual Ref<Object> ResolveLocal(const LocalReference& reference, const ReferenceTarget& target,
                                     std::string& error);
    virtual Ref<Object> ResolveAsset(const std::string& path, const ReferenceTarget& target, std::string& error);
    // The JSON form of a reference to a live object.
    virtual JsonValue Describe(const Object& target);
    // What a reference to `source` becomes in a copy.
    virtual Ref<Object> Remap(const Ref<Object>& source) { return source; }
};

// What a visit needs besides the fields: the reference resolver.
class FieldContext {
public:
    FieldContext();
    explicit FieldContext(ReferenceResolver& references) : _references(&references) {}
    ReferenceResolver& references() const { return *_references; }

private:
    ReferenceResolver* _references;
};

class FieldVisitor {
public:
    enum class Mode { Read, Write, Capture, Apply, ReleaseDead };

    // Takes each field from `object`. A field missing from the JSON keeps its value (the type's
    // default); a value of the wrong kind throws FieldError naming the field path ("stats.speed",
    // "items[2]", "sounds[\"theme\"]"). UnconsumedKey() afterwards lets loaders refuse unknown keys.
    static FieldVisitor Reader(const JsonValue& object, FieldContext& context);
    // Puts each field into `object`, in table order.
    static FieldVisitor Writer(JsonValue& object, FieldContext& context);
    // Records the fields of the visited (source) instance, for an Applier.
    static FieldVisitor Capturer(FieldContext& context);
    // Copies into the visited instance what `captured` recorded from an instance of the same type,
    // deep, with references passed through the context's resolver (so a copy can point into itself).
    static FieldVisitor Applier(const FieldVisitor& captured, FieldContext& context);
    // Empties references to destroyed objects. The assets module runs it on every object the engine
    // destroys, so that objects that refer to each other do not keep each other's memory once both are gone.
    static FieldVisitor Releaser();

    template <class T>
    void operator()(std::string_view name, T& value);

    Mode mode() const { return _mode; }
    FieldContext& context() const { return *_context; }
    // Read: the first key of the JSON object that no field took and that is not reserved.
    const std::string* UnconsumedKey(std::initializer_list<std::string_view> reserved = {}) const;
    // Apply: throws std::logic_error when the source recorded more fields than were applied.
    void FinishApply() const;

private:
    struct Captured {
        const void* field;
        const std::type_info* type;
        std::string_view name;
    };
    FieldVisitor(Mode mode, FieldContext* context) : _mode(mode), _context(context) {}
    [[noreturn]] void ApplyMismatch(std::string_view name) const;

    Mode _mode;
    FieldContext* _context;
    const JsonValue* _in = nullptr;
    JsonValue* _out = nullptr;
    std::vector<std::string_view> _taken;
    std::vector<Captured> _captured;
    const std::vector<Captured>* _source = nullptr;
    size_t _next = 0;
};

}  // namespace platform

#include "platform/core/FieldVisitorImpl.h"

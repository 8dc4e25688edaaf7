/*
 * Turns each field into JSON, back from JSON, or into a deep copy, with the codec picked at
 * compile time from the field's type and the action picked at run time from the visitor's mode.
 * Containers call the codec of their element type, and nested structs open a visitor of their own,
 * so values of any depth are handled by recursion. A FieldError gains an index, key or field name
 * at each level it passes. List, dictionary and maths codecs read into a local and assign it at
 * the end, so a failed read leaves the old value.
 */
#pragma once
// The codecs behind FieldVisitor: one FieldCodec<T> per field kind (Read, Write, Copy and, for
// kinds that can hold references, ReleaseDead), and the visitor's dispatch to them. The JSON
// forms are listed in FieldVisitor.h. Kind tests go from the most specific (Ref, containers,
// maths types) to the structural ones (observable wrappers, then nested structs); a type that
// fits none fails to compile with a message naming the rule.
#include <algorithm>
#include <array>
#include <climits>
#include <concepts>
#include <limits>
#include <map>
#include <type_traits>
#include <unordered_map>

#include "platform/math/Math.h"

namespace platform {

// The condition depends on T, so the assertion fires when an unsupported type is used and not when
// this header is parsed.
template <class T>
struct FieldCodec {
    static_assert(sizeof(T) == 0,
                  "Not a field kind: give the type `void VisitFields(FieldVisitor&)`, `SerializedValue()`, or a "
                  "FieldCodec specialisation (see FieldVisitor.h)");
};

namespace fields {

// A short text of a JSON value for messages ("got ...").
std::string Show(const JsonValue& value);
// Parses a whole file; false with `error` = "not valid JSON: <where and why>" when it is not JSON.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error);
bool ReadBool(const JsonValue& json);
long long ReadSigned(const JsonValue& json, long long min, long long max);
unsigned long long ReadUnsigned(const JsonValue& json, unsigned long long max);
float ReadFloat(const JsonValue& json);
double ReadDouble(const JsonValue& json);
JsonValue WriteFloat(float value);
JsonValue WriteDouble(double value);
const std::string& ReadString(const JsonValue& json);
// A list of exactly `count` numbers.
void ReadFloats(const JsonValue& json, float* out, size_t count);
void ReadIntegers(const JsonValue& json, long long* out, size_t count, long long min, long long max);
JsonValue WriteFloats(std::initializer_list<float> values);
JsonValue WriteIntegers(std::initializer_list<long long> values);
// Returns its argument, so that a caller can check the kind and iterate in one expression.
const JsonValue& ExpectList(const JsonValue& json);
const JsonValue& ExpectObject(const JsonValue& json);
// A list of exactly `count` items.
void ExpectListOf(const JsonValue& json, size_t count);
long long ReadEnum(const JsonValue& json, std::type_index type, long long min, long long max);
JsonValue WriteEnum(std::type_index type, long long value);
Ref<Object> ReadReference(const JsonValue& json, const ReferenceTarget& target, FieldContext& context);
JsonValue WriteReference(const Object* target, FieldContext& context);
// One {"key": k, "value": v} entry of a list-form dictionary.
const JsonValue& EntryKey(const JsonValue& entry);
const JsonValue& EntryValue(const JsonValue& entry);
[[noreturn]] void ThrowRepeatedKey(const JsonValue& key);
[[noreturn]] void ThrowUnknownField(const std::string& key);

// The result must be an lvalue reference because Read stores through it; a type whose
// SerializedValue() returns a copy does not match.
template <class T>
concept Observable = requires(T& t) {
    t.SerializedValue();
}
&&std::is_lvalue_reference_v<decltype(std::declval<T&>().SerializedValue())>;

// A type with both SerializedValue() and VisitFields counts as a wrapper, which keeps the two
// codecs from being ambiguous. Types derived from Object are shut out, so they cannot be embedded
// by value; fields point to them through Ref<T>.
template <class T>
concept FieldStruct = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
}
&&!Observable<T> && !std::is_base_of_v<Object, T>;

// bool is an integral type in C++, so it is taken out by hand; this also keeps it from being a
// dictionary key, through ListKey.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Container codecs declare ReleaseDead just when their element type has one, so the answer passes
// up through nesting: a vector of Ref<T> has it, a vector of int does not, and Release then does
// nothing.
template <class T>
concept HasRelease = requires(T& value) {
    FieldCodec<T>::ReleaseDead(value);
};

template <class T>
void Release(T& value) {
    if constexpr (HasRelease<T>) FieldCodec<T>::ReleaseDead(value);
}

template <class K>
concept ListKey = Integer<K> || std::is_enum_v<K>;

// The shared body of std::map and std::unordered_map codecs.
template <class M>
struct MapCodec {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static_assert(std::is_same_v<K, std::string> || ListKey<K>,
                  "Dictionary fields are keyed by std::string, integers or enums");

    // Builds a new map and swaps it in at the end, so entries missing from the JSON disappear.
    // Each value starts from V{}, not from the old entry under that key.
    static void Read(const JsonValue& json, M& value, FieldContext& context) {
        M result;
        if constexpr (std::is_same_v<K, std::string>) {
            for (auto& [key, item] : ExpectObject(json).items()) {
                V v{};
                try {
                    FieldCodec<V>::Read(item, v, context);
                } catch (FieldError& e) {
                    e.AddKey(key);
                    throw;
                }
                result.emplace(key, std::move(v));
            }
        } else {
            const JsonValue& list = ExpectList(json);
            for (size_t i = 0; i < list.size(); ++i) {
                try {
                    K k{};
                    const JsonValue& keyJson = EntryKey(list[i]);
                    try {
                        FieldCodec<K>::Read(keyJson, k, context);
                    } catch (FieldError& e) {
                        e.AddField("key");
                        throw;
                    }
                    // emplace would silently keep the first entry. The test uses the parsed key,
                    // so an enum key given once by name and once by its number counts as repeated.
                    if (result.count(k)) ThrowRepeatedKey(keyJson);
                    V v{};
                    try {
                        FieldCodec<V>::Read(EntryValue(list[i]), v, context);
                    } catch (FieldError& e) {
                        e.AddField("value");
                        throw;
                    }
                    result.emplace(std::move(k), std::move(v));
                } catch (FieldError& e) {
                    // The inner handlers have already added key or value, so a bad value in the
                    // second entry gives [1].value. A malformed or repeated entry gets the index
                    // alone.
                    e.AddIndex(i);
                    throw;
                }
            }
        }
        value = std::move(result);
    }

    static JsonValue Write(const M& value, FieldContext& context) {
        std::vector<const typename M::value_type*> entries;
        entries.reserve(value.size());
        for (auto& entry : value) entries.push_back(&entry);
        // Only the hash map has a hasher type. Sorting its entries by key makes the output
        // independent of hash order; std::map already iterates in its own order.
        if constexpr (requires { typename M::hasher; }) {
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        }
        if constexpr (std::is_same_v<K, std::string>) {
            JsonValue out = JsonValue::object();
            for (auto* entry : entries) out[entry->first] = FieldCodec<V>::Write(entry->second, context);
            return out;
        } else {
            JsonValue out = JsonValue::array();
            for (auto* entry : entries) {
                JsonValue item = JsonValue::object();
                item["key"] = FieldCodec<K>::Write(entry->first, context);
                item["value"] = FieldCodec<V>::Write(entry->second, context);
                out.push_back(std::move(item));
            }
            return out;
        }
    }

    // Values go through their codec so that references in them are remapped. Keys are strings,
    // integers or enums and can be copied as they are.
    static void Copy(M& destination, const M& source, FieldContext& context) {
        M result;
        for (auto& [key, item] : source) {
            V v{};
            FieldCodec<V>::Copy(v, item, context);
            result.emplace(key, std::move(v));
        }
        destination = std::move(result);
    }

    static void ReleaseDead(M& value) requires HasRelease<V> {
        for (auto& entry : value) Release(entry.second);
    }
};

}  // namespace fields

template <>
struct FieldCodec<bool> {
    static void Read(const JsonValue& json, bool& value, FieldContext&) { value = fields::ReadBool(json); }
    static JsonValue Write(const bool& value, FieldContext&) { return value; }
    static void Copy(bool& destination, const bool& source, FieldContext&) { destination = source; }
};

template <fields::Integer T>
struct FieldCodec<T> {
    static void Read(const JsonValue& json, T& value, FieldContext&) {
        // The bounds are those of T itself, so 200 for an 8-bit signed field is an error and does
        // not wrap to -56.
        if constexpr (std::is_signed_v<T>) {
            value =
                static_cast<T>(fields::ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            value = static_cast<T>(fields::ReadUnsigned(json, std::numeric_limits<T>::max()));
        }
    }
    static JsonValue Write(const T& value, FieldContext&) {
        // Widening by signedness keeps character-sized integers as numbers in the JSON and
        // preserves unsigned 64-bit values above LLONG_MAX.
        if constexpr (std::is_signed_v<T>) {
            return static_cast<long long>(value);
        } else {
            return static_cast<unsigned long long>(value);
        }
    }
    static void Copy(T& destination, const T& source, FieldContext&) { destination = source; }
};

template <>
struct FieldCodec<float> {
    static void Read(const JsonValue& json, float& value, FieldContext&) { value = fields::ReadFloat(json); }
    static JsonValue Write(const float& value, FieldContext&) { return fields::WriteFloat(value); }
    static void Copy(float& destination, const float& source, FieldContext&) { destination = source; }
};

template <>
struct FieldCodec<double> {
    static void Read(const JsonValue& json, double& value, FieldContext&) { value = fields::ReadDouble(json); }
    static JsonValue Write(const double& value, FieldContext&) { return fields::WriteDouble(value); }
    static void Copy(double& destination, const double& source, FieldContext&) { destination = source; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const JsonValue& json, std::string& value, FieldContext&) { value = fields::ReadString(json); }
    static JsonValue Write(const std::string& value, FieldContext&) { return value; }
    static void Copy(std::string& destination, const std::string& source, FieldContext&) { destination = source; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    using U = std::underlying_type_t<E>;
    static void Read(const JsonValue& json, E& value, FieldContext&) {
        // ReadEnum works in long long, so the upper bound must fit one. An enum over uint8_t gets
        // 255; one over uint64_t is capped at LLONG_MAX, since casting its own maximum would give
        // -1.
        constexpr long long max = std::numeric_limits<U>::max() > static_cast<unsigned long long>(LLONG_MAX)
                                      ? LLONG_MAX
                                      : static_cast<long long>(std::numeric_limits<U>::max());
        value = static_cast<E>(fields::ReadEnum(json, typeid(E), std::numeric_limits<U>::min(), max));
    }
    static JsonValue Write(const E& value, FieldContext&) {
        return fields::WriteEnum(typeid(E), static_cast<long long>(value));
    }
    static void Copy(E& destination, const E& source, FieldContext&) { destination = source; }
};

// Maths types: fixed-length lists of numbers; bounds as an object.
template <class T, size_t N, class F>
struct FloatListCodec {
    // F supplies Make and List, which fix the order of the numbers. A bad number throws before
    // Make runs.
    static void Read(const JsonValue& json, T& value, FieldContext&) {
        std::array<float, N> a{};
        fields::ReadFloats(json, a.data(), N);
        value = F::Make(a);
    }
    static JsonValue Write(const T& value, FieldContext&) { return F::List(value); }
    static void Copy(T& destination, const T& source, FieldContext&) { destination = source; }
};

namespace fields {
// In each form Make and List must use the same component order, otherwise a value changes when it
// is written and read back. That order is also the file format, so changing it breaks existing
// files.
struct Vector2Form {
    static Vector2 Make(const std::array<float, 2>& a) { return {a[0], a[1]}; }
    static JsonValue List(const Vector2& v) { return WriteFloats({v.x, v.y}); }
};
struct Vector3Form {
    static Vector3 Make(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }
    static JsonValue List(const Vector3& v) { return WriteFloats({v.x, v.y, v.z}); }
};
struct Vector4Form {
    static Vector4 Make(const std::array<float, 4>& a) { return {a[0], a[1], a[2], a[3]}; }
    static JsonValue List(const Vector4& v) { return WriteFloats({v.x, v.y, v.z, v.w}); }
};
// Four numbers could equally be a Vector4, a Color or a Rect. Nothing in the JSON tells them
// apart; the declared type of the field decides how they are read.
struct QuaternionForm {
    static Quaternion Make(const std::array<float, 4>& a) { return {a[0], a[1], a[2], a[3]}; }
    static JsonValue List(const Quaternion& q) { return WriteFloats({q.x, q.y, q.z, q.w}); }
};
struct ColorForm {
    static Color Make(const std::array<float, 4>& a) { return {a[0], a[1], a[2], a[3]}; }
    static JsonValue List(const Color& c) { return WriteFloats({c.r, c.g, c.b, c.a}); }
};
struct RectForm {
    static Rect Make(const std::array<float, 4>& a) { return {a[0], a[1], a[2], a[3]}; }
    static JsonValue List(const Rect& r) { return WriteFloats({r.x, r.y, r.width, r.height}); }
};
}  // namespace fields

template <>
struct FieldCodec<Vector2> : FloatListCodec<Vector2, 2, fields::Vector2Form> {};
template <>
struct FieldCodec<Vector3> : FloatListCodec<Vector3, 3, fields::Vector3Form> {};
template <>
struct FieldCodec<Vector4> : FloatListCodec<Vector4, 4, fields::Vector4Form> {};
template <>
struct FieldCodec<Quaternion> : FloatListCodec<Quaternion, 4, fields::QuaternionForm> {};
template <>
struct FieldCodec<Color> : FloatListCodec<Color, 4, fields::ColorForm> {};
template <>
struct FieldCodec<Rect> : FloatListCodec<Rect, 4, fields::RectForm> {};

template <>
struct FieldCodec<Vector2Int> {
    // The numbers are checked against the int range while still long long, so the casts below lose
    // nothing.
    static void Read(const JsonValue& json, Vector2Int& value, FieldContext&) {
        long long a[2];
        fields::ReadIntegers(json, a, 2, INT_MIN, INT_MAX);
        value = {static_cast<int>(a[0]), static_cast<int>(a[1])};
    }
    static JsonValue Write(const Vector2Int& v, FieldContext&) { return fields::WriteIntegers({v.x, v.y}); }
    static void Copy(Vector2Int& destination, const Vector2Int& source, FieldContext&) { destination = source; }
};

template <>
struct FieldCodec<Vector3Int> {
    static void Read(const JsonValue& json, Vector3Int& value, FieldContext&) {
        long long a[3];
        fields::ReadIntegers(json, a, 3, INT_MIN, INT_MAX);
        value = {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2])};
    }
    static JsonValue Write(const Vector3Int& v, FieldContext&) { return fields::WriteIntegers({v.x, v.y, v.z}); }
    static void Copy(Vector3Int& destination, const Vector3Int& source, FieldContext&) { destination = source; }
};

template <>
struct FieldCodec<Color32> {
    // Channels outside 0 to 255 are refused before the narrowing casts: [255, 128, 0, 300] fails
    // at [3], where a bare cast would store 44.
    static void Read(const JsonValue& json, Color32& value, FieldContext&) {
        long long a[4];
        fields::ReadIntegers(json, a, 4, 0, 255);
        value = {static_cast<uint8_t>(a[0]), static_cast<uint8_t>(a[1]), static_cast<uint8_t>(a[2]),
                 static_cast<uint8_t>(a[3])};
    }
    static JsonValue Write(const Color32& c, FieldContext&) { return fields::WriteIntegers({c.r, c.g, c.b, c.a}); }
    static void Copy(Color32& destination, const Color32& source, FieldContext&) { destination = source; }
};

template <>
struct FieldCodec<Bounds> {
    // Stricter than a nested struct: both parts must be present. Unknown keys are checked first,
    // so a misspelt center is reported under the name in the file and not as a missing field.
    static void Read(const JsonValue& json, Bounds& value, FieldContext& context) {
        const JsonValue& object = fields::ExpectObject(json);
        for (auto& [key, item] : object.items())
            if (key != "center" && key != "extents") fields::ThrowUnknownField(key);
        Bounds result = value;
        // The pointers lead into result, so a bad extents cannot leave value with a new center and
        // old extents.
        for (auto [name, target] : {std::pair{"center", &result.center}, std::pair{"extents", &result.extents}}) {
            auto it = object.find(name);
            if (it == object.end()) throw FieldError(std::string("missing field '") + name + "'");
            try {
                FieldCodec<Vector3>::Read(*it, *target, context);
            } catch (FieldError& e) {
                e.AddField(name);
                throw;
            }
        }
        value = result;
    }
    static JsonValue Write(const Bounds& b, FieldContext& context) {
        JsonValue out = JsonValue::object();
        out["center"] = FieldCodec<Vector3>::Write(b.center, context);
        out["extents"] = FieldCodec<Vector3>::Write(b.extents, context);
        return out;
    }
    static void Copy(Bounds& destination, const Bounds& source, FieldContext&) { destination = source; }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static void Read(const JsonValue& json, std::vector<T, A>& value, FieldContext& context) {
        const JsonValue& list = fields::ExpectList(json);
        std::vector<T, A> result;
        result.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            // Each item starts from T{}, so a field missing from its JSON gets the type's default
            // and not the value of an old element. The local also suits std::vector<bool>, whose
            // elements cannot bind to a bool reference.
            T item{};
            try {
                FieldCodec<T>::Read(list[i], item, context);
            } catch (FieldError& e) {
                e.AddIndex(i);
                throw;
            }
            result.push_back(std::move(item));
        }
        value = std::move(result);
    }
    static JsonValue Write(const std::vector<T, A>& value, FieldContext& context) {
        JsonValue out = JsonValue::array();
        for (const T& item : value) out.push_back(FieldCodec<T>::Write(item, context));
        return out;
    }
    static void Copy(std::vector<T, A>& destination, const std::vector<T, A>& source, FieldContext& context) {
        std::vector<T, A> result(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            // std::vector<bool> packs its elements and has no bool& to hand to a codec, so they
            // are assigned directly.
            if constexpr (std::is_same_v<T, bool>) {
                result[i] = static_cast<bool>(source[i]);
            } else {
                FieldCodec<T>::Copy(result[i], source[i], context);
            }
        }
        destination = std::move(result);
    }
    static void ReleaseDead(std::vector<T, A>& value) requires fields::HasRelease<T> {
        for (T& item : value) fields::Release(item);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const JsonValue& json, std::array<T, N>& value, FieldContext& context) {
        fields::ExpectListOf(json, N);
        // Starts from the current array, unlike a vector: a struct item with missing fields keeps
        // what its own position already holds, so per-slot defaults survive.
        std::array<T, N> result = value;
        for (size_t i = 0; i < N; ++i) {
            try {
                FieldCodec<T>::Read(json[i], result[i], context);
            } catch (FieldError& e) {
                e.AddIndex(i);
                throw;
            }
        }
        value = std::move(result);
    }
    static JsonValue Write(const std::array<T, N>& value, FieldContext& context) {
        JsonValue out = JsonValue::array();
        for (const T& item : value) out.push_back(FieldCodec<T>::Write(item, context));
        return out;
    }
    static void Copy(std::array<T, N>& destination, const std::array<T, N>& source, FieldContext& context) {
        // Elements are copied in place, so an exception part way leaves the earlier ones already
        // changed.
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(destination[i], source[i], context);
    }
    static void ReleaseDead(std::array<T, N>& value) requires fields::HasRelease<T> {
        for (T& item : value) fields::Release(item);
    }
};

template <class K, class V, class C, class A>
struct FieldCodec<std::map<K, V, C, A>> : fields::MapCodec<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct FieldCodec<std::unordered_map<K, V, H, E, A>> : fields::MapCodec<std::unordered_map<K, V, H, E, A>> {};

template <class T>
struct FieldCodec<Ref<T>> {
    // Handed to the resolver inside ReferenceTarget, so that it can test a candidate without
    // knowing T. Objects of types derived from T pass too.
    static bool Accepts(const Object& object) {
        if constexpr (std::is_base_of_v<T, Object>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    }
    // An object of another type becomes an empty reference without an error, so a mismatch has to
    // be reported by the resolver before the result gets here.
    static Ref<T> Cast(const Ref<Object>& object) {
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return Ref<T>(object.get() ? dynamic_cast<T*>(object.get()) : nullptr);
        }
    }
    static void Read(const JsonValue& json, Ref<T>& value, FieldContext& context) {
        value = Cast(fields::ReadReference(json, ReferenceTarget{typeid(T), &Accepts}, context));
    }
    static JsonValue Write(const Ref<T>& value, FieldContext& context) {
        // A Ref to a destroyed object tests false although get() still returns a pointer, so it is
        // written as null.
        return fields::WriteReference(value ? static_cast<const Object*>(value.get()) : nullptr, context);
    }
    static void Copy(Ref<T>& destination, const Ref<T>& source, FieldContext& context) {
        // Remap decides what the copy points at: the source object, its counterpart in the copy,
        // or nothing. The result comes back as Ref<Object> and must be cast to T again.
        destination = Cast(context.references().Remap(Ref<Object>(source.get())));
    }
    static void ReleaseDead(Ref<T>& value) {
        // A pointer that is set while the Ref tests false marks a destroyed object. Live and empty
        // references are left alone.
        if (value.get() && !value) value.Reset();
    }
};

template <fields::Observable T>
struct FieldCodec<T> {
    using V = std::remove_cvref_t<decltype(std::declval<T&>().SerializedValue())>;
    // Everything is forwarded to the codec of the stored type, so the wrapper adds no level to the
    // JSON and no part to an error path.
    static void Read(const JsonValue& json, T& value, FieldContext& context) {
        FieldCodec<V>::Read(json, value.SerializedValue(), context);
    }
    static JsonValue Write(const T& value, FieldContext& context) {
        return FieldCodec<V>::Write(const_cast<T&>(value).SerializedValue(), context);
    }
    static void Copy(T& destination, const T& source, FieldContext& context) {
        FieldCodec<V>::Copy(destination.SerializedValue(), const_cast<T&>(source).SerializedValue(), context);
    }
    static void ReleaseDead(T& value) requires fields::HasRelease<V> { fields::Release(value.SerializedValue()); }
};

template <fields::FieldStruct T>
struct FieldCodec<T> {
    // Reads straight into value, so fields absent from the JSON keep what they hold, and a failure
    // part way leaves earlier fields changed. UnconsumedKey must come after VisitFields, because
    // until then no key is marked as taken.
    static void Read(const JsonValue& json, T& value, FieldContext& context) {
        FieldVisitor reader = FieldVisitor::Reader(fields::ExpectObject(json), context);
        value.VisitFields(reader);
        if (const std::string* key = reader.UnconsumedKey()) fields::ThrowUnknownField(*key);
    }
    static JsonValue Write(const T& value, FieldContext& context) {
        JsonValue out = JsonValue::object();
        FieldVisitor writer = FieldVisitor::Writer(out, context);
        // VisitFields is not const, as the same table also serves reading; in Write mode the
        // visitor just reads the fields.
        const_cast<T&>(value).VisitFields(writer);
        return out;
    }
    // Walks the same table twice: once over the source to record field addresses, then over the
    // destination to copy in step. VisitFields must therefore pass the stored fields themselves,
    // not locals, and list the same fields for both instances; a table that varies with the
    // instance's state ends in a logic_error.
    static void Copy(T& destination, const T& source, FieldContext& context) {
        FieldVisitor capture = FieldVisitor::Capturer(context);
        const_cast<T&>(source).VisitFields(capture);
        FieldVisitor apply = FieldVisitor::Applier(capture, context);
        destination.VisitFields(apply);
        apply.FinishApply();
    }
    static void ReleaseDead(T& value) {
        FieldVisitor release = FieldVisitor::Releaser();
        value.VisitFields(release);
    }
};

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    switch (_mode) {
        case Mode::Read: {
            auto it = _in->find(name);
            // A missing key is no error and leaves value as it is.
            if (it == _in->end()) return;
            // The view is kept and not the text, so name must outlive the visitor, as a string
            // literal does.
            _taken.push_back(name);
            try {
                FieldCodec<T>::Read(*it, value, *_context);
            } catch (FieldError& e) {
                e.AddField(name);
                throw;
            }
            return;
        }
        case Mode::Write:
            (*_out)[name] = FieldCodec<T>::Write(value, *_context);
            return;
        case Mode::Capture:
            _captured.push_back({&value, &typeid(T), name});
            return;
        case Mode::Apply: {
            // The size test comes first, as it guards the two accesses after it. The type test
            // makes the cast from const void* below valid, and the name test catches swapped
            // fields of equal type: with x and y recorded as floats, a copy that visits y first
            // throws at y.
            if (_next >= _source->size() || *(*_source)[_next].type != typeid(T) || (*_source)[_next].name != name)
                ApplyMismatch(name);
            const Captured& source = (*_source)[_next++];
            FieldCodec<T>::Copy(value, *static_cast<const T*>(source.field), *_context);
            return;
        }
        case Mode::ReleaseDead:
            // Compiles to nothing for kinds that cannot hold a reference.
            fields::Release(value);
            return;
    }
}

}  // namespace platform

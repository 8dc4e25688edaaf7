/*
 * Each reader checks one JSON value and returns it as a C++ value, or throws Error through Fail.
 * Callers descend from the root value and carry a `where` string, which Join and Index extend at
 * each step, so an error can name the exact spot. RequireObject should run before the field
 * readers: on a value that is not an object, find() reports the field as absent, and the Or
 * variants would quietly give their fallback.
 */
#pragma once
// Strict reading of the animation module's JSON assets: every object lists the fields it allows,
// and every error names where it is ("curves[2].keys[0]: ..."). Internal to platform/animation.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::animation_json {

// Thrown by the readers; the loaders turn it into their error text.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// At the root `where` is empty and the field stands alone. Otherwise "curves[2]" and "keys" give
// "curves[2].keys".
inline std::string Join(const std::string& where, std::string_view field) {
    return where.empty() ? std::string(field) : where + "." + std::string(field);
}
inline std::string Index(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// An empty `where` leaves out the ": " prefix, so errors at the root are the bare message.
[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
    throw Error(where.empty() ? what : where + ": " + what);
}

// Rejects unknown keys only. A missing one is reported by Required, or replaced by a fallback in
// the Or readers.
inline const nlohmann::json& RequireObject(const nlohmann::json& j, const std::string& where,
                                           std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) Fail(where, "unknown field '" + it.key() + "'");
    }
    return j;
}

inline const nlohmann::json& RequireArray(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected an array");
    return j;
}

inline float Number(const nlohmann::json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    double v = j.get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, fails too. The
    // bound lies just under the largest float, about 3.4028e38, so the cast below cannot overflow;
    // 1e39 is refused here.
    if (!(v >= -3.4e38 && v <= 3.4e38)) Fail(where, "the number is out of range");
    return static_cast<float>(v);
}

// Only an absent field gives the fallback. A field that is present but null goes to Number and
// fails.
inline float NumberOr(const nlohmann::json& object, std::string_view field, float fallback, const std::string& where) {
    auto it = object.find(field);
    return it == object.end() ? fallback : Number(*it, Join(where, field));
}

inline int Integer(const nlohmann::json& j, const std::string& where) {
    // Goes by how the number was written: 3 passes, while 3.0 is parsed as floating point and
    // fails.
    if (!j.is_number_integer()) Fail(where, "expected an integer");
    auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) Fail(where, "the integer is out of range");
    return static_cast<int>(v);
}

inline bool BoolOr(const nlohmann::json& object, std::string_view field, bool fallback, const std::string& where) {
    auto it = object.find(field);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(Join(where, field), "expected true or false");
    return it->get<bool>();
}

inline std::string String(const nlohmann::json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a string");
    return j.get<std::string>();
}

inline std::string StringOr(const nlohmann::json& object, std::string_view field, std::string fallback,
                            const std::string& where) {
    auto it = object.find(field);
    return it == object.end() ? fallback : String(*it, Join(where, field));
}

// The result refers into `object`, which must outlive it.
inline const nlohmann::json& Required(const nlohmann::json& object, std::string_view field, const std::string& where) {
    auto it = object.find(field);
    if (it == object.end()) Fail(where, "missing field '" + std::string(field) + "'");
    return *it;
}

}  // namespace platform::animation_json

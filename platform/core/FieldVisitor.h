#pragma once
// FieldVisitor walks the serialised fields of an object: a type's field table calls
// `visitor("name", field)` for each field, and the same table drives loading from JSON, writing,
// instantiation (deep copy with references inside the copy remapped) and debugging dumps.
//
// Field kinds: bool, integers, float, double, std::string, registered enums (by name or value),
// Vector2/3/4, Vector2Int/3Int, Quaternion, Color, Color32, Rect, Bounds, std::vector<T>,
// std::array<T, N>, std::map/std::unordered_map keyed by strings, integers or enums, Ref<T> to
// objects and components of the same file ({"ref": id}) or to assets ({"asset": "path"}),
// nested structs that have `void VisitFields(FieldVisitor&)`, and wrappers (observable values)
// that expose `SerializedValue()`.
//
// This header fixes the interface that field tables are written against; the assets service
// supplies the visitors that do the work.
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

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

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& value);
};

}  // namespace platform

#include "platform/core/FieldVisitorImpl.h"

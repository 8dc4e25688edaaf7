/*
 * Keeps one process-wide table from an enum's type to its names. Adding a type again replaces its
 * entry, and a lookup scans the list in order, so the first match wins when a value or name is
 * repeated.
 */
#include <unordered_map>

#include "platform/core/FieldVisitor.h"

namespace platform {
namespace {
std::unordered_map<std::type_index, EnumInfo>& Enums() {
    static std::unordered_map<std::type_index, EnumInfo> enums;
    return enums;
}
}  // namespace

const std::string* EnumInfo::NameOf(long long value) const {
    for (auto& [v, n] : values)
        if (v == value) return &n;
    return nullptr;
}

const long long* EnumInfo::ValueOf(std::string_view name) const {
    for (auto& [v, n] : values)
        if (n == name) return &v;
    return nullptr;
}

void EnumRegistry::Add(std::type_index type, EnumInfo info) {
    Enums()[type] = std::move(info);
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? nullptr : &it->second;
}

}  // namespace platform

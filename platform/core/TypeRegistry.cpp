/*
 * Keeps one record per registered type in a single process-wide store, indexed by C++ type, full
 * name and short name. Add creates a record or returns the existing one, and the caller then fills
 * in its bases, fields and methods. Look-ups that follow inheritance resolve each base through
 * Find at the time of the call, so a base may be registered after its derived type.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace platform {
namespace {

struct RegistryState {
    // Owns the records. Each is allocated separately, so the raw pointers in the other containers
    // stay valid while this vector grows.
    std::vector<std::unique_ptr<TypeInfo>> storage;
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byFullName;
    std::multimap<std::string, TypeInfo*, std::less<>> byShortName;
};

RegistryState& State() {
    // Created on first use, so registration works whatever order static objects are initialised
    // in.
    static RegistryState state;
    return state;
}

}  // namespace

// A type's own methods come first, then its bases depth first in listed order, so a derived entry
// hides a base entry of the same name.
const TypeInfo::Method* TypeInfo::FindMethod(std::string_view name) const {
    for (auto& m : methods)
        if (m.name == name) return &m;
    for (auto& base : bases)
        if (auto* info = TypeRegistry::Find(base))
            if (auto* m = info->FindMethod(name)) return m;
    return nullptr;
}

// Bases go before the type's own tables. Bases that are not registered are skipped.
void TypeInfo::VisitFields(Object& object, FieldVisitor& visitor) const {
    for (auto& base : bases)
        if (auto* info = TypeRegistry::Find(base)) info->VisitFields(object, visitor);
    for (auto& table : fieldTables) table(object, visitor);
}

TypeInfo& TypeRegistry::Add(std::string fullName, std::type_index type) {
    RegistryState& s = State();
    if (auto it = s.byFullName.find(fullName); it != s.byFullName.end()) {
        if (it->second->type != type)
            throw std::logic_error("Type name registered twice for different types: " + fullName);
        return *it->second;
    }
    // The name is new here, so a hit means that this C++ type already has another name.
    if (auto it = s.byType.find(type); it != s.byType.end())
        throw std::logic_error("Type registered twice under different names: " + it->second->fullName + " and " +
                               fullName);
    auto info = std::make_unique<TypeInfo>();
    info->fullName = fullName;
    auto dot = fullName.find_last_of('.');
    // "Namespace.Derived" gives "Derived"; a name without a dot is its own short name.
    info->shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    info->type = type;
    TypeInfo* raw = info.get();
    s.storage.push_back(std::move(info));
    s.all.push_back(raw);
    s.byType.emplace(type, raw);
    s.byFullName.emplace(raw->fullName, raw);
    s.byShortName.emplace(raw->shortName, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& s = State();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    auto& s = State();
    if (auto it = s.byFullName.find(name); it != s.byFullName.end()) return it->second;
    // Several types may share a short name, and which of them comes back is not specified; pass
    // the full name where that matters.
    if (auto it = s.byShortName.find(name); it != s.byShortName.end()) return it->second;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return State().all;
}

// An unregistered type is assignable only to itself, since its bases are unknown.
bool TypeRegistry::IsAssignable(std::type_index derived, std::type_index base) {
    if (derived == base) return true;
    const TypeInfo* info = Find(derived);
    if (!info) return false;
    for (auto& b : info->bases)
        if (IsAssignable(b, base)) return true;
    return false;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (auto* info = Find(type)) return info->fullName;
    return DemangledName(type);
}

// Turns "platform::Time" into "platform.Time", the dotted form used for registered names. If
// demangling fails, the raw type name is converted instead.
std::string DemangledName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string_view raw = status == 0 && demangled ? demangled : type.name();
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    // The demangler allocates with malloc, and raw may point into that buffer, so it is freed only
    // after the copy is complete.
    std::free(demangled);
    return name;
}

}  // namespace platform

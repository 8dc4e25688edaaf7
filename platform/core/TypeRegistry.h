#pragma once
// The type registry stands in for run-time reflection. Each module's registration function lists
// its types once: full dotted name (as log lines print it), short name, direct bases, a factory
// for default construction, the field table that loading and copying walk, class attributes
// (any value; the entity library keeps its own there) and named parameterless methods for calls
// by name. Look-ups are by C++ type or by name (full or short). Registering a name twice with
// the same C++ type is harmless; with another type it is a contract violation and throws.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class FieldVisitor;

struct TypeInfo {
    std::string fullName;
    std::string shortName;
    std::type_index type = typeid(void);
    std::vector<std::type_index> bases;
    // Creates a default instance; empty for abstract types.
    std::function<Object*()> factory;
    // Visits every serialised field of an instance; several registrations chain base first.
    std::vector<std::function<void(Object&, FieldVisitor&)>> fieldTables;
    std::vector<std::any> attributes;
    struct Method {
        std::string name;
        std::function<void(Object&)> call;
    };
    std::vector<Method> methods;

    template <class A>
    const A* FindAttribute() const {
        for (auto& a : attributes)
            if (auto* p = std::any_cast<A>(&a)) return p;
        return nullptr;
    }
    const Method* FindMethod(std::string_view name) const;
    void VisitFields(Object& object, FieldVisitor& visitor) const;
};

class TypeRegistry {
public:
    static TypeInfo& Add(std::string fullName, std::type_index type);
    static const TypeInfo* Find(std::type_index type);
    // By full name first, then by short name.
    static const TypeInfo* FindByName(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    // True when `derived` is `base` or has it among its registered bases, transitively.
    static bool IsAssignable(std::type_index derived, std::type_index base);
    static std::string NameOf(std::type_index type);
    static const TypeInfo* FindFor(const Object& object) { return Find(typeid(object)); }
};

// Registration helper: RegisterType<Derived, Base...>("Namespace.Derived").
// Returns a builder for fields, attributes and methods.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}
    template <class A>
    TypeBuilder& Attribute(A attribute) {
        _info.attributes.emplace_back(std::move(attribute));
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        _info.methods.push_back({std::move(name), [method](Object& o) { (static_cast<T&>(o).*method)(); }});
        return *this;
    }
    TypeBuilder& Fields(std::function<void(T&, FieldVisitor&)> table) {
        _info.fieldTables.push_back(
            [table = std::move(table)](Object& o, FieldVisitor& v) { table(static_cast<T&>(o), v); });
        return *this;
    }
    TypeInfo& info() { return _info; }

private:
    TypeInfo& _info;
};

template <class T, class... Bases>
TypeBuilder<T> RegisterType(std::string fullName) {
    TypeInfo& info = TypeRegistry::Add(std::move(fullName), typeid(T));
    info.bases = {std::type_index(typeid(Bases))...};
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.factory = [] { return static_cast<Object*>(detail::StepCallbacks::Declare(new T())); };
    }
    return TypeBuilder<T>(info);
}

// Demangled C++ name, for types nobody registered.
std::string DemangledName(std::type_index type);

}  // namespace platform

#pragma once
// The class attributes of systems, registered with a system's type in the type registry:
//   RegisterType<ESMover, OnEntitySystem>("Game.ESMover")
//       .Attribute(RegisterAutomatically{})
//       .Attribute(OnEntitiesWithComponents::Of<CMover, CSpeed>());
// Look-ups (ClassAttributes) see the attributes of the class itself first, then those of its
// registered bases, depth first in the order the bases were listed; a system class is registered with
// its nearest registered base (OnEntitySystem for component systems, whose generic base is not a
// registered type of its own).
#include <any>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace Tessaly::Core {

// Creates the system automatically, on the systems container's object, right after the first scene
// has loaded.
struct RegisterAutomatically {};

// Tags of the system; several allowed.
struct SystemTags {
    std::vector<std::string> Tags;
};

// Systems that must be catalogued and enabled once this one is initialised; several allowed.
struct RequireAnotherSystems {
    std::vector<std::type_index> RequiredSystems;
    template <class... S>
    static RequireAnotherSystems Of() {
        return {{std::type_index(typeid(S))...}};
    }
};

// Stored only: nothing reads it, and systems run in the engine's order.
struct SystemExecutionOrder {
    int _executionOrder = 0;
    int ExecutionOrder() const { return _executionOrder; }
};

// Entity selection: every listed component class must be enabled on the entity; several allowed.
struct OnEntitiesWithComponents {
    std::vector<std::type_index> _requiredComponents;
    const std::vector<std::type_index>& RequiredComponents() const { return _requiredComponents; }
    template <class... C>
    static OnEntitiesWithComponents Of() {
        return {{std::type_index(typeid(C))...}};
    }
};

// Entity selection: none of the listed component classes may be enabled on the entity; several allowed.
struct OnEntitiesWithoutComponents {
    std::vector<std::type_index> _excludedComponents;
    const std::vector<std::type_index>& ExcludedComponents() const { return _excludedComponents; }
    template <class... C>
    static OnEntitiesWithoutComponents Of() {
        return {{std::type_index(typeid(C))...}};
    }
};

// Every attribute of kind A of a class and its registered bases, the class's own first.
template <class A>
std::vector<const A*> ClassAttributes(std::type_index type) {
    std::vector<const A*> found;
    std::vector<std::type_index> seen;
    auto visit = [&](auto& self, std::type_index t) -> void {
        for (auto& s : seen)
            if (s == t) return;
        seen.push_back(t);
        const platform::TypeInfo* info = platform::TypeRegistry::Find(t);
        if (!info) return;
        for (auto& a : info->attributes)
            if (auto* p = std::any_cast<A>(&a)) found.push_back(p);
        for (auto& base : info->bases) self(self, base);
    };
    visit(visit, type);
    return found;
}

template <class A>
bool HasClassAttribute(std::type_index type) {
    return !ClassAttributes<A>(type).empty();
}

}  // namespace Tessaly::Core

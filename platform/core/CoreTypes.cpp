/*
 * Registers the core classes by name, each base before the types derived from it.
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterCoreTypes() {
    // The initializer of a static runs once, so later calls register nothing.
    static const bool done = [] {
        RegisterType<Object>("Platform.Object");
        RegisterType<Component, Object>("Platform.Component");
        RegisterType<Behaviour, Component>("Platform.Behaviour");
        RegisterType<Transform, Component>("Platform.Transform");
        RegisterType<SceneObject, Object>("Platform.SceneObject");
        return true;
    }();
    (void)done;
}

}  // namespace platform

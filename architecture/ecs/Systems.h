#pragma once
// Systems: the static facade of the systems container; every call forwards to its single instance.
// While the container is shutting down (the application quits) the waits complete at once and the
// switches do nothing.
#include <string>

#include "architecture/ecs/SystemsContainer.h"

namespace Tessaly::Core {

class Systems {
public:
    Systems() = delete;

    template <class T>
    static platform::Task<> SystemInitialization() {
        return SystemInitialization(typeid(T));
    }
    static platform::Task<> SystemInitialization(std::type_index systemType);
    static platform::Task<> SystemsWithTagInitialization(std::string tag);
    static platform::Task<> AllSystemsInitialization();
    static void EnableSystemsWithTag(const std::string& tag);
    static void DisableSystemsWithTag(const std::string& tag);
    static void EnableAllRegisteredSystems();
    static void DisableAllRegisteredSystems();
};

}  // namespace Tessaly::Core

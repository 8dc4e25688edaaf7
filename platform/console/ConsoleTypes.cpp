/*
 * Registers the input and render types, then hooks StartConsole to run before the first scene; the
 * function-local static makes repeated calls do nothing.
 */
#include "platform/console/ConsoleTypes.h"

#include "platform/core/Engine.h"
#include "platform/input/InputTypes.h"
#include "platform/render/RenderTypes.h"

namespace platform {

namespace console::detail {
// Defined in DebugConsole.cpp.
void StartConsole(Engine& engine);
}  // namespace console::detail

void RegisterConsoleTypes() {
    static const bool done = [] {
        RegisterInputTypes();
        RegisterRenderTypes();
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, console::detail::StartConsole);
        return true;
    }();
    (void)done;
}

}  // namespace platform

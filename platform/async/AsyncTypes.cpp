/*
 * Hooks the task and routine layer into the engine's life: wait queues and routine runner go in
 * before the first scene and come out at shutdown.
 */
#include "platform/async/AsyncTypes.h"

#include "platform/async/Task.h"
#include "platform/core/Engine.h"
#include "platform/rx/RxTypes.h"

namespace platform {
namespace detail {
void EnsureScheduler();
void DropScheduler(Engine& engine);
void EnsureRoutineRunner();
void DropRoutineRunner(Engine& engine);
}  // namespace detail

void RegisterAsyncTypes() {
    static const bool done = [] {
        RegisterRxTypes();
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) {
            detail::EnsureScheduler();
            detail::EnsureRoutineRunner();
        });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine& engine) {
            // Flows go first, because the queues dropped below still hold the awaiters inside
            // their frames.
            detail::TaskPromiseBase::DropAll();
            detail::DropRoutineRunner(engine);
            detail::DropScheduler(engine);
        });
        return true;
    }();
    (void)done;
}

}  // namespace platform

#include "platform/async/AsyncTypes.h"

#include "platform/async/Task.h"
#include "platform/core/Engine.h"
#include "platform/rx/RxTypes.h"

namespace platform {
namespace detail {
void EnsureScheduler(Engine& engine);
void DropScheduler(Engine& engine);
void EnsureRoutineRunner(Engine& engine);
void DropRoutineRunner(Engine& engine);
}  // namespace detail

void RegisterAsyncTypes() {
    static const bool done = [] {
        RegisterRxTypes();
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine& engine) {
            detail::EnsureScheduler(engine);
            detail::EnsureRoutineRunner(engine);
        });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine& engine) {
            detail::TaskPromiseBase::DropAll();
            detail::DropRoutineRunner(engine);
            detail::DropScheduler(engine);
        });
        return true;
    }();
    (void)done;
}

}  // namespace platform

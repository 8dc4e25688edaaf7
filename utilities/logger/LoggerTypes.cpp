/*
 * Makes the logger's component type known to the engine and queues its start-up for later.
 */
#include "utilities/logger/LoggerTypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "utilities/logger/VxLog.h"

void RegisterUtilitiesLoggerTypes() {
    // Later calls skip this initialiser, so the hook is not added again and Init is not queued
    // twice.
    static const bool done = [] {
        platform::RegisterCoreTypes();
        platform::RegisterType<VxLog, platform::Behaviour>("VxLog");
        platform::Engine::AddModuleHook(platform::ModuleHook::BeforeFirstScene,
                                        [](platform::Engine&) { VxLog::Init(); });
        return true;
    }();
    (void)done;
}

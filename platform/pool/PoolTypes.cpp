/*
 * Registers SpawnPool and its field table inside the initialiser of a function-local static, so
 * the work runs on the first call and later calls fall straight through.
 */
#include "platform/pool/PoolTypes.h"

#include "platform/assets/AssetsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pool/SpawnPool.h"

namespace platform {

void RegisterPoolTypes() {
    static const bool done = [] {
        RegisterAssetsTypes();
        RegisterType<SpawnPool, Behaviour>("Platform.SpawnPool").Fields([](SpawnPool& p, FieldVisitor& v) {
            v("poolName", p.poolName);
            v("templates", p.templates);
        });
        return true;
    }();
    (void)done;
}

}  // namespace platform

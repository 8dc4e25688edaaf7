/*
 * Registers the manager base, the container, the pool manager and the update types once, on the
 * first call, after the engine modules they build on.
 */
#include "architecture/ArchitectureRootTypes.h"

#include "architecture/MPool.h"
#include "architecture/ManagersContainer.h"
#include "architecture/UpdateProvider.h"
#include "platform/assets/AssetsTypes.h"
#include "platform/async/AsyncTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pool/PoolTypes.h"

using namespace platform;

void RegisterArchitectureRootTypes() {
    static const bool done = [] {
        // The engine modules go first, since the types below derive from Behaviour and MPool
        // exposes pool references.
        RegisterCoreTypes();
        RegisterAssetsTypes();
        RegisterPoolTypes();
        RegisterAsyncTypes();

        // Registered ahead of MPool, which names Manager<> as its base.
        RegisterType<Manager<>, Behaviour>("Manager");
        RegisterType<ManagersContainer, Behaviour>("ManagersContainer");
        // The only type here with a field list: its two pool references are reachable by name.
        RegisterType<MPool, Manager<>>("MPool").Fields([](MPool& m, FieldVisitor& v) {
            v("_spawnPool", m._spawnPool);
            v("_guiPool", m._guiPool);
        });
        RegisterType<UpdateProvider, Behaviour>("UpdateProvider");
        RegisterType<UpdatableComponent, Behaviour>("UpdatableComponent");
        return true;
    }();
    (void)done;
}

/*
 * Enters the module's classes in the type registry under string names, with the fields a
 * FieldVisitor can reach, and installs the hook that starts the automatic systems. The platform
 * modules register first, then the manager base, then the classes that name it as their base. The
 * whole sequence is the initialiser of one function-local static, so a later call finds it done
 * and returns.
 */
#include "architecture/ArchitectureTypes.h"

#include "architecture/MPool.h"
#include "architecture/ManagersContainer.h"
#include "architecture/UpdateProvider.h"
#include "architecture/ecs/BaseSystem.h"
#include "architecture/ecs/EntitiesContainer.h"
#include "architecture/ecs/OnEntitySystem.h"
#include "architecture/ecs/SystemsContainer.h"
#include "architecture/ecs/examples/ExampleSystems.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "platform/assets/AssetsTypes.h"
#include "platform/assets/Resources.h"
#include "platform/async/AsyncTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/haptics/HapticsTypes.h"
#include "platform/pool/PoolTypes.h"

using namespace platform;

void RegisterArchitectureTypes() {
    // The language runs this initialiser once even when threads call together; the others wait for
    // it. If a registration throws, the static stays uninitialised and the next call starts again
    // from the first line.
    static const bool done = [] {
        RegisterCoreTypes();
        RegisterAssetsTypes();
        RegisterPoolTypes();
        RegisterAudioTypes();
        RegisterHapticsTypes();
        RegisterAsyncTypes();

        // Concrete managers name Manager<> as their base here, although in C++ they derive from
        // Manager<T>; that intermediate class gets no entry of its own.
        RegisterType<Manager<>, Behaviour>("Manager");
        RegisterType<ManagersContainer, Behaviour>("ManagersContainer");
        // The quoted field name is separate from the C++ member, so renaming the member alone
        // leaves the name the visitor sees unchanged.
        RegisterType<MPool, Manager<>>("MPool").Fields([](MPool& m, FieldVisitor& v) {
            v("_spawnPool", m._spawnPool);
            v("_guiPool", m._guiPool);
        });
        RegisterType<UpdateProvider, Behaviour>("UpdateProvider");
        RegisterType<UpdatableComponent, Behaviour>("UpdatableComponent");

        {
            using namespace Tessaly::Core;
            // Comes before OnEntitySystem, which names it as its base.
            RegisterType<BaseSystem, Behaviour>("Tessaly.Core.BaseSystem");
            RegisterType<OnEntitySystem, BaseSystem>("Tessaly.Core.OnEntitySystem");
            RegisterType<SystemsContainer, Behaviour>("Tessaly.Core.SystemsContainer");
            RegisterType<EntityComponent<>, Behaviour>("Tessaly.Core.EntityComponent");
            RegisterType<Entity, Behaviour>("Tessaly.Core.Entity");
            RegisterType<EntitiesContainer, Behaviour>("Tessaly.Core.EntitiesContainer");
        }
        Tessaly::Examples::RegisterExampleTypes();

        RegisterType<SoundsConfig, Object>("SoundsConfig").Fields([](SoundsConfig& c, FieldVisitor& v) {
            v("music", c.music);
            v("sounds", c.sounds);
        });
        RegisterType<MSound, Manager<>>("MSound").Fields([](MSound& m, FieldVisitor& v) {
            v("_soundsConfig", m._soundsConfig);
            v("_musicSource", m._musicSource);
            v("_soundSource", m._soundSource);
        });
        RegisterType<VibrationsConfig, Object>("VibrationsConfig").Fields([](VibrationsConfig& c, FieldVisitor& v) {
            v("vibrations", c.vibrations);
        });
        RegisterType<MVibrations, Manager<>>("MVibrations").Fields([](MVibrations& m, FieldVisitor& v) {
            v("_vibrationsConfig", m._vibrationsConfig);
            v("_enableLog", m._enableLog);
        });

        // Only stores the callback. It captures nothing, so it can run long after this function
        // has returned, and being inside the static initialiser it is added once however often
        // registration is requested.
        Engine::AddModuleHook(ModuleHook::AfterFirstSceneLoaded,
                              [](Engine&) { Tessaly::Core::BaseSystem::RegisterAutomatically(); });
        return true;
    }();
    (void)done;
}

/*
 * Runs the life of a system from the engine's callbacks, with start-up as a detached coroutine.
 * EnableStep starts EnableFlow, which awaits Initialization and then checks the required systems;
 * the per-frame callbacks pass through only once _initialized is true. The cancellation source
 * links the two ends: DisableStep cancels it, and the pending flow notices when OnSystemEnable
 * returns.
 */
#include "architecture/ecs/BaseSystem.h"

#include <algorithm>

#include "architecture/ecs/SystemAttributes.h"
#include "architecture/ecs/SystemsContainer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace Tessaly::Core {

namespace {

SystemsContainer* LiveContainer() {
    return SystemsContainer::IsShuttingDown() ? nullptr : SystemsContainer::Instance();
}

}  // namespace

void BaseSystem::RegisterAutomatically() {
    const std::vector<const TypeInfo*> types = TypeRegistry::All();
    for (const TypeInfo* info : types) {
        // A type without a factory cannot be created from its type information, and the base
        // itself is no concrete system.
        if (!info->factory || info->type == typeid(BaseSystem)) continue;
        if (!TypeRegistry::IsAssignable(info->type, typeid(BaseSystem))) continue;
        if (!HasClassAttribute<Tessaly::Core::RegisterAutomatically>(info->type)) continue;
        SystemsContainer* container = LiveContainer();
        if (!container) return;
        if (container->CheckIfSystemCataloged(info->type)) {
            Log::Info("System " + info->fullName + " is already registered.");
            continue;
        }
        container->sceneObject()->AddComponent(*info);
    }
}

Task<> BaseSystem::OnSystemEnable() {
    co_return;
}

void BaseSystem::OnCreate() {
    CreationStep();
}

void BaseSystem::CreationStep() {
    SetInitialized(false);
    // Tags from several attributes are merged without duplicates: a, b followed by b, c leaves a,
    // b, c.
    for (const SystemTags* attribute : ClassAttributes<SystemTags>(typeid(*this)))
        for (const std::string& tag : attribute->Tags)
            if (std::find(_tags.begin(), _tags.end(), tag) == _tags.end()) _tags.push_back(tag);
    if (SystemsContainer* container = LiveContainer()) container->AddSystemToCatalog(this, typeid(*this));
}

void BaseSystem::OnEnable() {
    EnableStep();
}

void BaseSystem::EnableStep() {
    // DisableStep cancelled and disposed the previous source, so each enable needs a fresh one; a
    // token already cancelled would end the new initialisation before it could succeed.
    _initializationCT = CancellationTokenSource();
    EnableFlow(_initializationCT.Token()).Forget(ReportCancellation::Yes);
}

Task<> BaseSystem::EnableFlow(CancellationToken token) {
    co_await Initialization(token);
    // Reached only when Initialization returns normally; an error or a cancellation leaves the
    // coroutine before the check.
    CheckRequiredSystems();
}

Task<> BaseSystem::Initialization(CancellationToken token) {
    SetInitialized(false);
    co_await OnSystemEnable();
    // OnSystemEnable receives no token and may finish after a disable. This test then throws, so
    // the system is not marked ready. After a quick disable and enable, the older flow still holds
    // its own cancelled token, and only the newer one can set the flag.
    token.ThrowIfCancellationRequested();
    SetInitialized(true);
}

void BaseSystem::CheckRequiredSystems() {
    std::vector<std::type_index> required;
    for (const RequireAnotherSystems* attribute : ClassAttributes<RequireAnotherSystems>(typeid(*this)))
        for (std::type_index type : attribute->RequiredSystems)
            if (std::find(required.begin(), required.end(), type) == required.end()) required.push_back(type);
    if (required.empty()) return;
    SystemsContainer* container = LiveContainer();
    for (std::type_index type : required)
        if (!container || !container->CheckIfSystemEnabled(type))
            Log::Error("Missing required system! EntitySystem = " + TypeRegistry::NameOf(typeid(*this)) +
                       "; requiredSystem = " + TypeRegistry::NameOf(type));
}

void BaseSystem::OnDisable() {
    DisableStep();
}

void BaseSystem::DisableStep() {
    _initializationCT.Cancel();
    _initializationCT.Dispose();
    LifetimeDisposables.Clear();
    OnSystemDisable();
}

void BaseSystem::OnDestroy() {
    LifetimeDisposables.Dispose();
    if (SystemsContainer* container = LiveContainer()) container->RemoveSystemFromCatalog(typeid(*this), this);
}

void BaseSystem::OnUpdate() {
    // Updates may arrive while OnSystemEnable is still being awaited; they are dropped, not
    // queued.
    if (_initialized.Value()) OnSystemUpdate();
}

void BaseSystem::OnAfterUpdate() {
    if (_initialized.Value()) OnSystemAfterUpdate();
}

void BaseSystem::OnPhysicsStep() {
    if (_initialized.Value()) OnSystemPhysicsStep();
}

}  // namespace Tessaly::Core

/*
 * Keeps the catalogue of systems and answers look-ups, tag switches and initialisation waits from
 * it. Switches and waits for several systems work on a snapshot copied from the catalogue, so
 * systems may join or leave while a loop runs or a coroutine is suspended. The tag travels as a
 * pointer, and null selects the whole catalogue. The static facade at the end reaches the instance
 * through one helper that returns null during shutdown.
 */
#include "architecture/ecs/SystemsContainer.h"

#include <algorithm>

#include "architecture/ecs/Systems.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/ArgumentMissingError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace Tessaly::Core {

namespace {

// A one-tick timer: resumes on a later frame, never within the current one.
auto OneTick() {
    return Delay(TimeSpan::FromTicks(1));
}

void ReportNotCataloged(std::type_index systemType) {
    Log::Error("System " + TypeRegistry::NameOf(systemType) + " is not cataloged.");
}

}  // namespace

// Throws for a null or destroyed system before the duplicate test. A duplicate is only logged and
// the first holder stays, so a caller must look the class up to learn which instance holds the
// entry.
void SystemsContainer::AddSystemToCatalog(BaseSystem* system, std::type_index systemType) {
    if (!system || !system->IsAlive()) throw ArgumentMissingError("system");
    if (CheckIfSystemCataloged(systemType)) {
        Log::Error("[SystemsContainer]: Couldn't add system to catalog " + TypeRegistry::NameOf(systemType) + " -> " +
                   system->objectName() + "! " + "Another instance of this system is already added.");
        return;
    }
    _systemsCatalog.push_back({systemType, Ref<BaseSystem>(system)});
}

void SystemsContainer::RemoveSystemFromCatalog(std::type_index systemType, const BaseSystem* system) {
    // Matching the instance too protects the holder: if A is catalogued and B of the same class
    // was refused, removal with B matches nothing and A stays. Erasing nothing is not an error.
    std::erase_if(_systemsCatalog,
                  [&](const Entry& e) { return e.type == systemType && (!system || e.system.get() == system); });
}

bool SystemsContainer::CheckIfSystemCataloged(std::type_index systemType) const {
    return static_cast<bool>(CatalogedSystem(systemType));
}

bool SystemsContainer::CheckIfSystemEnabled(std::type_index systemType) const {
    Ref<BaseSystem> system = CatalogedSystem(systemType);
    return system && system->enabled();
}

// The first match is the only one, because adding refuses a second entry of the same class. An
// absent class gives an empty Ref, which callers must test before use.
Ref<BaseSystem> SystemsContainer::CatalogedSystem(std::type_index systemType) const {
    for (auto& e : _systemsCatalog)
        if (e.type == systemType) return e.system;
    return {};
}

std::vector<Ref<BaseSystem>> SystemsContainer::CatalogedSystems() const {
    return Snapshot(nullptr);
}

std::vector<Ref<BaseSystem>> SystemsContainer::Snapshot(const std::string* tag) const {
    std::vector<Ref<BaseSystem>> systems;
    for (auto& e : _systemsCatalog) {
        if (tag) {
            const auto& tags = e.system->Tags();
            if (std::find(tags.begin(), tags.end(), *tag) == tags.end()) continue;
        }
        systems.push_back(e.system);
    }
    return systems;
}

void SystemsContainer::SetEnabled(const std::string* tag, bool enabled) {
    // Loops over the copy, since enabling or disabling a system can run code that changes the
    // catalogue, and that would invalidate iterators into it.
    for (auto& system : Snapshot(tag))
        if (system) system->SetEnabled(enabled);
}

void SystemsContainer::EnableSystemsWithTag(const std::string& tag) {
    SetEnabled(&tag, true);
}

void SystemsContainer::DisableSystemsWithTag(const std::string& tag) {
    SetEnabled(&tag, false);
}

void SystemsContainer::EnableAllRegisteredSystems() {
    SetEnabled(nullptr, true);
}

void SystemsContainer::DisableAllRegisteredSystems() {
    SetEnabled(nullptr, false);
}

// Takes the list by value so that the coroutine frame owns it across suspensions. Systems are
// awaited one after another, false values are skipped, and an empty list completes at once.
// Systems catalogued after the snapshot are not awaited.
Task<> SystemsContainer::AwaitInitialized(std::vector<Ref<BaseSystem>> systems) {
    for (auto& system : systems) co_await FirstValue(system->Initialized().Where([](bool value) { return value; }));
}

Task<> SystemsContainer::AllSystemsInitializationAwaiter() {
    if (_systemsCatalog.empty()) co_await OneTick();
    co_await AwaitInitialized(Snapshot(nullptr));
}

Task<> SystemsContainer::SystemsWithTagInitializationAwaiter(std::string tag) {
    // The first snapshot only tests for emptiness; the second is taken after the possible tick and
    // picks up systems catalogued meanwhile. If there are still none, the wait completes without
    // an error line.
    if (Snapshot(&tag).empty()) co_await OneTick();
    co_await AwaitInitialized(Snapshot(&tag));
}

Task<> SystemsContainer::SystemInitializationAwaiter(std::type_index systemType) {
    if (!CheckIfSystemCataloged(systemType)) co_await OneTick();
    // Looks the class up again because the catalogue can change during the tick. A class still
    // absent is logged and the wait completes normally, so completion alone does not prove that
    // the system is initialised.
    if (Ref<BaseSystem> system = CatalogedSystem(systemType)) {
        std::vector<Ref<BaseSystem>> one;
        one.push_back(system);
        co_await AwaitInitialized(std::move(one));
    } else {
        ReportNotCataloged(systemType);
    }
}

namespace {

// Tests for shutdown first, because Instance() creates the container on first use and must not do
// so while the application quits.
SystemsContainer* Container() {
    return SystemsContainer::IsShuttingDown() ? nullptr : SystemsContainer::Instance();
}

}  // namespace

Task<> Systems::SystemInitialization(std::type_index systemType) {
    if (SystemsContainer* container = Container()) co_await container->SystemInitializationAwaiter(systemType);
}

Task<> Systems::SystemsWithTagInitialization(std::string tag) {
    if (SystemsContainer* container = Container()) co_await container->SystemsWithTagInitializationAwaiter(tag);
}

Task<> Systems::AllSystemsInitialization() {
    if (SystemsContainer* container = Container()) co_await container->AllSystemsInitializationAwaiter();
}

void Systems::EnableSystemsWithTag(const std::string& tag) {
    if (SystemsContainer* container = Container()) container->EnableSystemsWithTag(tag);
}

void Systems::DisableSystemsWithTag(const std::string& tag) {
    if (SystemsContainer* container = Container()) container->DisableSystemsWithTag(tag);
}

void Systems::EnableAllRegisteredSystems() {
    if (SystemsContainer* container = Container()) container->EnableAllRegisteredSystems();
}

void Systems::DisableAllRegisteredSystems() {
    if (SystemsContainer* container = Container()) container->DisableAllRegisteredSystems();
}

}  // namespace Tessaly::Core

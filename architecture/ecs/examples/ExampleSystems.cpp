/*
 * Example systems that subscribe to a stream when an entity or component joins and tie the
 * subscription to a lifetime, so that the work stops by itself. Rotation keeps its state in the
 * component: each physics step advances the angle, and the position is derived from it. The two
 * entity examples react to the same command in opposite directions, and the component example runs
 * a timer.
 */
#include "architecture/ecs/examples/ExampleSystems.h"

#include <cmath>

#include "architecture/ecs/IEnumerableExtension.h"
#include "architecture/ecs/SystemsEntityDisposableExtension.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/rx/FrameStreams.h"

using namespace platform;
using Tessaly::Core::Entity;
using Tessaly::Core::SystemsEntityDisposableExtension;

namespace Tessaly::Examples {

namespace {

// Turns the thing each physics step, for as long as the subscription lives.
rx::Subscription StartRotating(CRotatingThing& thing) {
    // Each registration restarts at angle 0 and places the thing at once, without waiting for the
    // first physics step. With centre (2, 3) and Radius 1 it starts at (3, 3, 0).
    thing.CurrentAngle = 0;
    thing.Place();
    // The handler runs after this function has returned, so it captures its own copy of the Ref.
    Ref<CRotatingThing> keep(&thing);
    return rx::EveryPhysicsStep().Subscribe([keep](int64_t) {
        // With RotationSpeed 2 and a step of 0.02 s the angle grows by 0.04 radians. It needs no
        // wrapping to stay on the circle, as sine and cosine are periodic.
        keep->CurrentAngle += keep->RotationSpeed * Time::deltaTime();
        keep->Place();
    });
}

}  // namespace

// The centre must be read before the first Place(), which overwrites the position; read later, it
// would be a point on the circle.
void CRotatingThing::OnComponentCreation() {
    Vector3 position = transform().position();
    CenterPosition = {position.x, position.y};
}

void CRotatingThing::Place() {
    // Computed from the centre and not from the current position, so a changed Radius or
    // CenterPosition takes effect at the next call.
    transform().SetPosition(
        {CenterPosition.x + Radius * std::cos(CurrentAngle), CenterPosition.y + Radius * std::sin(CurrentAngle), 0.0f});
}

void ESRotatingThing::OnEntityRegistered(Entity& entity) {
    CRotatingThing* thing = entity.EComponent<CRotatingThing>();
    if (!thing) return;
    SystemsEntityDisposableExtension::AddToEntityDisposable(StartRotating(*thing), this, &entity);
}

void ESRotatingThing::OnSystemUpdate() {
    Tessaly::Core::IEnumerableExtension::ForEach(AffectedEntities(), [](Entity&) {});
}

// The component arrives directly, but the subscription is tied to its entity, so the entity is
// fetched from it; a null one would raise ArgumentMissingError.
void CSRotatingThing::OnComponentRegistered(CRotatingThing& component) {
    SystemsEntityDisposableExtension::AddToEntityDisposable(StartRotating(component), this, component.Entity());
}

Task<> ESExampleOnEntitySystem1::OnSystemEnable() {
    // Awaits the base step first, so the line below is logged only once that has completed.
    co_await OnEntitySystem::OnSystemEnable();
    Log::Info("[ESExampleOnEntitySystem1]: system initialization finished");
}

void ESExampleOnEntitySystem1::OnEntityRegistered(Entity& entity) {
    Log::Info("[ESExampleOnEntitySystem1]: " + entity.objectName() + " was registered");
    auto* command = entity.EComponent<CExampleComponent1>();
    // The counter is held as a Ref because the handler uses it later, while the command pointer is
    // needed only during this call.
    Ref<CExampleComponent2> counter(entity.EComponent<CExampleComponent2>());
    if (!command || !counter) return;
    SystemsEntityDisposableExtension::AddToEntityDisposable(
        command->ExampleRC.Subscribe([counter] { counter->ExampleIntProperty += 1; }), this, &entity);
}

void ESExampleOnEntitySystem1::OnEntityUnregistered(Entity& entity) {
    Log::Info("[ESExampleOnEntitySystem1]: " + entity.objectName() + " was unregistered");
}

Task<> ESExampleOnEntitySystem2::OnSystemEnable() {
    Log::Info("[ESExampleOnEntitySystem2]: system initialization started");
    co_await TimeSpan::FromSeconds(2);
    Log::Info("[ESExampleOnEntitySystem2]: system initialization finished");
}

void ESExampleOnEntitySystem2::OnEntityRegistered(Entity& entity) {
    Log::Info("[ESExampleOnEntitySystem2]: " + entity.objectName() + " was registered");
    auto* command = entity.EComponent<CExampleComponent1>();
    Ref<CExampleComponent2> counter(entity.EComponent<CExampleComponent2>());
    if (!command || !counter) return;
    // System 1 requires CExampleComponent3 and this system excludes it, so their selections never
    // overlap: one command moves the property by +1 or by -1, depending on which system serves the
    // entity.
    SystemsEntityDisposableExtension::AddToEntityDisposable(
        command->ExampleRC.Subscribe([counter] { counter->ExampleIntProperty -= 1; }), this, &entity);
}

void ESExampleOnEntitySystem2::OnEntityUnregistered(Entity& entity) {
    Log::Info("[ESExampleOnEntitySystem2]: " + entity.objectName() + " was unregistered");
}

void CSExampleOnComponentSystem::OnComponentRegistered(CExampleComponent1& component) {
    Ref<CExampleComponent1> keep(&component);
    rx::Subscription timer = rx::Timer(5.0).Subscribe([keep](int64_t) {
        Log::Info("[CSExampleOnComponentSystem]: " + keep->objectName() + " was registered 5 second ago");
    });
    // Added to both lifetimes, so whichever ends first cancels the timer: a component that joins
    // at 10 s and is disabled at 12 s logs nothing at 15 s.
    timer.AddTo(component.LifetimeDisposables);
    timer.AddTo(LifetimeDisposables);
}

void CSExampleOnComponentSystem::OnSystemUpdate() {
    for (CExampleComponent1& component : AffectedComponents())
        if (LogUpdateMessages) Log::Info("[CSExampleOnComponentSystem]: " + component.objectName() + " update");
}

}  // namespace Tessaly::Examples

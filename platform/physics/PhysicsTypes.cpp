/*
 * Enters the physics components in the type registry, each with its base type and, for the
 * concrete ones, a field table that forwards to the component's own VisitFields. Names for the
 * Rigidbody constraint flags and a Shutdown hook that resets the physics settings are registered
 * in the same pass, which runs once per process.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace detail {
void ResetPhysicsSettings();
}

void RegisterPhysicsTypes() {
    // The initialiser of a function-local static runs on the first call only, so later calls fall
    // straight through and neither the types nor the hook are registered twice.
    static const bool done = [] {
        RegisterCoreTypes();
        // Registered ahead of the five collider types that name it as their base. It has no field
        // table of its own; MeshCollider, for one, visits the shared fields by calling
        // Collider::VisitFields first.
        RegisterType<Collider, Behaviour>("Platform.Collider");
        RegisterType<BoxCollider, Collider>("Platform.BoxCollider").Fields([](BoxCollider& c, FieldVisitor& v) {
            c.VisitFields(v);
        });
        RegisterType<SphereCollider, Collider>("Platform.SphereCollider")
            .Fields([](SphereCollider& c, FieldVisitor& v) { c.VisitFields(v); });
        RegisterType<CapsuleCollider, Collider>("Platform.CapsuleCollider")
            .Fields([](CapsuleCollider& c, FieldVisitor& v) { c.VisitFields(v); });
        RegisterType<MeshCollider, Collider>("Platform.MeshCollider").Fields([](MeshCollider& c, FieldVisitor& v) {
            c.VisitFields(v);
        });
        RegisterType<CharacterController, Collider>("Platform.CharacterController")
            .Fields([](CharacterController& c, FieldVisitor& v) { c.VisitFields(v); });
        RegisterType<Rigidbody, Behaviour>("Platform.Rigidbody").Fields([](Rigidbody& r, FieldVisitor& v) {
            r.VisitFields(v);
        });
        RegisterEnum<RigidbodyConstraints>("Platform.RigidbodyConstraints",
                                           {{RigidbodyConstraints::None, "None"},
                                            {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                                            {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                                            {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                                            {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                                            {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                                            {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                                            {RigidbodyConstraints::FreezePosition, "FreezePosition"},
                                            {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                                            {RigidbodyConstraints::FreezeAll, "FreezeAll"}});
        // The hook captures nothing, so one registration serves each engine that shuts down.
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { detail::ResetPhysicsSettings(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform

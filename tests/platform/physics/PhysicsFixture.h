/*
 * Gives each test its own engine through `host` and resets the static layer table around it, so a
 * layer rule changed in one test cannot reach the next. Box and Sphere build on Object, which
 * places the object and sets its layer before the collider is added.
 */
#pragma once
// Shared set-up of the physics tests: an engine with the physics types registered, the default
// layer table, and helpers that place colliders in one line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

struct PhysicsFixture : ::testing::Test {
    // `host` is a member, so it is already constructed when this body registers the types.
    PhysicsFixture() {
        RegisterPhysicsTypes();
        LayerMask::ResetToDefaults();
    }
    ~PhysicsFixture() override { LayerMask::ResetToDefaults(); }

    static Ref<SceneObject> Object(const std::string& name, Vector3 position, int layer = 0) {
        auto o = SceneObject::Create(name);
        o->transform().SetPosition(position);
        o->SetLayer(layer);
        return o;
    }
    // Returns a bare pointer; tests that want the object gone pass its sceneObject() to
    // Object::DestroyImmediate. A negative size throws from SetSize.
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0,
                            bool trigger = false) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* Sphere(const std::string& name, Vector3 position, float radius, int layer = 0,
                                  bool trigger = false) {
        auto* sphere = Object(name, position, layer)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // One physics step per frame.
    void PhysicsSteps(int steps) { host.StepFrames(steps, 0.02); }

    TestHost host;
};

}  // namespace platform::testing

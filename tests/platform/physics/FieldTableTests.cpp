/*
 * Checks that component fields travel by name between live objects and JSON in both directions.
 * Read and Written look the type up in TypeRegistry and run the same VisitFields on it, once with
 * a reader and once with a writer, so one field table serves loading and saving. The tests pin the
 * exact text written, follow loaded values into raycasts and getters, and load unusable values,
 * which must end in one logged error each instead of an exception.
 */
#include <gtest/gtest.h>

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct FieldTables : PhysicsFixture {
    // Loads the JSON into the object, then requires that the table asked for every key. A misspelt
    // key in a test would otherwise leave the field at its default unnoticed. The assertion ends
    // this helper, not the calling test, so the caller runs on after a failure.
    static void Read(platform::Object& object, const char* json) {
        FieldContext context;
        const JsonValue in = JsonValue::parse(json);
        FieldVisitor reader = FieldVisitor::Reader(in, context);
        TypeRegistry::FindFor(object)->VisitFields(object, reader);
        ASSERT_EQ(reader.UnconsumedKey(), nullptr) << *reader.UnconsumedKey();
    }
    static std::string Written(platform::Object& object) {
        FieldContext context;
        JsonValue out = JsonValue::object();
        FieldVisitor writer = FieldVisitor::Writer(out, context);
        TypeRegistry::FindFor(object)->VisitFields(object, writer);
        return out.dump();
    }
};

// The comparison is on the dumped text, so key order, number format and defaults all count:
// changing a default such as the radius 0.5 breaks it, and so does reordering the table. Enum
// values such as the constraints are stored by name.
TEST_F(FieldTables, EveryComponentWritesItsFieldsByName) {
    auto o = Object("o", {0, 0, 0});
    o->SetActive(false);
    struct Case {
        platform::Object* component;
        const char* expected;
    };
    const Case cases[] = {
        {o->AddComponent<BoxCollider>(), R"({"isTrigger":false,"center":[0.0,0.0,0.0],"size":[1.0,1.0,1.0]})"},
        {o->AddComponent<SphereCollider>(), R"({"isTrigger":false,"center":[0.0,0.0,0.0],"radius":0.5})"},
        {o->AddComponent<CapsuleCollider>(),
         R"({"isTrigger":false,"center":[0.0,0.0,0.0],"radius":0.5,"height":2.0,"direction":1})"},
        {o->AddComponent<MeshCollider>(), R"({"isTrigger":false,"vertices":[],"indices":[],"convex":false})"},
        {o->AddComponent<CharacterController>(),
         R"({"isTrigger":false,"radius":0.5,"height":2.0,"center":[0.0,0.0,0.0],"stepOffset":0.3,)"
         R"("skinWidth":0.08,"slopeLimit":45.0})"},
        {o->AddComponent<Rigidbody>(),
         R"({"mass":1.0,"drag":0.0,"angularDrag":0.05,"useGravity":true,"isKinematic":false,)"
         R"("constraints":"None"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(*c.component), c.expected);
}

TEST_F(FieldTables, LoadedValuesReachTheWorld) {
    auto* box = Box("crate", {0, 0, 10}, {1, 1, 1});
    // Both values shift the front face: the centre moves to z = 10 - 1 = 9 and the half size
    // becomes 1, which gives the distance 8 below. With neither applied the face would lie at 9.5.
    // The trigger flag shows in the first ray, which ignores triggers and misses.
    Read(*box, R"({"isTrigger": true, "center": [0, 0, -1], "size": [2, 2, 2]})");
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    auto* body = box->sceneObject()->AddComponent<Rigidbody>();
    Read(*body, R"({"isKinematic": true, "constraints": "FreezeAll"})");
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
}

// Loading accepts what a setter would refuse by throwing; the complaint goes to the log. By the
// expected texts, a bad collider shape is left out of physics, while a mover or body falls back to
// a usable value.
TEST_F(FieldTables, UnusableStoredValuesAreReportedWithoutHarm) {
    struct Case {
        const char* name;
        std::function<platform::Object*(const Ref<SceneObject>&)> add;
        const char* json;
        const char* error;
    };
    // The lambdas are generic, so the type of `o` is dependent and `template` is needed before
    // AddComponent<...>.
    const Case cases[] = {
        {"a negative box", [](auto& o) { return o->template AddComponent<BoxCollider>(); }, R"({"size": [-1, 1, 1]})",
         "BoxCollider on 'o' has an unusable size (-1.00, 1.00, 1.00); it takes no part in physics until that is "
         "fixed."},
        {"a capsule axis", [](auto& o) { return o->template AddComponent<CapsuleCollider>(); }, R"({"direction": 3})",
         "CapsuleCollider on 'o' has an unusable direction 3; it takes no part in physics until that is fixed."},
        {"a mesh index", [](auto& o) { return o->template AddComponent<MeshCollider>(); },
         R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 7]})",
         "MeshCollider on 'o' has an unusable mesh (index 7 names no vertex of 3); it takes no part in physics "
         "until that is fixed."},
        {"a mover's skin", [](auto& o) { return o->template AddComponent<CharacterController>(); },
         R"({"skinWidth": -1})", "CharacterController on 'o' has an unusable skinWidth -1.000000; it uses 0.080000."},
        {"a trigger mover", [](auto& o) { return o->template AddComponent<CharacterController>(); },
         R"({"isTrigger": true})", "CharacterController on 'o' cannot be a trigger; it stays solid."},
        {"a massless body", [](auto& o) { return o->template AddComponent<Rigidbody>(); }, R"({"mass": 0})",
         "Rigidbody on 'o' has an unusable mass 0.000000; it uses 1.000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors of the previous case must not count towards this one.
        host.log().Clear();
        auto o = Object("o", {0, 0, 5});
        platform::Object* component = c.add(o);
        Read(*component, c.json);
        RaycastHit hit;
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit);  // builds the shapes
        host.StepFrames(2, 0.02);
        // Equality with a one-element list also proves that the error is not repeated by the query
        // and the two steps that follow the load.
        EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{c.error});
        // Frees the spot at z = 5, so the next case meets its own component alone.
        Object::DestroyImmediate(o.get());
    }
}

}  // namespace

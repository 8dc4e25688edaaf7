/*
 * Checks how MPool spawns from and despawns to its main SpawnPool, where it places the instances,
 * and how it reports bad input through log lines and null results. The fixture prepares a
 * template, two active pools and a manager on an inactive object. Start assigns the pools and then
 * activates that object, in this order because the manager checks its pools while it initialises.
 * Tests about missing pools do without Start and activate a manager themselves.
 */
#include "architecture/MPool.h"

#include "architecture/Managers.h"
#include "tests/architecture/ArchitectureFixture.h"
#include "tests/support/MathPrinters.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// Positions pass through the parent's rotation and pick up rounding errors, so each component is
// compared with a tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
// A quaternion and its negative describe the same rotation. Their dot product is then -1, so its
// absolute value is compared with 1.
void ExpectNear(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, 1e-4f);
}

// The base class has registered the types and built the host before these initialisers run, so
// they can create scene objects. They run in the order of declaration, so managerObject must stay
// above pool, which is added to it.
struct MPoolTest : ArchitectureTest {
    Ref<SceneObject> crate = MakeTemplate();
    SpawnPool* main = AddPool("Main");
    SpawnPool* gui = AddPool("GuiPool");
    Ref<SceneObject> managerObject = Inactive("Pool");
    MPool* pool = managerObject->AddComponent<MPool>();

    static Ref<SceneObject> MakeTemplate() {
        auto object = SceneObject::Create("Crate");
        object->SetActive(false);
        return object;
    }
    static SpawnPool* AddPool(const std::string& name) {
        auto object = Inactive(name);
        SpawnPool* spawnPool = object->AddComponent<SpawnPool>();
        // The name is set while the object is still inactive, so it is in place when the pool is
        // enabled.
        spawnPool->poolName = name;
        object->SetActive(true);
        return spawnPool;
    }
    void Start() {
        // Both pools must be assigned before the activation below, or the initialisation reports
        // them as missing.
        pool->_spawnPool = main;
        pool->_guiPool = gui;
        managerObject->SetActive(true);
    }
};

TEST_F(MPoolTest, EachMissingPoolIsReportedAndWithdrawsTheRegistration) {
    struct Case {
        bool spawnPool, guiPool;
        Lines lines;
    };
    // Each missing pool gives the same two lines, whichever pool it is. With both missing the pair
    // appears twice, so the first failure does not stop the second check.
    const Case cases[] = {
        {true, false, {"Error: SpawnPool not stated!", "Error: Initialization failed!"}},
        {false,
         false,
         {"Error: SpawnPool not stated!", "Error: Initialization failed!", "Error: SpawnPool not stated!",
          "Error: Initialization failed!"}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        auto holder = Inactive("Holder");
        MPool* manager = holder->AddComponent<MPool>();
        if (c.spawnPool) manager->_spawnPool = main;
        if (c.guiPool) manager->_guiPool = gui;
        holder->SetActive(true);
        EXPECT_EQ(TakeLog(), c.lines);
        // A case that expects no lines is also the one that expects a registered manager. The
        // fixture's own pool stays inactive throughout, so it cannot be the one resolved.
        EXPECT_EQ(static_cast<bool>(Managers::Resolve<MPool>()), c.lines.empty());
        // The manager has to go at once, since one left behind would make the next case's manager
        // a duplicate with error lines of its own.
        Object::DestroyImmediate(holder.get());
    }
}

TEST_F(MPoolTest, ThePlacementsOfTheSpawnForms) {
    Start();
    EXPECT_EQ(pool->SpawnPool(), main);
    EXPECT_EQ(pool->GUIPool(), gui);
    auto parent = SceneObject::Create("Parent");
    // The parent is moved and turned so that world and local placement give different numbers;
    // with a parent at the origin a mix-up would go unnoticed.
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    const Quaternion turn = Quaternion::Euler({0, 45, 0});

    Transform* byDefault = pool->Spawn(crate);
    ASSERT_TRUE(byDefault);
    // The template itself is inactive, so the spawn must have activated the instance.
    EXPECT_TRUE(byDefault->ownerOrNull()->activeSelf());
    ExpectNear(byDefault->position(), {0, 0, 0});

    Transform* atWorld = pool->Spawn(crate->transform(), {1, 2, 3}, turn);
    ExpectNear(atWorld->position(), {1, 2, 3});
    ExpectNear(atWorld->rotation(), turn);

    Transform* atWorldUnder = pool->Spawn(crate, {1, 2, 3}, turn, &parent->transform());
    EXPECT_EQ(atWorldUnder->parent(), &parent->transform());
    // The world position holds although the parent stands at x = 10, so this form does not take
    // its arguments as local values.
    ExpectNear(atWorldUnder->position(), {1, 2, 3});

    Transform* under = pool->Spawn(crate, &parent->transform());
    EXPECT_EQ(under->parent(), &parent->transform());
    ExpectNear(under->localPosition(), {0, 0, 0});

    // The local values are the arguments, whatever the parent's own placement.
    for (Transform* local : {pool->Spawn(crate, &parent->transform(), {0, 1, 2}, turn),
                             pool->Spawn(crate->transform(), &parent->transform(), {0, 1, 2}, turn)}) {
        ASSERT_TRUE(local);
        EXPECT_EQ(local->parent(), &parent->transform());
        ExpectNear(local->localPosition(), {0, 1, 2});
        ExpectNear(local->localRotation(), turn);
    }
    // Four single spawns and the two in the loop make six.
    EXPECT_EQ(main->spawnedCount(), 6u);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MPoolTest, ADespawnedInstanceGoesBackUnderTheMainPool) {
    Start();
    auto parent = SceneObject::Create("Parent");
    Transform* first = pool->Spawn(crate, &parent->transform());
    Transform* second = pool->Spawn(crate, {4, 0, 0}, Quaternion::identity());
    pool->Despawn(first->ownerOrNull());
    pool->Despawn(second);  // the component form
    for (Transform* t : {first, second}) {
        // The pool takes back both the instance that hung under a foreign parent and the one
        // spawned without a parent.
        EXPECT_EQ(t->parent(), &main->transform());
        EXPECT_FALSE(t->ownerOrNull()->activeSelf());
    }
    // The move back under the pool leaves the world position as it was.
    ExpectNear(second->position(), {4, 0, 0});
    EXPECT_EQ(main->spawnedCount(), 0u);

    pool->Spawn(crate);
    pool->Spawn(crate);
    pool->DespawnAllSpawnPool();
    EXPECT_EQ(main->spawnedCount(), 0u);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MPoolTest, SpawningAndDespawningCheckWhatTheyAreGiven) {
    managerObject->SetActive(true);  // without pools
    // Drops the lines from the failed initialisation, so that the next check sees just those of
    // the three calls.
    TakeLog();
    auto stray = SceneObject::Create("Stray");
    EXPECT_EQ(pool->Spawn(crate), nullptr);
    pool->Despawn(stray.get());
    pool->DespawnAllSpawnPool();
    EXPECT_EQ(TakeLog(),
              (Lines{"Error: SpawnPool not stated!", "Error: SpawnPool not stated!", "Error: SpawnPool not stated!"}));

    // Assigning the pool now is enough to get past the first check without a new initialisation,
    // so the field is read at the time of the call.
    pool->_spawnPool = main;
    EXPECT_EQ(pool->Spawn(Ref<SceneObject>()), nullptr);
    // The casts choose the overload; a bare nullptr would fit both pointer forms and not compile.
    pool->Despawn(static_cast<SceneObject*>(nullptr));
    pool->Despawn(static_cast<Component*>(nullptr));
    EXPECT_EQ(TakeLog(),
              (Lines{"Error: Couldn't spawn: the template is missing", "Error: Couldn't despawn: the object is missing",
                     "Error: Couldn't despawn: the object is missing"}));
}

}  // namespace
}  // namespace architecturetests

/*
 * Tests an object pool inside a running engine host: how copies are made, placed, enabled,
 * returned and used again. The fixture registers the types, writes two prefab files to a temporary
 * folder, starts the host on it and builds a pool named Main that knows Spark; each of these steps
 * relies on the ones before. Spawn hands out copies and Despawn takes them back inactive. Pooled
 * components note their callbacks in one static journal, which Take drains, so tests can compare
 * exact call sequences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/assets/Resources.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/PoolTypes.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace pooltests {
namespace {

// Components created from a prefab file get no pointer from the test, so they reach the journal
// through this function. It outlives a single test and has to be cleared between them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Notes its callbacks; OnEnable also notes where the object is.
class Pooled : public Behaviour, public IPoolable {
public:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override {
        Transform& t = transform();
        Vector3 p = t.position();
        // Writing down parent and position at this moment proves that a copy was placed before it
        // was enabled. int() cuts off fractions, so the text suits whole coordinates; an object
        // without a parent shows as "-".
        Note("OnEnable under " + (t.parent() ? t.parent()->ownerOrNull()->name() : std::string("-")) + " at " +
             std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," + std::to_string(int(p.z)));
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnSpawn() override { Note("OnSpawn"); }
    void OnUnspawn() override { Note("OnUnspawn"); }

private:
    // The line starts with the name of the component's own object, so a child of a copy is told
    // apart from its root, as in "Glow.OnSpawn".
    void Note(const std::string& what) { Journal().push_back(objectName() + "." + what); }
};

struct Pools : ::testing::Test {
    // Members are initialised in the order of their declaration. Standing first, this one
    // registers the types before the host starts and a prefab refers to them, and drops journal
    // lines left by an earlier test.
    struct Registered {
        Registered() {
            RegisterPoolTypes();
            RegisterType<Pooled, Behaviour>("PoolTest.Pooled");
            Journal().clear();
        }
    } registered;
    std::filesystem::path dir = [] {
        // The random number makes it unlikely that test runs at the same time share a folder,
        // which matters because the destructor deletes it.
        auto d = std::filesystem::temp_directory_path() / ("evo-pool-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d / "Resources" / "FX");
        // Spark has an inactive child, Glow, with the same component. Any callback it gets appears
        // in the journal under its own name.
        std::ofstream(d / "Resources" / "FX" / "Spark.prefab.json")
            << R"({"objects": [{"id": 1, "name": "Spark", "components": [{"type": "PoolTest.Pooled"}]},
                               {"id": 2, "name": "Glow", "parent": 1, "active": false,
                                "components": [{"type": "PoolTest.Pooled"}]}]})";
        // This file is on disk but not among the pool's templates, which lets tests tell the two
        // apart.
        std::ofstream(d / "Resources" / "FX" / "Smoke.prefab.json")
            << R"({"objects": [{"id": 1, "name": "Smoke", "components": [{"type": "PoolTest.Pooled"}]}]})";
        return d;
    }();
    // Must stay below dir, whose value the options take over when the host is constructed.
    TestHost host{[this] {
        EngineOptions options;
        options.assetsDir = dir;
        return options;
    }()};
    Ref<SceneObject> poolObject;
    SpawnPool* pool = nullptr;

    Pools() {
        poolObject = SceneObject::Create("PoolRoot");
        // A pool registers as soon as it is enabled. On an active object that would happen inside
        // AddComponent, before poolName is set, and the pool would be known as PoolRoot instead of
        // Main.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<SpawnPool>();
        pool->poolName = "Main";
        // The path is relative to the Resources folder and leaves out the ending .prefab.json.
        pool->templates = {Resources::Load<Prefab>("FX/Spark")};
        poolObject->SetActive(true);
    }
    ~Pools() override {
        // The host member is destroyed only after this body, so the engine is shut down by hand
        // before its files go. The error code keeps a failed removal from throwing out of the
        // destructor.
        host.engine().Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
    std::vector<std::string> Errors() { return host.log().Texts(LogType::Error); }
};

TEST_F(Pools, PoolsRegisterByNameAndLeaveWhenDestroyed) {
    EXPECT_EQ(PoolManager::Pools().TryGet("Main"), pool);
    EXPECT_EQ(PoolManager::Pools().TryGet("Other"), nullptr);
    auto unnamed = SceneObject::Create("GuiPool");
    auto* gui = unnamed->AddComponent<SpawnPool>();
    // Without a poolName the name of the object is used, and since that object is active the pool
    // is registered at once.
    EXPECT_EQ(PoolManager::Pools().TryGet("GuiPool"), gui);
    // The list is in alphabetical order: GuiPool registered later than Main but comes first.
    EXPECT_EQ(PoolManager::Pools().Names(), (std::vector<std::string>{"GuiPool", "Main"}));

    auto twin = SceneObject::Create("Twin");
    twin->SetActive(false);
    twin->AddComponent<SpawnPool>()->poolName = "Main";
    twin->SetActive(true);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"A pool named 'Main' is already registered; this one is not."}));
    Object::DestroyImmediate(twin.get());
    // The rejected twin carries the same name, so leaving the registry by name alone would have
    // removed the real Main pool here.
    EXPECT_EQ(PoolManager::Pools().TryGet("Main"), pool);
    Object::DestroyImmediate(unnamed.get());
    EXPECT_FALSE(PoolManager::Pools().Contains("GuiPool"));
}

TEST_F(Pools, EveryUseIsAReEnableAndFreeCopiesAreReusedLastReturnedFirst) {
    Take();
    auto a = pool->Spawn("Spark");
    // A new copy is first created active without a parent, switched off, moved under the pool and
    // enabled again, hence two OnEnable lines. A reused copy needs only the last of these steps.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Spark (Clone).OnCreate", "Spark (Clone).OnEnable under - at 0,0,0",
                                        "Spark (Clone).OnDisable", "Spark (Clone).OnEnable under PoolRoot at 0,0,0"}));
    auto b = pool->Spawn("Spark");
    Take();
    EXPECT_NE(a.get(), b.get());
    // Free copies work as a stack: a goes back first and b second, so the next two spawns return b
    // and then a.
    EXPECT_TRUE(pool->Despawn(*a));
    EXPECT_TRUE(pool->Despawn(*b));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Spark (Clone).OnDisable", "Spark (Clone).OnDisable"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->freeCount("Spark"), 2u);
    EXPECT_EQ(pool->Spawn("Spark").get(), b.get());
    EXPECT_EQ(pool->Spawn("Spark").get(), a.get());
    EXPECT_EQ(Take(), (std::vector<std::string>{"Spark (Clone).OnEnable under PoolRoot at 0,0,0",
                                                "Spark (Clone).OnEnable under PoolRoot at 0,0,0"}));
    EXPECT_EQ(pool->spawnedCount(), 2u);
    // The inactive child of the template stays inactive and is never called.
    EXPECT_FALSE(a->transform().GetChild(0).ownerOrNull()->activeSelf());
}

TEST_F(Pools, ACopyOfAnInactiveTemplateIsAlsoEnabledOnceBeforeItsFirstUse) {
    std::string error;
    // The root of this template is inactive, so a plain copy would not be enabled on creation. The
    // expected lines still match those of an active template, which keeps the callback sequence
    // independent of how a template was saved.
    auto ember = Prefab::Parse(R"({"objects": [{"id": 1, "name": "Ember", "active": false,
                                                "components": [{"type": "PoolTest.Pooled"}]}]})",
                               "FX/Ember.prefab.json", error);
    ASSERT_TRUE(ember) << error;
    auto live = SceneObject::Create("Ash");
    live->SetActive(false);
    live->AddComponent<Pooled>();
    // Original accepts a prefab as well as a live object, so both go through the same checks.
    for (const Original& original : {Original(ember), Original(live)}) {
        // Drops what the setup or the previous round noted.
        Take();
        auto copy = pool->Spawn(original);
        const std::string name = copy->name();
        EXPECT_EQ(Take(), (std::vector<std::string>{name + ".OnCreate", name + ".OnEnable under - at 0,0,0",
                                                    name + ".OnDisable", name + ".OnEnable under PoolRoot at 0,0,0"}));
        EXPECT_TRUE(copy->activeSelf());
    }
    EXPECT_FALSE(live->activeSelf()) << "the template itself is left as it was";
}

TEST_F(Pools, SpawnPlacesBeforeActivatingAndDespawnReturnsUnderThePool) {
    // The shifted and scaled holder separates the cases: a given world position remains 1,2,3
    // beneath it, while a spawn with just a parent lands on the holder's own position, 10,0,0.
    auto holder = SceneObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    holder->transform().SetLocalScale({2, 2, 2});
    Take();
    struct Case {
        const char* name;
        std::function<Ref<SceneObject>()> spawn;
        Transform* parent;
        Vector3 position;
        // The rest of the expected OnEnable line, after the part that is the same in all cases.
        const char* enabled;
    };
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    const std::vector<Case> cases = {
        {"default",
         [&] { return pool->Spawn("Spark"); },
         &poolObject->transform(),
         {0, 0, 0},
         "under PoolRoot at 0,0,0"},
        {"world placement",
         [&] {
             return pool->Spawn("Spark", Vector3{1, 2, 3}, turn);
         },
         &poolObject->transform(),
         {1, 2, 3},
         "under PoolRoot at 1,2,3"},
        {"world placement under a parent",
         [&] {
             return pool->Spawn("Spark", Vector3{1, 2, 3}, turn, &holder->transform());
         },
         &holder->transform(),
         {1, 2, 3},
         "under Holder at 1,2,3"},
        {"under a parent",
         [&] { return pool->Spawn("Spark", &holder->transform()); },
         &holder->transform(),
         {10, 0, 0},
         "under Holder at 10,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto copy = c.spawn();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform().parent(), c.parent);
        EXPECT_EQ(copy->transform().position(), c.position);
        // Each round returns its copy, so one object serves all four cases. A local scale of 1
        // thus also shows that the holder's factor of 2 neither enters the copy nor remains from
        // an earlier round.
        EXPECT_EQ(copy->transform().localScale(), Vector3(1, 1, 1));
        auto journal = Take();
        ASSERT_FALSE(journal.empty());
        // The first case also notes the creation of the copy, four lines in all, and the later
        // ones a single line. The last line is the enabling for use in either case.
        EXPECT_EQ(journal.back(), std::string("Spark (Clone).OnEnable ") + c.enabled);
        Vector3 world = copy->transform().position();
        ASSERT_TRUE(pool->Despawn(*copy));
        EXPECT_EQ(copy->transform().parent(), &poolObject->transform());
        // Going back under the pool changes the parent but keeps the place in the world.
        EXPECT_EQ(copy->transform().position(), world);
        EXPECT_FALSE(copy->activeSelf());
    }
}

TEST_F(Pools, TemplatesAreFoundByNameOrAddedWhenGivenDirectly) {
    EXPECT_TRUE(pool->HasTemplate("Spark"));
    EXPECT_TRUE(pool->Spawn("Nope") == none);
    // The file exists, but a lookup by name covers the pool's own templates and does not search
    // Resources.
    EXPECT_TRUE(pool->Spawn("Smoke") == none);
    auto smoke = Resources::Load<Prefab>("FX/Smoke");
    // Passing the prefab itself adds it to the templates, so from here on the name Smoke works
    // too.
    auto first = pool->Spawn(smoke, Vector3{0, 1, 0}, Quaternion::identity());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Smoke (Clone)");
    EXPECT_TRUE(pool->HasTemplate("Smoke"));
    pool->Despawn(*first);
    // A copy spawned through the prefab comes back through the name: both ways share one set of
    // free copies.
    EXPECT_EQ(pool->Spawn("Smoke").get(), first.get());
    // A live object serves as a template too.
    auto live = SceneObject::Create("Live");
    live->AddComponent<Pooled>();
    auto copy = pool->Spawn(live);
    EXPECT_EQ(copy->name(), "Live (Clone)");
    EXPECT_TRUE(pool->IsSpawned(*copy));
    // An unknown name merely yields none, but an empty reference raises.
    EXPECT_THROW(pool->Spawn(Ref<Prefab>()), MissingObjectError);
}

TEST_F(Pools, ForeignAndRepeatedDespawnsAreLoggedAndIgnored) {
    auto stranger = SceneObject::Create("Stranger");
    auto copy = pool->Spawn("Spark");
    auto* other = SceneObject::Create("OtherPool")->AddComponent<SpawnPool>();
    EXPECT_FALSE(pool->Despawn(*stranger));
    EXPECT_FALSE(other->Despawn(*copy));
    EXPECT_TRUE(pool->Despawn(*copy));
    EXPECT_FALSE(pool->Despawn(*copy));
    // Takes the copy that was just returned, which leaves no free one behind.
    auto destroyed = pool->Spawn("Spark");
    Object::DestroyImmediate(destroyed.get());
    // The reference still reaches the destroyed object, so the pool can put its name into the
    // message.
    EXPECT_FALSE(pool->Despawn(*destroyed));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "SpawnPool 'Main': 'Stranger' was not spawned by this pool; nothing was despawned.",
                  "SpawnPool 'OtherPool': 'Spark (Clone)' was not spawned by this pool; nothing was despawned.",
                  "SpawnPool 'Main': 'Spark (Clone)' is already despawned; nothing was despawned.",
                  "SpawnPool 'Main': 'Spark (Clone)' has been destroyed; nothing was despawned."}));
    EXPECT_TRUE(stranger->activeSelf());
    // If the destroyed copy had gone back among the free ones, a later spawn could hand it out.
    EXPECT_EQ(pool->freeCount("Spark"), 0u);
    // The destroyed copy is gone for good; the next spawn makes a fresh one.
    auto fresh = pool->Spawn("Spark");
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh.get(), destroyed.get());
}

TEST_F(Pools, DespawnAllReturnsEveryCopy) {
    auto holder = SceneObject::Create("Holder");
    // Two templates and a foreign parent are mixed, so the call must find copies wherever they
    // hang and whatever they were made from.
    std::vector<Ref<SceneObject>> copies{pool->Spawn("Spark"), pool->Spawn("Spark", &holder->transform()),
                                         pool->Spawn(Resources::Load<Prefab>("FX/Smoke"))};
    pool->DespawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0u);
    for (auto& c : copies) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->transform().parent(), &poolObject->transform());
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Pools, NotificationsComeOnlyFromTheExplicitHelpers) {
    auto copy = pool->Spawn("Spark");
    pool->Despawn(*copy);
    copy = pool->Spawn("Spark");
    for (auto& line : Take()) EXPECT_EQ(line.find("OnSpawn"), std::string::npos) << line;
    // The helper walks down from the root and calls the inactive Glow as well, although Glow never
    // gets an OnEnable.
    NotifySpawn(*copy);
    NotifyUnspawn(*copy);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Spark (Clone).OnSpawn", "Glow.OnSpawn", "Spark (Clone).OnUnspawn",
                                                "Glow.OnUnspawn"}));
}

TEST_F(Pools, PoolsCanBeDescribedInFiles) {
    std::string error;
    // The fields poolName and templates are the ones the fixture sets in code; an asset entry
    // takes the same path as Resources::Load.
    auto file = SceneFile::Parse(R"({"objects": [{"id": 1, "name": "FxPool", "components": [
        {"type": "Platform.SpawnPool", "poolName": "Effects", "templates": [{"asset": "FX/Smoke"}, {"asset": "FX/Spark"}]}]}]})",
                                 "Pools.scene.json", SceneFile::Kind::Scene, error);
    ASSERT_TRUE(file) << error;
    file->Create();
    SpawnPool* effects = PoolManager::Pools().TryGet("Effects");
    ASSERT_NE(effects, nullptr);
    // The pool is found under its poolName, which wins over the object's name.
    EXPECT_EQ(effects->objectName(), "FxPool");
    EXPECT_TRUE(effects->HasTemplate("Smoke"));
    auto spark = effects->Spawn("Spark");
    ASSERT_TRUE(spark);
    // Main knows Spark too, yet the copy belongs under the pool that was asked.
    EXPECT_EQ(spark->transform().parent(), &effects->transform());
}

}  // namespace
}  // namespace pooltests

/*
 * Checks settings objects that exist once per class and are fetched through Instance. The first
 * request loads the asset named after the class from the resources; if there is none of the right
 * type, an object with default values is made and a warning logged. A test that needs the engine
 * first writes its asset files, then calls Start, then asks for instances.
 */
#include "utilities/AssetSingleton.h"

#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"
#include "tests/platform/assets/AssetsFixture.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

class GameTuning : public AssetSingleton<GameTuning> {
public:
    float speed = 1;
    // Counts the OnCreate calls, which tells the two origins apart: 0 for an object loaded from an
    // asset, 1 for one made from defaults.
    int created = 0;

protected:
    void OnCreate() override { ++created; }
};

class SoundTuning : public AssetSingleton<SoundTuning> {
public:
    float volume = 1;
};

namespace inner {
class Loose : public AssetSingleton<Loose> {};
}  // namespace inner

struct AssetSingletonTest : ::testing::Test {
    AssetSingletonTest() {
        // The test framework builds a new fixture for each test, but the static initialiser runs
        // once per process, so the types are not registered again.
        static bool once = [] {
            RegisterUtilitiesTypes();
            // The created counter is not among the visited fields, so the field visitor never
            // touches it and it reflects OnCreate calls alone.
            RegisterType<GameTuning, Object>("UtilityTests.GameTuning").Fields([](GameTuning& t, FieldVisitor& v) {
                v("speed", t.speed);
            });
            RegisterType<SoundTuning, Object>("UtilityTests.SoundTuning").Fields([](SoundTuning& t, FieldVisitor& v) {
                v("volume", t.volume);
            });
            return true;
        }();
        (void)once;
    }
    assettests::TempAssets assets;
    // Left empty until Start, so files can be written before the engine opens the folder. Being
    // declared after the assets, the host is destroyed before them.
    std::optional<TestHost> host;

    void Start() {
        EngineOptions options;
        options.assetsDir = assets.root();
        options.development = true;
        host.emplace(options);
    }
    // Needs a prior Start, because it reads through the optional host.
    std::vector<std::string> Warnings() { return host->log().Texts(LogType::Warning); }
};

TEST_F(AssetSingletonTest, NamesComeFromTheClass) {
    EXPECT_EQ(GameTuning::FileName(), "GameTuning");
    EXPECT_EQ(GameTuning::ResourcePath(), "GameTuning");
    // The enclosing namespace is not part of the file name.
    EXPECT_EQ(inner::Loose::FileName(), "Loose");
}

TEST_F(AssetSingletonTest, AStoredAssetIsLoadedOnceAndReloadedWhenDestroyed) {
    assets.Write("Resources/GameTuning.asset.json", R"({"type": "UtilityTests.GameTuning", "speed": 3})");
    Start();
    Ref<GameTuning> tuning = GameTuning::Instance();
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->speed, 3);
    EXPECT_EQ(tuning->created, 0);
    EXPECT_TRUE(GameTuning::Instance() == tuning);
    EXPECT_TRUE(host->log().Entries().empty());

    // The test still holds its reference, yet the next request must notice that the object is
    // destroyed and load the asset again. The speed of 3 and the empty log show that it did not
    // fall back to defaults.
    Object::DestroyImmediate(tuning.get());
    Ref<GameTuning> again = GameTuning::Instance();
    EXPECT_FALSE(again == tuning);
    EXPECT_EQ(again->speed, 3);
    EXPECT_TRUE(host->log().Entries().empty());
}

TEST_F(AssetSingletonTest, WithoutAnAssetDefaultsAreMadeOnceWithAWarning) {
    // An asset of another class under the name counts as absent.
    assets.Write("Resources/GameTuning.asset.json", R"({"type": "UtilityTests.SoundTuning", "volume": 0.5})");
    // This file has the same content as the one above, but here name and type agree, so it is
    // loaded and gives a volume of 0.5 without a warning.
    assets.Write("Resources/SoundTuning.asset.json", R"({"type": "UtilityTests.SoundTuning", "volume": 0.5})");
    Start();
    Ref<GameTuning> tuning = GameTuning::Instance();
    EXPECT_EQ(tuning->speed, 1);
    EXPECT_EQ(tuning->created, 1);
    EXPECT_TRUE(GameTuning::Instance() == tuning);
    // Still 1: the second request returned the cached object and did not run OnCreate again.
    EXPECT_EQ(tuning->created, 1);
    EXPECT_EQ(SoundTuning::Instance()->volume, 0.5f);  // each class its own instance
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"<color=#adadad>No instance of GameTuning found, using default values</color>"});

    // The caches belong to the engine: the next one starts afresh.
    host.reset();
    // The asset folder is unchanged, so the mismatched file leads to defaults again. The old
    // object is still referenced by the test, which makes the comparison below meaningful, and the
    // new log holds one warning of its own.
    Start();
    Ref<GameTuning> next = GameTuning::Instance();
    EXPECT_FALSE(next == tuning);
    EXPECT_EQ(next->created, 1);
    EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace

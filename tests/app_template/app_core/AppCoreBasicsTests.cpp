// The publisher SDK's start-up component and the registry's life with its engine.
#include <gtest/gtest.h>

#include "app_template/app_core/CustomSDKInitializer.h"
#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"
#include "platform/sdk/PublisherSdk.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::AppCore::CustomSDKInitializer;

namespace {

using SdkInitializerTest = GameTest;

// Steps the SDK start-up component frame by frame to see that its callback waits for a ready SDK
// and never comes without a template, then checks that the manager registry does not outlive the
// engine that filled it. The template is parsed from JSON held in the test, and a failed parse is
// reported with the parser's own error text.
Ref<Prefab> SdkTemplate() {
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(R"({"objects": [{"id": 1, "name": "PublisherSdk",
        "components": [{"type": "Platform.Sdk.PublisherSdk"}]}]})",
                                       "PublisherSdk.prefab.json", error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
}

TEST_F(SdkInitializerTest, TheActionRunsOnlyOnceTheSdkReportsReady) {
    auto* initializer = SceneObject::Create("AppCore")->AddComponent<CustomSDKInitializer>();
    initializer->oxlipSDKObject = SdkTemplate();
    int runs = 0;
    // Initialize() returns before the SDK is ready, so the count is still 0 here; the callback
    // comes within the three frames stepped below.
    initializer->Initialize([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(sdk::PublisherSdk::isInitialized());
    host.StepFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sdk::PublisherSdk::isInitialized());
}

TEST_F(SdkInitializerTest, WithoutItsTemplateTheSdkCannotStart) {
    auto* initializer = SceneObject::Create("AppCore")->AddComponent<CustomSDKInitializer>();
    int runs = 0;
    initializer->Initialize([&] { ++runs; });
    host.StepFrames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(TakeLog(), Lines{"Error: [CustomSDKInitializer] oxlipSDKObject is not stated; the publisher SDK cannot "
                               "start"});
}

TEST(MRegistryTest, TheRegistryIsEmptiedWithEachEngine) {
    {
        GameTest* unused = nullptr;
        (void)unused;
    }
    // GoogleTest leaves TestBody() pure virtual, so this local type is what lets the test build
    // and destroy a fixture itself.
    struct First : GameTest {
        void TestBody() override {}
    };
    {
        First first;
        first.Build();
        EXPECT_TRUE(M::Game);
    }
    EXPECT_FALSE(M::Game.get()) << "emptied when the engine shut down";
    First second;
    EXPECT_FALSE(M::Game.get());
}

}  // namespace

// The advertising services: the banner mapping and the button system's once-a-second check.
#include <gtest/gtest.h>

#include "app_template/managers/CSSpecialAdvertisingButton.h"
#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "architecture/ecs/Systems.h"
#include "platform/sdk/PublisherSdk.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;

namespace {

using AdvertisingTest = GameTest;

TEST_F(AdvertisingTest, BannersMapOntoTheSdksSizesAndPositions) {
    EXPECT_EQ(MAdvertising::ConvertBannerPositionToAdSdk(BannerPosition::Top), sdk::BannerPosition::Top);
    EXPECT_EQ(MAdvertising::ConvertBannerPositionToAdSdk(BannerPosition::Bottom), sdk::BannerPosition::Bottom);
    EXPECT_EQ(MAdvertising::ConvertBannerPositionToAdSdk(static_cast<BannerPosition>(7)), sdk::BannerPosition::Bottom);
    EXPECT_EQ(MAdvertising::ConvertBannerSizeToAdSdk(BannerSize::Rectangle), sdk::BannerSize::Rectangle);
    EXPECT_EQ(MAdvertising::ConvertBannerSizeToAdSdk(static_cast<BannerSize>(9)), sdk::BannerSize::Banner);
    Build();
    advertising->LoadBanner(BannerSize::Large, BannerPosition::Bottom, "lobby");
    EXPECT_EQ(sdk::PublisherSdk::bannerState(), sdk::BannerState::Loaded);
    analytics->NotifyLevelCompleted(3, false);
    EXPECT_EQ(TakeLogWith("PublisherSdk"),
              (Lines{"Log: PublisherSdk: banner 'lobby' loaded",
                     R"(Log: PublisherSdk: {"event":"levelCompleted","level":3,"completed":false,"extra":{}})"}));
}

TEST_F(AdvertisingTest, TheButtonSystemChecksOnceASecondAndRestartsFromZero) {
    host.engine().FirstSceneLoaded();
    Build();
    SceneObject::Create("AdvertButton")->AddComponent<CSpecialAdvertisingButton>();
    auto* system = SceneObject::FindObjectOfType<CSSpecialAdvertisingButton>();
    ASSERT_NE(system, nullptr);
    host.Step();
    ASSERT_TRUE(system->isInitialized());
    const int before = system->ChecksRun();
    std::vector<int> checks;
    for (int frame = 0; frame < 6; ++frame) {
        host.Step(0.4);
        checks.push_back(system->ChecksRun() - before);
    }
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 1, 1, 2}));
    EXPECT_FLOAT_EQ(system->timeSinceLastAdvertisingAvailabilityCheck, 0.0f);
}

}  // namespace

#pragma once
// MAdvertising: forwards advert requests to the publisher SDK (rewarded and interstitial videos by
// placement name, banners). Nothing in the game requests an advert yet.
#include <string>

#include "app_template/managers/BannerPosition.h"
#include "app_template/managers/BannerSize.h"
#include "architecture/Manager.h"
#include "platform/sdk/PublisherSdk.h"

class MAdvertising : public Manager<MAdvertising> {
public:
    void ShowRewardVideo(const std::string& placement);
    void ShowInterstitialVideo(const std::string& placement);
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement);
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();

    // Banner, Large, Rectangle and Smart map to the SDK's sizes of the same names; any other value to
    // its standard banner.
    static platform::sdk::BannerSize ConvertBannerSizeToAdSdk(BannerSize size);
    // Top maps to the SDK's top position, every other value to its bottom position.
    static platform::sdk::BannerPosition ConvertBannerPositionToAdSdk(BannerPosition position);
};

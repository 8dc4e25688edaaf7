/*
 * Translates the game's banner enums into the SDK's and passes every request straight on. It keeps
 * no state of its own, so the order of banner calls is left to the caller.
 */
#include "app_template/managers/MAdvertising.h"

using namespace platform;

void MAdvertising::ShowRewardVideo(const std::string& placement) {
    // The outcome is dropped, so a caller cannot learn here whether the video was watched or
    // failed.
    sdk::PublisherSdk::ShowRewardedAd(placement, [](sdk::AdOutcome) {});
}

void MAdvertising::ShowInterstitialVideo(const std::string& placement) {
    sdk::PublisherSdk::ShowInterstitialAd(placement, [](sdk::AdOutcome) {});
}

void MAdvertising::LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) {
    sdk::PublisherSdk::LoadBanner(ConvertBannerSizeToAdSdk(size), ConvertBannerPositionToAdSdk(position), placement);
}

void MAdvertising::DisplayBanner() {
    sdk::PublisherSdk::DisplayBanner();
}

void MAdvertising::HideBanner() {
    sdk::PublisherSdk::HideBanner();
}

void MAdvertising::DestroyBanner() {
    sdk::PublisherSdk::DestroyBanner();
}

sdk::BannerSize MAdvertising::ConvertBannerSizeToAdSdk(BannerSize size) {
    switch (size) {
        case BannerSize::Banner:
            return sdk::BannerSize::Banner;
        case BannerSize::Large:
            return sdk::BannerSize::Large;
        case BannerSize::Rectangle:
            return sdk::BannerSize::Rectangle;
        case BannerSize::Smart:
            return sdk::BannerSize::Smart;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default label, which lets compilers warn when a new size lacks a case.
    return sdk::BannerSize::Banner;
}

sdk::BannerPosition MAdvertising::ConvertBannerPositionToAdSdk(BannerPosition position) {
    return position == BannerPosition::Top ? sdk::BannerPosition::Top : sdk::BannerPosition::Bottom;
}

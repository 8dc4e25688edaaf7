#pragma once
// RateUsScreen: the rate-us dialog (MRateUs shows it in DialogHideScreen). Back closes it; rate counts
// the press (MData::RateUsClicked + 1), opens the app's page in the app store (CoreConfig's store page
// address with the query parameter id set to the application's bundle identifier) and closes it. The
// buttons are bound at every showing and lose their bindings when it closes.
#include <string>

#include "platform/ui/Button.h"
#include "ui_kit/screens/GuiController.h"

class MData;
class MConfig;

class RateUsScreen : public GuiController {
public:
    RateUsScreen();
    ~RateUsScreen() override;

    // `address` with "id=<bundle identifier>" added as its query (after "&" when it has one already);
    // the identifier is percent-encoded, so it can add nothing else to the address.
    static std::string StorePageUrl(const std::string& address, const std::string& bundleIdentifier);

    void ReleaseRuntimeReferences();

    // Editor-set.
    platform::Ref<platform::ui::Button> backButton;
    platform::Ref<platform::ui::Button> rateUsButton;

protected:
    platform::Task<> Init() override;

private:
    void Rate();

    platform::Ref<MData> _data;
    platform::Ref<MConfig> _config;
};

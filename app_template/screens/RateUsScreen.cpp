/*
 * Builds the store page URL and runs the rate-us dialog. Init resolves both managers and then
 * binds the two buttons; a press on rate goes to Rate, which counts it, opens the page that
 * StorePageUrl builds and closes the screen. Rate uses _data unchecked, so it relies on Init
 * binding no button until MData is there, while a null _config is handled.
 */
#include "app_template/screens/RateUsScreen.h"

#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "architecture/Managers.h"
#include "platform/core/Application.h"
#include "platform/ui/UiStreams.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

RateUsScreen::RateUsScreen() = default;
RateUsScreen::~RateUsScreen() = default;

std::string RateUsScreen::StorePageUrl(const std::string& address, const std::string& bundleIdentifier) {
    static const char* kHex = "0123456789ABCDEF";
    std::string id;
    for (unsigned char c : bundleIdentifier) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            id += static_cast<char>(c);
        } else {
            // The high four bits pick the first hex digit, the low four the second: a space, 0x20,
            // becomes %20. c must be unsigned, since a negative char would give a negative index.
            id += '%';
            id += kHex[c >> 4];
            id += kHex[c & 15];
        }
    }
    return address + (address.find('?') == std::string::npos ? "?" : "&") + "id=" + id;
}

Task<> RateUsScreen::Init() {
    co_await GuiController::Init();
    _data = co_await Managers::ResolveAsync<MData>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    if (!_data) co_return;
    if (backButton) ui::OnClickAsObservable(*backButton).Subscribe([this] { Close(); }).AddTo(ButtonBindings());
    if (rateUsButton) ui::OnClickAsObservable(*rateUsButton).Subscribe([this] { Rate(); }).AddTo(ButtonBindings());
}

void RateUsScreen::Rate() {
    // Counted before the address is checked, so a press with no store page counts too.
    _data->RateUsClicked.SetValue(_data->RateUsClicked.Value() + 1);
    const CoreConfig* core = _config ? _config->Core() : nullptr;
    if (core && !core->StorePageAddress().empty()) {
        Application::OpenURL(StorePageUrl(core->StorePageAddress(), Application::identifier()));
    } else {
        VxLog::LogError("[RateUsScreen] CoreConfig has no store page address; the store cannot open");
    }
    Close();
}

void RateUsScreen::ReleaseRuntimeReferences() {
    _data = none;
    _config = none;
}

/*
 * Connects the two commands to their handlers: RateUs opens the dialog directly, while RateUsCheck
 * goes through the level rule first and ends in the same OnRateUs.
 */
#include "app_template/managers/MRateUs.h"

#include "app_template/app_core/M.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/screens/RateUsScreen.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;

Task<> MRateUs::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    RateUs.Subscribe([this] { OnRateUs(); }).AddTo(_lifetimeDisposables);
    RateUsCheck.Subscribe([this] { CheckForRateUs(); }).AddTo(_lifetimeDisposables);
}

void MRateUs::OnManagerDisable() {
    _lifetimeDisposables.Clear();
}

void MRateUs::OnRateUs() {
    if (!M::Gui) return;
    M::Gui->Show<RateUsScreen>(DisplayMode::DialogHideScreen);
}

void MRateUs::CheckForRateUs() {
    if (!M::Data || !M::Config || !M::Config->Core()) return;
    const int level = M::Data->Level.Value();
    const int frequency = M::Config->Core()->rateUsFrequency;
    // Level 0 has to be refused here, because 0 % 5 is 0 and would pass the next test. With
    // frequency 5, levels 5 and 10 pass and 7 doesn't.
    if (level < 1 || frequency < 1) return;
    if (level % frequency != 0) return;
    if (M::Data->RateUsClicked.Value() > 0) return;
    OnRateUs();
}

#pragma once
// MRateUs: opens the rate-us dialog (RateUsScreen, in DialogHideScreen) at every RateUs, and holds the
// rule for offering it by level number: at a Level of at least 1 that CoreConfig::rateUsFrequency
// divides, as long as the player has never pressed the dialog's rate button (MData::RateUsClicked 0).
// RateUsCheck, executed by the lobby after a won round that was not a restart, runs that rule.
//
// Decision: a frequency below 1 offers the dialog at no level (it would divide by zero).
#include "architecture/Manager.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveCommand.h"

class MRateUs : public Manager<MRateUs> {
public:
    platform::rx::CompositeDisposable _lifetimeDisposables;
    platform::rx::ReactiveCommand<> RateUs;
    platform::rx::ReactiveCommand<> RateUsCheck;

    // Shows the dialog now.
    void OnRateUs();
    // Shows the dialog when the level rule holds.
    void CheckForRateUs();

protected:
    platform::Task<> ManagerInitialization() override;
    void OnManagerDisable() override;
};

#pragma once
// MRateUs: opens the rate-us dialog when asked (RateUs) and holds the rule for offering it by level
// number (RateUsCheck, executed after a won round that was not a restart).
#include "architecture/Manager.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveCommand.h"

class MRateUs : public Manager<MRateUs> {
public:
    platform::rx::CompositeDisposable _lifetimeDisposables;
    platform::rx::ReactiveCommand<> RateUs;
    platform::rx::ReactiveCommand<> RateUsCheck;
};

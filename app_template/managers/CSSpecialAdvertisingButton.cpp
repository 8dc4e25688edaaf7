/*
 * Polls the registered advert buttons at an interval instead of every frame, by summing frame
 * times until the interval is reached.
 */
#include "app_template/managers/CSSpecialAdvertisingButton.h"

#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MData.h"
#include "architecture/Managers.h"
#include "platform/core/Time.h"

using namespace platform;

// Defined here because MAdvertising and MData are only forward-declared in the header.
CSSpecialAdvertisingButton::~CSSpecialAdvertisingButton() = default;

Task<> CSSpecialAdvertisingButton::OnSystemEnable() {
    _mAdvertising = co_await Managers::ResolveAsync<MAdvertising>();
    _mData = co_await Managers::ResolveAsync<MData>();
}

void CSSpecialAdvertisingButton::OnSystemUpdate() {
    timeSinceLastAdvertisingAvailabilityCheck += Time::deltaTime();
    if (timeSinceLastAdvertisingAvailabilityCheck < advertisingAvailabilityCheckTime) return;
    // With frames of 0.4 s the third brings the sum to 1.2 and triggers a check.
    timeSinceLastAdvertisingAvailabilityCheck = 0;
    ++_checksRun;
    for (CSpecialAdvertisingButton& button : AffectedComponents()) CheckAvailability(button);
}

void CSSpecialAdvertisingButton::CheckAvailability(CSpecialAdvertisingButton&) {}

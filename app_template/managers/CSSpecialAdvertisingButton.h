#pragma once
// CSSpecialAdvertisingButton: the component system over the advert buttons, created automatically.
// When enabled it awaits MAdvertising, then MData; while initialised it adds each frame's scaled time
// and, once the sum reaches advertisingAvailabilityCheckTime, resets it to 0 (the remainder dropped) and
// runs the availability check on every registered button. The check does nothing yet.
#include "app_template/managers/CSpecialAdvertisingButton.h"
#include "architecture/ecs/OnComponentSystem.h"

class MAdvertising;
class MData;

class CSSpecialAdvertisingButton : public Tessaly::Core::OnComponentSystem<CSpecialAdvertisingButton> {
public:
    static constexpr float advertisingAvailabilityCheckTime = 1.0f;

    ~CSSpecialAdvertisingButton() override;

    float timeSinceLastAdvertisingAvailabilityCheck = 0;
    // The number of availability checks run so far.
    int ChecksRun() const { return _checksRun; }

protected:
    platform::Task<> OnSystemEnable() override;
    void OnSystemUpdate() override;

private:
    void CheckAvailability(CSpecialAdvertisingButton& button);

    platform::Ref<MAdvertising> _mAdvertising;
    platform::Ref<MData> _mData;
    int _checksRun = 0;
};

#pragma once
// BackButtonListener: polls the device's back key once a frame (the engine reports it as Escape)
// and raises OnBackButton once for each press, unless DisableProcessing is set. The GUI manager
// keeps one under the static canvas and offers each press to the shown GUIs.
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"

class BackButtonListener : public platform::Behaviour {
public:
    platform::Event<void()> OnBackButton;
    bool DisableProcessing = false;

protected:
    void OnUpdate() override;
};

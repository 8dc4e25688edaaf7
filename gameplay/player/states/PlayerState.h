#pragma once
// PlayerState: the base of the player's states. Enter, Exit and Update do nothing here; no state
// overrides Update (the player control calls it each movement frame).
#include "platform/core/Object.h"

namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::PlayerStateMachine {

class PlayerState {
public:
    PlayerState();
    explicit PlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);
    virtual ~PlayerState();

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

protected:
    // Empty for the reset state.
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player;
};

}  // namespace Vornek::PlayerStateMachine

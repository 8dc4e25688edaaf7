#pragma once
// IdlePlayerState: the player stands. Enter cross-fades the current form's animator to "Idle1" over
// 0.1 s (fixed time) and answers every later MGame::EatAction with a 0 s cross-fade to "Bite1". That
// answer belongs to the player component's subscription group: Exit does not end it, so every entry
// adds one more answer until the group is cleared. A player without an animator skips the fades.
#include "gameplay/player/states/PlayerState.h"

namespace Vornek::PlayerStateMachine {

class IdlePlayerState : public PlayerState {
public:
    explicit IdlePlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);

    void Enter() override;
};

}  // namespace Vornek::PlayerStateMachine

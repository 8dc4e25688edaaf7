#pragma once
// IdlePlayerState: the player stands. Enter cross-fades the current form's animator to "Idle1" over
// 0.1 s (fixed time) and makes the player answer every later MGame::EatAction with a 0 s cross-fade to
// "Bite1" (the player's one bite answer, CPlayer::SetBiteAnswer: Exit does not end it; the idle or run
// state entered last decides the pose). A player without an animator skips the fades.
#include "gameplay/player/states/PlayerState.h"

namespace Vornek::PlayerStateMachine {

class IdlePlayerState : public PlayerState {
public:
    explicit IdlePlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);

    void Enter() override;
};

}  // namespace Vornek::PlayerStateMachine

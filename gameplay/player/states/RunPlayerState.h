#pragma once
// RunPlayerState: the player runs. Enter sets the animator's float "RunSpeed" to
// CoreConfig::PlayerSpeedRunAnimationLimit of the player's form, makes the player answer every later
// MGame::EatAction with a 0 s cross-fade to "RunEat1", and cross-fades to "Run1" over 0.1 s (fixed
// time). The bite answer is the player's one (CPlayer::SetBiteAnswer): the idle or run state entered
// last decides the bite pose, until the player component's subscription group is cleared.
// A player without an animator skips the animator steps.
#include "gameplay/player/states/PlayerState.h"

namespace Vornek::PlayerStateMachine {

class RunPlayerState : public PlayerState {
public:
    explicit RunPlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);

    void Enter() override;
};

}  // namespace Vornek::PlayerStateMachine

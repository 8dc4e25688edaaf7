/*
 * Puts the standing pose on the animator and installs the bite reaction that goes with it. The
 * fade comes first, so the pose changes even when the game manager is absent.
 */
#include "gameplay/player/states/IdlePlayerState.h"

#include "app_template/app_core/M.h"
#include "app_template/level/HashNameAnimation.h"
#include "app_template/managers/MGame.h"
#include "gameplay/player/CPlayer.h"
#include "platform/core/Log.h"

using Vornek::Corvale::HashNameAnimation;

namespace Vornek::PlayerStateMachine {

IdlePlayerState::IdlePlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> owner)
    : PlayerState(std::move(owner)) {}

void IdlePlayerState::Enter() {
    if (!player) return;
    if (player->Anim) player->Anim->CrossFadeInFixedTime(HashNameAnimation::IdleAnim1(), 0.1f);
    if (!M::Game) {
        platform::Log::Error("[IdlePlayerState] The game manager is not available; bites are not animated");
        return;
    }
    // The callback holds the player, not this state, and reads Anim at each bite, so it uses the
    // animator current at that moment.
    player->SetBiteAnswer(M::Game->EatAction.Subscribe([owner = player] {
        if (owner && owner->Anim) owner->Anim->CrossFadeInFixedTime(HashNameAnimation::Bite1(), 0.0f);
    }));
}

}  // namespace Vornek::PlayerStateMachine

/*
 * Switches the player to running: animation speed for the form, bite reaction, then the run pose.
 * Each step checks what it depends on, so a missing config or game manager drops that step and the
 * fade still happens.
 */
#include "gameplay/player/states/RunPlayerState.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/HashNameAnimation.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "gameplay/player/CPlayer.h"
#include "platform/core/Log.h"

using Vornek::Corvale::HashNameAnimation;

namespace Vornek::PlayerStateMachine {

RunPlayerState::RunPlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> owner)
    : PlayerState(std::move(owner)) {}

void RunPlayerState::Enter() {
    if (!player) return;
    if (player->Anim && M::Config) {
        // A player without object types uses entry 0 of the speed table.
        const int form = player->AllObjectTypes() ? static_cast<int>(player->AllObjectTypes()->ItemType) : 0;
        player->Anim->SetFloat(HashNameAnimation::RunSpeed(),
                               config_tables::Entry(M::Config->Core()->PlayerSpeedRunAnimationLimit(), form,
                                                    "CoreConfig._playerSpeedRunAnimationLimit"));
    }
    if (M::Game) {
        // Captures the player instead of this state and looks up Anim when the bite comes, so the
        // callback does not depend on the state object.
        player->SetBiteAnswer(M::Game->EatAction.Subscribe([owner = player] {
            if (owner && owner->Anim) owner->Anim->CrossFadeInFixedTime(HashNameAnimation::RunEatAnim1(), 0.0f);
        }));
    } else {
        platform::Log::Error("[RunPlayerState] The game manager is not available; bites are not animated");
    }
    if (player->Anim) player->Anim->CrossFadeInFixedTime(HashNameAnimation::RunAnim1(), 0.1f);
}

}  // namespace Vornek::PlayerStateMachine

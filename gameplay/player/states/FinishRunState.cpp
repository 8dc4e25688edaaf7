/*
 * Sends the player off along one random straight line. Enter does all the set-up in a single call,
 * then a tween carries the motion with no per-frame work here. The tween is kept in _runTween so
 * that Exit can stop it wherever the player has got to.
 */
#include "gameplay/player/states/FinishRunState.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MConfig.h"
#include "gameplay/player/CPlayer.h"
#include "platform/core/Random.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace Vornek::PlayerStateMachine {

FinishRunState::FinishRunState(Ref<Vornek::Tuv_Tamplate::Components::CPlayer> owner) : PlayerState(std::move(owner)) {}

void FinishRunState::Enter() {
    if (!player) return;
    if (player->CurCollider) player->CurCollider->SetEnabled(false);
    if (player->Anim) {
        const int form = player->AllObjectTypes() ? static_cast<int>(player->AllObjectTypes()->ItemType) : 0;
        player->Anim->SetFloat("RunSpeed", config_tables::Entry(M::Config->Core()->PlayerSpeedRunAnimationLimit(), form,
                                                                "CoreConfig._playerSpeedRunAnimationLimit"));
        _offsetDistance *= player->Anim->transform().localScale().x;
        player->Anim->CrossFadeInFixedTime("Run1", 0.1f);
    }
    const float d = _offsetDistance;
    const float rx = Random::Range(-d, d);
    const float rz = Random::Range(-d, d);
    Transform& body = player->transform();
    // The zero y offset keeps the run at the player's height: from (10, 0, 10), rx = 30 and rz =
    // -40 give (-20, 0, 50).
    _target = body.position() - Vector3(rx, 0, rz);
    // The negated test also refuses a NaN speed, which a plain <= 0 would let through.
    if (!(player->Speed > 0)) {
        VxLog::LogError(text::Format("[FinishRunState] The player's speed is {0}; it does not run off", player->Speed),
                        DebugColor::Gray);
        return;
    }
    // SetSpeedBased makes the third argument a speed, not a duration: 50 units at speed 5 take 10
    // seconds.
    _runTween = Tweens::Move(body, _target, player->Speed).SetSpeedBased().SetEase(Ease::Linear);
    body.LookAt(_target);
}

void FinishRunState::Exit() {
    _runTween.Kill(false);
}

}  // namespace Vornek::PlayerStateMachine

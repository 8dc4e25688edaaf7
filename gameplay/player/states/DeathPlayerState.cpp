/*
 * Plays out the player's death in two stages. Enter does the immediate part and starts
 * DeathAnimation, a detached coroutine that handles the waits, the sinking and the eggs. The
 * coroutine stores the sink tween in the state, where Exit can reach it.
 */
#include "gameplay/player/states/DeathPlayerState.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::PlayerStateMachine {

DeathPlayerState::DeathPlayerState(Ref<CPlayer> owner) : PlayerState(std::move(owner)) {}

DeathPlayerState::~DeathPlayerState() = default;

void DeathPlayerState::Enter() {
    _disposable.Clear();
    if (!player) return;
    player->IsAlive.SetValue(false);
    // By now ChangeState has made this state current, so the block does not stop the entry itself;
    // a later ChangeState runs Exit here and leaves this state in place.
    if (player->StateMachine) player->StateMachine->BlockStateMachine();
    if (const auto& fxes = player->FXes(); fxes && fxes->FxDinoDamage()) {
        ParticleSystem& damage = *fxes->FxDinoDamage();
        const float form = player->Anim ? player->Anim->transform().localScale().x : 1.0f;
        const float s = form * (M::Config ? M::Config->FXConfig()->dino_DamageFX_Scale : 1.0f);
        // Multiplies the effect's own scale: 0.5 with a form of 1.5 and a factor of 2 gives s = 3
        // and a scale of 1.5.
        damage.transform().SetLocalScale(damage.transform().localScale() * s);
        damage.Play();
    }
    // shared_from_this needs a state owned by a shared_ptr; the pointer passed on keeps the state
    // alive for the coroutine.
    DeathAnimation(*player, shared_from_this()).Forget();
}

void DeathPlayerState::Exit() {
    _tweenMove.Kill(false);
    _disposable.Clear();
}

Task<> DeathPlayerState::DeathAnimation(CPlayer& owner, std::shared_ptr<DeathPlayerState> state) {
    if (owner.Anim) owner.Anim->CrossFadeInFixedTime("Death1", 0.1f);
    // Slightly longer than the cross-fade, so that the length read next is that of the death
    // animation and not of the one before.
    co_await Delay(0.11);
    const float length = owner.Anim ? owner.Anim->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await Delay(length / 2);
    if (owner.OutlineMy) owner.OutlineMy->SetEnabled(false);
    Transform& body = owner.transform();
    // A form with y scale 1.5 sinks to -4.5; without an animator the depth is -3.
    const float depth = -3.0f * (owner.Anim ? owner.Anim->transform().localScale().y : 1.0f);
    const Vector3 local = body.localPosition();
    state->_tweenMove = Tweens::LocalMove(body, Vector3(local.x, depth, local.z), 3).SetEase(Ease::Linear);

    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    if (!level) co_return;
    for (int point : {0, 1}) {
        Ref<SceneObject> egg = level->CreateEggForFinish();
        if (egg) ZoomForFinishEgg(point, *egg);
    }
}

void DeathPlayerState::ZoomForFinishEgg(int cameraPoint, SceneObject& egg) {
    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    try {
        // Failed lookups here and in Entry all become std::out_of_range, so one catch logs the
        // reason and the egg stays without a zoom.
        if (!level || !level->CameraPoints())
            throw std::out_of_range("the level has no camera points to follow the finish egg");
        const Ref<CameraPoint>& point =
            config_tables::Entry(level->CameraPoints()->cameraPoints, cameraPoint, "CCameraPoints.cameraPoints");
        if (!point) throw std::out_of_range("the level's camera point " + std::to_string(cameraPoint) + " is missing");
        MCamera::ZoomToFinishEgg(*point, egg.transform());
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[DeathPlayerState] The finish egg is not zoomed to: ") + error.what(),
                        DebugColor::Gray);
    }
}

}  // namespace Vornek::PlayerStateMachine

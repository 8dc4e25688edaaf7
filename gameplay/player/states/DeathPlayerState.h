#pragma once
// DeathPlayerState: the player was caught. Enter clears its subscriptions, sets IsAlive false, blocks
// the state machine, scales the damage effect (CFXes::FxDinoDamage) by the local x scale of the form
// animator's object times FXConfig::dino_DamageFX_Scale and plays it, and starts the death sequence:
// a 0.1 s cross-fade to "Death1", a 0.11 s wait, a wait of half the animator's current state length
// (layer 0), the outline off, the body sinking in 3 s (linear) to local y = -3 times the form's local
// y scale, and two finish eggs from the level root that camera points 0 and 1 follow and zoom to
// (CameraSettingsConfig's finish-egg offsets of the region level, 2 s). Exit kills the sink where it
// is (no completion) and clears the subscriptions; it may run more than once.
//
// Decisions: the sequence belongs to the player: it stops when the player is destroyed (the level
// cleared) and never resumes on a destroyed player; a level without camera points, or a region level
// past the zoom tables, gets its eggs without the zoom (the reason is logged as an error).
#include <memory>

#include "gameplay/player/states/PlayerState.h"
#include "platform/async/Task.h"
#include "platform/rx/Disposable.h"
#include "platform/tween/Tween.h"

namespace platform {
class SceneObject;
}

namespace Vornek::PlayerStateMachine {

class DeathPlayerState : public PlayerState, public std::enable_shared_from_this<DeathPlayerState> {
public:
    explicit DeathPlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);
    ~DeathPlayerState() override;

    void Enter() override;
    void Exit() override;

private:
    static platform::Task<> DeathAnimation(Vornek::Tuv_Tamplate::Components::CPlayer& owner,
                                           std::shared_ptr<DeathPlayerState> state);
    static void ZoomForFinishEgg(int cameraPoint, platform::SceneObject& egg);

    platform::rx::CompositeDisposable _disposable;
    platform::Tween _tweenMove;
};

}  // namespace Vornek::PlayerStateMachine

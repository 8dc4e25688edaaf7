// The level root's evolution steps, small jumps and final bounce.
#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "gameplay/player/states/ResetPlayerState.h"
#include "gameplay/player/states/RunPlayerState.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Layers.h"
#include "platform/tween/Tweens.h"

using namespace platform;
using namespace Vornek::PlayerStateMachine;
using Vornek::Corvale::EAllObjectTypes;

namespace {

// Asked again after each tween or wait, since the player can die or vanish in between.
bool Alive(const Ref<Vornek::Tuv_Tamplate::Components::CPlayer>& player) {
    return player && player->IsAlive.Value();
}

}  // namespace

// Only checks and starts the squash; the form changes in EvolveAfterSquash when the tween
// completes, and RearmPlayer follows the bounce.
void LevelData::PlayerEvolutionStep() {
    if (!Alive(_player) || !_player->AllObjectTypes()) return;
    if (static_cast<int>(_player->AllObjectTypes()->ItemType) >= Vornek::Corvale::kLastForm) return;
    Transform* model = Model();
    if (!model) return;
    // Stored before the squash so that EvolveAfterSquash can give the old form its full size back.
    _playerFormBaseScale = model->localScale();
    // The callback tests this reference because the level may be gone when the tween ends.
    Ref<LevelData> self(this);
    Tweens::Scale(*model, _playerFormBaseScale * 0.6f, 0.15f).OnComplete([self] {
        if (self) self->EvolveAfterSquash();
    });
}

void LevelData::EvolveAfterSquash() {
    if (!Alive(_player)) return;
    // Sends the count before raising it, so the first evolution passes 0 and the second 1.
    M::Game->DestroyFenceByEvolutionStep.Execute(_quillmoreStepCounter);
    ++_quillmoreStepCounter;
    // Must change before the skins and RefreshFormReferences, which take the new form from it.
    M::Game->PlayerDinoLvlInGame.SetValue(M::Game->PlayerDinoLvlInGame.Value() + 1);
    M::Game->UpgradePlayerDinoLvlInGame.Execute();
    const int form = M::Game->PlayerDinoLvlInGame.Value();

    // Model still returns the old form here, as the references are not refreshed yet; this undoes
    // its squash to 0.6.
    if (Transform* old = Model()) old->SetLocalScale(_playerFormBaseScale);
    if (_player->FXes() && _player->FXes()->FXUp()) {
        ParticleSystem& up = *_player->FXes()->FXUp();
        up.transform().SetLocalScale(_playerFormBaseScale * M::Config->FXConfig()->fx_LevelUp_Scale);
        up.Play();
    }
    try {
        MTools::SetNewSkinsForPlayer(_player->PlayerSkinsInMainModel(), form);
    } catch (const std::exception& error) {
        ReportTable(error);
        return;
    }
    RefreshFormReferences();
    if (_player->StateMachine) {
        if (_player->CanMove.Value())
            _player->StateMachine->ChangeState(std::make_shared<RunPlayerState>(_player));
        else
            _player->StateMachine->ChangeState(std::make_shared<IdlePlayerState>(_player));
    }
    Transform* model = Model();
    if (!model) return;
    // The new form bounces around its own scale: with base 1 it starts at 0.75, swells to 1.5 and
    // settles at 1.
    const Vector3 base = model->localScale();
    model->SetLocalScale(base * 0.75f);
    if (_player->AllObjectTypes()) {
        // The type is written first because the diet is set on this same object in the next step.
        _player->AllObjectTypes()->ItemType = static_cast<EAllObjectTypes>(form);
        if (_mTools) _mTools->SetDinoFoodPreferences(*_player->AllObjectTypes());
    }
    Ref<LevelData> self(this);
    Ref<Transform> grown(model);
    Tweens::Scale(*model, base * 1.5f, 0.25f).OnComplete([self, grown, base] {
        if (!self || !grown || !Alive(self->_player)) return;
        Tweens::Scale(*grown, base, 0.25f).OnComplete([self] {
            if (self) self->RearmPlayer().Forget();
        });
    });
}

// Works in two halves around a wait. The first renews speed, references and collider contacts, the
// second restores food layers and input. Steps that reopen play depend on the round being open.
Task<> LevelData::RearmPlayer() {
    if (!Alive(_player)) co_return;
    // Sampled once for the first half; the second half needs this value and a fresh check to hold,
    // so a round that ends during the wait stays closed.
    const bool open = RoundOpen();
    const int kind = _player->AllObjectTypes() ? static_cast<int>(_player->AllObjectTypes()->ItemType) : 0;
    // Back to 1, so the new form's first small jump reads the second of its three speeds.
    _allEvolutionCounter = 1;
    try {
        ChangePlayerSpeed(kind * 3);
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
    RefreshFormReferences();
    auto& machine = _player->StateMachine;
    if (open && machine) {
        machine->ChangeState(std::make_shared<IdlePlayerState>(_player));
        _player->CanMove.SetValue(true);
        M::Game->ActiveGameplay.SetValue(true);
        machine->UnBlockStateMachine();
        machine->ChangeState(std::make_shared<ResetPlayerState>());
    }
    // Cleared before the command runs, so that contacts the command registers there are not thrown
    // away.
    M::Game->playerColliderDisposable.Clear();
    M::Game->ActivatePlayerCollider.Execute();
    M::Game->ResetBarSmooth.Execute();
    M::Game->ChangeCameraPointsSettings.Execute(M::Game->PlayerDinoLvlInGame.Value());

    co_await Delay(TimeSpan::FromTicks(30));
    if (!Alive(_player)) co_return;
    if (!M::Game->IsTimeIsOver.Value() && M::Camera && _cameraPoints && !_cameraPoints->cameraPoints.empty())
        M::Camera->ChangeCameraPriority(100, _cameraPoints->cameraPoints[0].get());
    if (_mTools) _mTools->PlayerWasBorn.SetValue(true);
    const int defaultLayer = LayerMask::NameToLayer("Default");
    // All listed food returns to the default layer before SetFoodLayersInLevel runs, so layers
    // given for the former diet do not linger.
    for (const auto& food : M::Game->allFoodInLevel)
        if (food) food->sceneObject()->SetLayer(defaultLayer);
    const bool stillOpen = open && RoundOpen();
    if (stillOpen && _mInput) {
        _mInput->IsEnabled.SetValue(true);
        _mInput->ResetStick();
    }
    M::Game->FoodData().clear();
    M::Game->SetFoodLayersInLevel.Execute();
    M::Game->PlayerFinishEvolution.Execute();
    if (!stillOpen || !machine) co_return;
    // A stick still held carries straight on into running; otherwise the player idles and movement
    // is switched off again.
    if (M::Tools && M::Tools->isJoystickHold) {
        machine->ChangeState(std::make_shared<RunPlayerState>(_player));
    } else {
        machine->ChangeState(std::make_shared<IdlePlayerState>(_player));
        _player->CanMove.SetValue(false);
    }
}

Task<> LevelData::SmallEvolutionJumpPlayer() {
    if (!Alive(_player)) co_return;
    const int kind = _player->AllObjectTypes() ? static_cast<int>(_player->AllObjectTypes()->ItemType) : 0;
    try {
        // For kind 2 the first jump reads entry 1 + 6 = 7 and the second 2 + 6 = 8; min keeps a
        // third at 8 instead of entering the next kind's entries.
        ChangePlayerSpeed(std::min(_allEvolutionCounter, 2) + kind * 3);
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
    ++_allEvolutionCounter;
    Transform* model = Model();
    if (!model) co_return;
    const float levelUp = M::Config->FXConfig()->fx_LevelUp_Scale;
    if (_player->FXes() && _player->FXes()->FxUp_SmallEvolution()) {
        ParticleSystem& small = *_player->FXes()->FxUp_SmallEvolution();
        small.transform().SetLocalScale(model->localScale() * levelUp);
        small.Play();
    }
    _playerFormBaseScale = model->localScale();
    // A local copy, because an evolution starting during the wait overwrites the member.
    const Vector3 base = _playerFormBaseScale;
    Tweens::Scale(*model, base * 0.6f, 0.15f);
    // Remembered so that the check after the wait can tell whether the player has changed form.
    const Ref<SceneObject> form = _player->CurDinoForm;
    co_await DelayRealtime(0.15);
    if (!Alive(_player) || !form || _player->CurDinoForm != form) co_return;
    // If the table has no entry, 1 brings the form back to its size before the squash.
    float grow = 1;
    try {
        grow = config_tables::Entry(M::Config->Core()->SmallEvolutionScales(), M::Game->PlayerDinoLvlInGame.Value(),
                                    "CoreConfig._smallEvolutionScales");
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
    // The form keeps this size, and the next jump starts from it: two jumps at 1.1 end at 1.21
    // times the original.
    Tweens::Scale(form->transform(), base * grow, 0.25f);
    if (_player->FXes() && _player->FXes()->FxTrail) {
        Transform& trail = _player->FXes()->FxTrail->transform();
        // Grows with each jump: 1.25 after one, 1.5625 after two.
        trail.SetLocalScale(trail.localScale() * 1.25f);
    }
}

Task<> LevelData::FinalBouncePlayer() {
    if (!Alive(_player)) co_return;
    // Blocked before the jump animation starts, and this method does not unblock it.
    if (_player->StateMachine) _player->StateMachine->BlockStateMachine();
    _player->CanMove.SetValue(false);
    if (_player->Anim) _player->Anim->CrossFadeInFixedTime("Jump1", 0);
    co_await DelayRealtime(JumpTimeDelay);
    // Fetched after the delay, since the form seen before it may no longer be current.
    Transform* model = Model();
    if (!Alive(_player) || !model) co_return;
    _playerFormBaseScale = model->localScale();
    // Nothing here scales the form back, so it rests at 0.6 of its size when the tween ends.
    Tweens::Scale(*model, _playerFormBaseScale * 0.6f, 0.15f);
}

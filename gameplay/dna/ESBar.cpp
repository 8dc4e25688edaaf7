#include "gameplay/dna/ESBar.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/Managers.h"
#include "gameplay/dna/CBarData.h"
#include "gameplay/dna/IconsConfig.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/FinishRunState.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Routine.h"
#include "platform/tween/Tweens.h"

using namespace platform;
using Vornek::Quillmore::Components::CBarData;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore::Systems {

ESBar::ESBar() = default;
ESBar::~ESBar() = default;

namespace {

Ref<LevelData> CurrentLevel() {
    return M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
}

CameraPoint* EvolutionPoint(const LevelData& level) {
    if (!level.CameraPoints()) return nullptr;
    const auto& points = level.CameraPoints()->cameraPoints;
    return points.size() > 2 && points[2] ? points[2].get() : nullptr;
}

}  // namespace

int ESBar::Form() const {
    return M::Game ? M::Game->PlayerDinoLvlInGame.Value() : 0;
}

void ESBar::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    if (CBarData* bar = entity.EComponent<CBarData>()) Register(*bar).Forget();
}

void ESBar::OnEntityUnregistered(Tessaly::Core::Entity& entity) {
    if (CBarData* bar = entity.EComponent<CBarData>(); bar && bar->FinishCircle())
        bar->FinishCircle()->sceneObject()->SetActive(false);
}

Task<> ESBar::Register(CBarData& bar) {
    Ref<CBarData> keep(&bar);
    Ref<LevelData> level = CurrentLevel();
    _player = level ? level->Player() : Ref<CPlayer>();
    co_await DelayRealtime(0.1);
    _mWorld = co_await Managers::ResolveAsync<Vornek::Quillmore::AppManagers::MWorld>();
    Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    _iconsConfig = config ? Ref<::Quillmore::Configs::IconsConfig>(config->IconsConfig()) : nullptr;
    // The bar may have gone (or been hidden) meanwhile.
    if (!keep || !keep->isActiveAndEnabled() || !M::Game) co_return;
    _token = CancellationTokenSource();
    LoadStartAndEndImageForBar(bar);
    ResetBarLine(bar);
    if (_player) InitializeBar(*_player, bar);

    rx::CompositeDisposable& owned = bar.LifetimeDisposables;
    M::Game->ResetBarSmooth.Subscribe([this, keep] { OnReset(*keep); }).AddTo(owned);
    M::Game->AddValueToGrowingBarLine.Subscribe([this, keep](float percent) { OnBite(*keep, percent); }).AddTo(owned);
    M::Game->StartSmallEvolution
        .Subscribe([] {
            if (Ref<LevelData> current = CurrentLevel()) current->SmallEvolutionJumpPlayer().Forget();
        })
        .AddTo(owned);
    M::Game->TimeIsOver.Subscribe([this, keep] { OnTimeIsOver(*keep); }).AddTo(owned);
    if (_player)
        _player->IsAlive.Where([](bool alive) { return !alive; })
            .Subscribe([this](bool) { _token.Cancel(); })
            .AddTo(owned);
}

void ESBar::InitializeBar(CPlayer& player, CBarData& bar) {
    _isFull = false;
    for (const Ref<ui::Image>& slot : bar.FoodImages())
        if (slot) slot->sceneObject()->SetActive(false);
    const auto& diet = player.AllObjectTypes() ? player.AllObjectTypes()->PreferFoodTypes()
                                               : std::vector<Vornek::Corvale::EAllObjectTypes>{};
    const size_t slots = bar.FoodImages().size();
    for (size_t i = 0; i < diet.size() && i < slots; ++i)
        if (bar.FoodImages()[i] && _iconsConfig)
            bar.FoodImages()[i]->SetSprite(_iconsConfig->GetFoodSpriteByIndex(static_cast<int>(diet[i])));
    ChangeBorderForPreferenceImage(static_cast<int>(diet.size()), bar);
}

void ESBar::ChangeBorderForPreferenceImage(int count, CBarData& bar) {
    const auto& slots = bar.FoodImages();
    for (int i = 0; i < count && i < static_cast<int>(slots.size()); ++i)
        if (slots[static_cast<size_t>(i)]) slots[static_cast<size_t>(i)]->sceneObject()->SetActive(true);
}

void ESBar::LoadStartAndEndImageForBar(CBarData& bar) {
    if (!_iconsConfig) return;
    const int form = Form();
    if (bar.PlayerDino()) bar.PlayerDino()->SetSprite(_iconsConfig->GetActiveDinoSpriteByIndex(form % 8));
    if (bar.PlayerNextDino())
        bar.PlayerNextDino()->SetSprite(_iconsConfig->GetDisabledDinoSpriteByIndex((form + 1) % 8));
}

void ESBar::SetFinalDinoSpriteForEvolution(CBarData& bar) {
    if (_iconsConfig && bar.PlayerNextDino())
        bar.PlayerNextDino()->SetSprite(_iconsConfig->GetActiveDinoSpriteByIndex((Form() + 1) % 8));
}

void ESBar::ResetBarLine(CBarData& bar) {
    if (bar.FillImg()) bar.FillImg()->SetFillAmount(0);
}

void ESBar::ResetBarLineSmooth(CBarData& bar) {
    M::Game->BarInResetProcess.SetValue(true);
    HideFinishBarLogic(bar);
    FillProgressBar(bar, 0, [] {
        if (M::Game) M::Game->BarInResetProcess.SetValue(false);
    });
}

void ESBar::FillProgressBar(CBarData& bar, float endValue, std::function<void()> onComplete) {
    _progressBarTween.Kill(false);
    if (!bar.FillImg()) return;
    Ref<ui::Image> fill = bar.FillImg();
    _fillTarget = Mathf::Clamp01(endValue);
    _progressBarTween =
        Tweens::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, endValue, 0.3f)
            .SetTarget(fill)
            .OnComplete([onComplete = std::move(onComplete)] {
                if (onComplete) onComplete();
            });
}

void ESBar::OnBite(CBarData& bar, float percent) {
    if (M::Game->BarInResetProcess.Value() || !bar.FillImg()) return;
    const float f = percent / 100.0f;
    const float from = _progressBarTween.IsActive() ? _fillTarget : bar.FillImg()->fillAmount();
    Ref<CBarData> keep(&bar);
    FillProgressBar(bar, from + f, [this, keep] {
        if (keep) CheckForEvolution(*keep);
    });
    M::Game->CurrrentPercentFoodAtLevel.SetValue(M::Game->CurrrentPercentFoodAtLevel.Value() + f);
}

void ESBar::CheckForEvolution(CBarData& bar) {
    if (!bar.FillImg()) return;
    const float fill = bar.FillImg()->fillAmount();
    if (fill >= 0.26f && fill <= 0.36f) {
        FillProgressBar(bar, 0.36f, {});
        M::Game->StartSmallEvolution.Execute();
    }
    if (fill >= 0.63f && fill <= 0.73f) {
        FillProgressBar(bar, 0.73f, {});
        M::Game->StartSmallEvolution.Execute();
    }
    if (fill >= 1 && !_isFull) {
        if (_iconsConfig && bar.PlayerNextDino())
            bar.PlayerNextDino()->SetSprite(_iconsConfig->GetActiveDinoSpriteByIndex((Form() + 1) % 8));
        ShowFinishBarLogic(bar);
        _isFull = true;
        JumpEvolutionLogic().Forget();
    }
}

void ESBar::ShowFinishBarLogic(CBarData& bar) {
    if (bar.FxFullnessBar()) bar.FxFullnessBar()->Play();
    SetFinalDinoSpriteForEvolution(bar);
    if (bar.FinishCircle()) bar.FinishCircle()->sceneObject()->SetActive(true);
}

void ESBar::HideFinishBarLogic(CBarData& bar) {
    if (bar.FinishCircle()) bar.FinishCircle()->sceneObject()->SetActive(false);
}

Task<> ESBar::JumpEvolutionLogic() {
    Ref<LevelData> level = CurrentLevel();
    if (!_player || !_player->IsAlive.Value() || !level) co_return;
    const int kind = _player->AllObjectTypes() ? static_cast<int>(_player->AllObjectTypes()->ItemType) : 0;
    if (kind >= static_cast<int>(Vornek::Corvale::EAllObjectTypes::Carnotaurus7)) co_return;
    level->PlayerInEvaluateProcess = true;
    if (M::Camera) M::Camera->ChangeCameraPriority(100, EvolutionPoint(*level));
    M::Game->PlayerIsEvaluate.Execute();
    level->PlayerEvolutionStep();
}

void ESBar::OnReset(CBarData& bar) {
    M::Game->BarInResetProcess.SetValue(true);
    LoadStartAndEndImageForBar(bar);
    ResetBarLineSmooth(bar);
    if (_player) InitializeBar(*_player, bar);
}

void ESBar::OnTimeIsOver(CBarData& bar) {
    _progressBarTween.Kill(false);
    bar.sceneObject()->SetActive(false);
    if (_player && _player->IsAlive.Value()) FinalJumpLogic().Forget();
}

Task<> ESBar::FinalJumpLogic() {
    try {
        Ref<LevelData> level = CurrentLevel();
        if (!_player || !_player->IsAlive.Value() || !level) co_return;
        Ref<CPlayer> player = _player;
        const CancellationToken token = _token.Token();
        level->PlayerInEvaluateProcess = true;
        M::Game->ChangeCameraPointsSettings.Execute(Form());
        if (M::Camera) M::Camera->ChangeCameraPriority(100, EvolutionPoint(*level));
        StartRoutine(*this, MTools::LerpLookTo(player->sceneObject(), Vector3(0, 0, -1), 1));
        co_await DelayRealtime(1.0, token);
        if (!player || !player->Anim || !level) co_return;
        Ref<Transform> model(&player->Anim->transform());
        const Vector3 base = model->localScale();
        level->FinalBouncePlayer().Forget();
        co_await DelayRealtime(0.1, token);
        if (!player || !player->Anim) co_return;
        co_await DelayRealtime(player->Anim->GetCurrentAnimatorStateInfo(0).length / 2, token);
        if (!player || !player->Anim || !model) co_return;
        player->Anim->CrossFadeInFixedTime("JumpDown", 0);
        Tweens::Scale(*model, base * 1.75f, 0.25f).OnComplete([this, model, base] {
            if (model) Tweens::Scale(*model, base, 0.25f).OnComplete([this] { CreateEggAndRun(); });
        });
    } catch (const OperationCanceled&) {
    } catch (const std::exception&) {
    }
}

void ESBar::CreateEggAndRun() {
    Ref<LevelData> level = CurrentLevel();
    if (!_player || !_player->IsAlive.Value() || !level) return;
    Ref<SceneObject> egg = level->CreateEggForFinish();
    CameraPoint* point = EvolutionPoint(*level);
    if (egg && point) {
        try {
            MCamera::ZoomToFinishEgg(*point, egg->transform());
        } catch (const std::out_of_range&) {
        }
    }
    if (auto& machine = _player->StateMachine) {
        machine->UnBlockStateMachine();
        machine->ChangeState(std::make_shared<Vornek::PlayerStateMachine::FinishRunState>(_player));
        _player->SetEnabled(false);
        machine->BlockStateMachine();
    } else {
        _player->SetEnabled(false);
    }
}

}  // namespace Vornek::Quillmore::Systems

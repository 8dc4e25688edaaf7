/*
 * Carries a level from its egg to a live player. Initialize resolves the managers, resets shared
 * round values and calls PlaceEgg, whose subscription to the egg's break leads through OnEggBroken
 * to SpawnPlayer and then ShowRoundScreen. The form number in MGame::PlayerDinoLvlInGame and the
 * object in _player->CurDinoForm have to agree, so RefreshFormReferences must run after a form
 * change and before Model is used. OnDisable ends the subscriptions, whose callbacks hold a bare
 * pointer to this object.
 */
#include "app_template/level/LevelData.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/screens/GameScreen.h"
#include "architecture/Managers.h"
#include "gameplay/eggs/CEgg.h"
#include "gameplay/player/CTrail.h"
#include "platform/assets/Instantiate.h"
#include "platform/async/Awaitables.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "ui_kit/gui/MGui.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Tuv_Tamplate::Components::CPlayer;

Task<> LevelData::Initialize(DateTime levelStartLoadTime) {
    VxLog::Log(text::Format("[Level] Start Initialize: {0}", DateTime::Now() - levelStartLoadTime), DebugColor::Red);
    _mTools = co_await Managers::ResolveAsync<MTools>();
    _mInput = co_await Managers::ResolveAsync<MInput>();
    _quillmoreStepCounter = 0;
    if (_mTools) {
        _mTools->PlayerWasBorn.SetValue(false);
        _mTools->shakeSessionEnd = true;
    }
    // Set before the egg is placed, because RefreshFormReferences later picks the player's form
    // object by this number.
    M::Game->PlayerDinoLvlInGame.SetValue(static_cast<int>(_playerFormForStartLevel));
    // The flag is raised whatever bool the event carries, and only the next round start lowers it;
    // RoundOpen reads it.
    M::Game->GameEndConditionReached.Subscribe([this](bool) { _roundEnded = true; }).AddTo(_levelDisposable);
    M::Game->OnRoundStarted.Subscribe([this] { _roundEnded = false; }).AddTo(_levelDisposable);
    PlaceEgg();
    VxLog::Log(text::Format("[Level] Egg Finish Initialize: {0}", DateTime::Now() - levelStartLoadTime),
               DebugColor::Red);
}

void LevelData::ReportTable(const std::exception& error) {
    VxLog::LogError(std::string("[LevelData] ") + error.what(), DebugColor::Gray);
}

// Table lookups throw out_of_range, and the catch ends the placing at that step. An egg created
// before the throw stays: with no scale entry, for example, it keeps its template's scale and the
// camera points are not moved to it.
void LevelData::PlaceEgg() {
    if (!_playerStartPoint) {
        VxLog::LogError("[LevelData] The level has no player start point; no egg is placed", DebugColor::Gray);
        return;
    }
    try {
        const Ref<Prefab>& egg = M::Config->Core()->GetEggForCurrentRegion(M::Data->CurrentRegion());
        // Sends an empty template down the same path as a missing table entry.
        if (!egg) throw std::out_of_range("CoreConfig.eggs has no template for the region");
        const int regionLevel = M::Data->CurrentRegionLevel();
        _egg = Instantiate(*egg, _playerStartPoint->position(), Quaternion::identity(), &transform());
        if (auto* component = _egg->GetComponent<Vornek::Quillmore::Components::CEgg>()) {
            const float scale = config_tables::Entry(component->EggsScale(), regionLevel, "CEgg._eggsScale");
            // Replaces the template's own scale instead of multiplying it: an entry of 1.2 gives
            // (1.2, 1.2, 1.2).
            _egg->transform().SetLocalScale(Vector3::one() * scale);
        }
        MCamera::SetCameraPointTarget(_cameraPoints.get(), &_egg->transform());
        const CameraSettingsConfig& camera = *M::Config->CameraSettingsConfig();
        // Only the first camera point gets the egg offsets, and the guard covers a level without
        // points.
        if (_cameraPoints && !_cameraPoints->cameraPoints.empty() && _cameraPoints->cameraPoints[0])
            MCamera::SetCameraPointPosition(
                *_cameraPoints->cameraPoints[0],
                config_tables::Entry(camera.followOffset_ForFinishEgg_ZoomNear, regionLevel,
                                     "CameraSettingsConfig.followOffset_ForFinishEgg_ZoomNear"),
                config_tables::Entry(camera.trackedObjectOffset_ForFinishEgg_ZoomNear, regionLevel,
                                     "CameraSettingsConfig.trackedObjectOffset_ForFinishEgg_ZoomNear"));
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
    // Stands outside the try, so a table error above does not keep the player from being spawned
    // when the break is signalled.
    if (_mTools) _mTools->TheEggIsDestroy.Subscribe([this] { OnEggBroken().Forget(); }).AddTo(_levelDisposable);
}

// Awaiting the spawn first means the screen appears after the player is set up; it is also shown
// when SpawnPlayer returns early.
Task<> LevelData::OnEggBroken() {
    if (_hasTutorial && _mTools) _mTools->ShowInfinityTutorial.Execute();
    co_await SpawnPlayer();
    ShowRoundScreen();
}

void LevelData::ShowRoundScreen() {
    GameScreen* screen = M::Gui ? M::Gui->TryGet<GameScreen>() : nullptr;
    if (!screen) {
        VxLog::LogError("[LevelData] The in-round screen is not shown; the DNA bar stays hidden", DebugColor::Gray);
        return;
    }
    if (_isBonusLevel) {
        screen->BonusLevelTextVisibleState(true);
        return;
    }
    screen->BonusLevelTextVisibleState(false);
    screen->BarShow();
}

// Creates the player, puts on its skin, then collects references to the form, since the scale
// tween, the diet and the speed all build on them. Each early return leaves PlayerWasBorn false,
// as it is set on the last line only.
Task<> LevelData::SpawnPlayer() {
    M::Game->ChangeCameraPointsSettings.Execute(0);
    const Ref<Prefab>& playerTemplate = M::Config->Core()->PlayerTemplate();
    if (!playerTemplate || !_playerStartPoint) {
        VxLog::LogError("[LevelData] CoreConfig has no player template or the level no start point; no player",
                        DebugColor::Gray);
        co_return;
    }
    Ref<SceneObject> spawned =
        Instantiate(*playerTemplate, _playerStartPoint->position(), Quaternion::identity(), &transform());
    _player = Ref<CPlayer>(spawned->GetComponent<CPlayer>());
    if (!_player) {
        VxLog::LogError("[LevelData] The player template has no CPlayer", DebugColor::Gray);
        co_return;
    }
    M::Game->ChangeCameraPointsSettings.Execute(M::Game->PlayerDinoLvlInGame.Value());
    // Until here the camera points followed the egg.
    MCamera::SetCameraPointTarget(_cameraPoints.get(), &_player->transform());
    Object::Destroy(_playerStartPoint->sceneObject().get());
    PlayerInEvaluateProcess = false;

    const int form = static_cast<int>(_playerFormForStartLevel);
    try {
        MTools::SetNewSkinsForPlayer(_player->PlayerSkinsInMainModel(), form);
    } catch (const std::exception& error) {
        ReportTable(error);
        co_return;
    }
    // Has to precede Model, which returns null until CurDinoForm is filled in.
    RefreshFormReferences();
    if (_player->AllObjectTypes()) _player->AllObjectTypes()->ItemType = _playerFormForStartLevel;
    if (Transform* model = Model()) {
        // The template's scale is read before it is zeroed, because it is the target the tween
        // grows back to.
        const Vector3 scale = model->localScale();
        model->SetLocalScale(Vector3::zero());
        Tweens::Scale(*model, scale, 0.3f).SetEase(Ease::Linear);
    }
    if (_player->AllObjectTypes() && _mTools) _mTools->SetDinoFoodPreferences(*_player->AllObjectTypes());
    co_await Delay(TimeSpan::FromTicks(30));
    // The level goes on running during the wait, so the player may be gone by now.
    if (!_player) co_return;
    M::Game->ActivatePlayerCollider.Execute();
    try {
        // The speed table holds three entries per form: form 2 starts at entry 6, and its small
        // jumps use 7 and 8.
        ChangePlayerSpeed(form * 3);
    } catch (const std::out_of_range& error) {
        ReportTable(error);
    }
    if (_mTools) _mTools->PlayerWasBorn.SetValue(true);
}

// Rebuilds the cached references from the current form number. A number outside the form list
// leaves CurDinoForm empty, and the animator and collider then become empty too, so users of these
// fields must test them.
void LevelData::RefreshFormReferences() {
    if (!_player) return;
    auto& forms = _player->PlayerSkinsInMainModel();
    const int form = M::Game->PlayerDinoLvlInGame.Value();
    _player->CurDinoForm =
        form >= 0 && form < static_cast<int>(forms.size()) ? forms[static_cast<size_t>(form)] : Ref<SceneObject>();
    _player->Anim = _player->CurDinoForm ? Ref<Animator>(_player->CurDinoForm->GetComponentInChildren<Animator>(true))
                                         : Ref<Animator>();
    _player->OutlineMy = Ref<Outline>(_player->sceneObject()->GetComponentInChildren<Outline>(true));
    if (_player->FXes())
        _player->FXes()->FxTrail = Ref<Vornek::Quillmore::Components::CTrail>(
            _player->sceneObject()->GetComponentInChildren<Vornek::Quillmore::Components::CTrail>(true));
    // The collider is looked up on the animator's object, so Anim has to be assigned first.
    _player->CurCollider =
        _player->Anim ? Ref<Collider>(_player->Anim->sceneObject()->GetComponent<Collider>()) : Ref<Collider>();
}

// The pointer belongs to the current form only; fetch it again after a wait or a form change.
Transform* LevelData::Model() const {
    return _player && _player->CurDinoForm ? &_player->CurDinoForm->transform() : nullptr;
}

void LevelData::ChangePlayerSpeed(int index) {
    // A missing entry throws before the assignment, so the old speed stays; callers catch the
    // error.
    _player->Speed = config_tables::Entry(M::Config->Core()->PlayerSpeed(), index, "CoreConfig._playerSpeed");
}

bool LevelData::RoundOpen() const {
    return !_roundEnded && M::Game && !M::Game->IsTimeIsOver.Value();
}

Ref<SceneObject> LevelData::CreateEggForFinish() {
    const Ref<Prefab>& egg = M::Config->Core()->EggForFinishTemplate();
    if (!egg || !_player) return {};
    // The copy is a child of the level root, so it does not move with the player, and the caller
    // has to scale it up to make it visible.
    Ref<SceneObject> copy = Instantiate(*egg, _player->transform().position(), Quaternion::identity(), &transform());
    copy->transform().SetLocalScale(Vector3::zero());
    return copy;
}

void LevelData::OnDisable() {
    if (M::Game) M::Game->allFoodInLevel.clear();
    if (_mTools) _mTools->ResetTools();
    // Drops the round and egg callbacks, so none of them runs on a disabled level.
    _levelDisposable.Clear();
}

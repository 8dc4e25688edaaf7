#pragma once
// CoreConfig: the game's core tuning, a configuration asset ("Configs/CoreConfig"). Code only reads
// it; the defaults are those of a new asset. "form" is the player's form index 0 to 8: the per-form
// tables need nine entries and _playerSpeed 27 (index form * 3 + sub-step: 0 after an evolution, 1
// and 2 after the two small evolution jumps). Object templates and effects are templates of the
// resources ({"asset": "..."}), spawned or copied by their readers.
#include <string>
#include <vector>

#include "app_template/configs/EggTemplates.h"
#include "app_template/configs/GameStart.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/rx/ReactiveProperty.h"

class CoreConfig : public platform::Object {
public:
    // Length of a round's countdown, seconds.
    float SecondsForTimer() const { return _secondsForTimer; }
    float WinScreenDelay() const { return _winScreenDelay; }
    float LooseScreenDelay() const { return _looseScreenDelay; }
    bool ShowRestartOnGameScreen() const { return _showRestartOnGameScreen; }
    ::GameStart GameStart() const { return _gameStart; }
    float PointerVisibleDistance() const { return _pointerVisibleDistance; }
    const platform::Ref<platform::Prefab>& EggForFinishTemplate() const { return _eggForFinishTemplate; }
    const platform::Ref<platform::Prefab>& PlayerTemplate() const { return _playerTemplate; }
    const platform::Ref<platform::Prefab>& EnemyTemplate() const { return _enemyTemplate; }
    const platform::Ref<platform::Material>& GrayMat() const { return grayMat; }
    const std::vector<platform::Ref<platform::Prefab>>& FxesDnk() const { return _fxesDNK; }
    const std::vector<platform::Ref<platform::Prefab>>& EnemyDinoForms() const { return _enemyDinoForms; }
    const std::vector<float>& PlayerSpeed() const { return _playerSpeed; }
    const std::vector<float>& PlayerSpeedRunAnimationLimit() const { return _playerSpeedRunAnimationLimit; }
    const std::vector<float>& DistanceForFoodOutline() const { return _distanceForFoodOutline; }
    const std::vector<float>& SmallEvolutionScales() const { return _smallEvolutionScales; }
    int MaxBarIterationInOnePlaySession() const { return _maxBarIterationInOnePlaySession; }
    // The app store's details page; the rate-us dialog adds the query parameter id (the bundle identifier).
    const std::string& StorePageAddress() const { return _storePageAddress; }

    // The egg template of `region` (its only caller passes MData::CurrentRegion); std::out_of_range
    // naming the table when the region has none.
    const platform::Ref<platform::Prefab>& GetEggForCurrentRegion(Vornek::Quillmore::Enums::Regions region) const;

    float _secondsForTimer = 0;
    std::vector<int> levelRewards;
    int rateUsFrequency = 5;
    int NotificationsPermissionLevel = 1;
    float _winScreenDelay = 0.75f;
    float _looseScreenDelay = 0.25f;
    bool _showRestartOnGameScreen = false;
    ::GameStart _gameStart = ::GameStart::StartOnTap;
    // The GUI manager binds the opacity of its static canvas to it.
    platform::rx::ReactiveProperty<bool> ShowUI{true};
    float _pointerVisibleDistance = 0;
    EggTemplates eggs;
    platform::Ref<platform::Prefab> _eggForFinishTemplate;
    platform::Ref<platform::Prefab> _playerTemplate;
    platform::Ref<platform::Prefab> _enemyTemplate;
    platform::Ref<platform::Material> grayMat;
    std::vector<platform::Ref<platform::Prefab>> _fxesDNK;
    std::vector<platform::Ref<platform::Prefab>> _enemyDinoForms;
    std::vector<float> _playerSpeed;
    std::vector<float> _playerSpeedRunAnimationLimit;
    std::vector<float> _distanceForFoodOutline;
    std::vector<float> _smallEvolutionScales;
    int _maxBarIterationInOnePlaySession = 0;
    platform::Ref<platform::Prefab> DinoFx;
    std::string _storePageAddress = "https://play.google.com/store/apps/details";
};

#pragma once
// MTools: the signals and flags shared around the start egg and the player's life, and a set of shared
// operations: form (skin) switching of the player and the enemies, the diets, the edible-food test, a
// turning routine and three tween operations. Its registration completes at once.
//
// Decisions: the operations check their inputs instead of reading out of range: a form index outside
// the player's form list or the enemy form table, a kind without a diet in DinoPreferencesConfig, and
// a missing object raise std::out_of_range / std::invalid_argument naming what is missing, before
// anything changes. The routine and the tweens act only while their object lives (the tweens have it
// as their target).
#include <functional>
#include <vector>

#include "architecture/Manager.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "platform/async/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}

class MTools : public Manager<MTools> {
public:
    using CAllObjectTypes = Vornek::Quillmore::Components::CAllObjectTypes;

    // Raised by the lobby's play button when it starts a round.
    platform::rx::ReactiveCommand<> StartRoundAfterTapPlayButton;
    // Raised when the start egg has broken.
    platform::rx::ReactiveCommand<> TheEggIsDestroy;
    platform::rx::ReactiveCommand<> ShowInfinityTutorial;
    // True while the player exists in the level.
    platform::rx::ReactiveProperty<bool> PlayerWasBorn{false};
    bool shakeSessionEnd = false;
    // The last forward scale tween started by ScaleObject.
    platform::Tween tween;
    bool isJoystickHold = false;

    // True when the collider is a key of MGame::FoodData.
    bool CanIEatThisTarget(const platform::Collider& target) const;
    // True when the target's kind is in this creature's diet.
    static bool CheckDinoFoodPreference(const CAllObjectTypes& self, const CAllObjectTypes& target);
    // Replaces the diet by the one of its kind in DinoPreferencesConfig.
    void SetDinoFoodPreferences(CAllObjectTypes& types) const;
    // Deactivates every form object, then activates the one at `form`.
    static void SetNewSkinsForPlayer(std::vector<platform::Ref<platform::SceneObject>>& forms, int form);
    // A copy of CoreConfig::EnemyDinoForms[form] at the enemy's position with the rotation of its
    // placeholder, under the enemy; the placeholder is destroyed.
    platform::Ref<platform::SceneObject> SetNewSkinsForEnemy(Vornek::Quillmore::Components::CEnemy& enemy,
                                                             int form) const;
    // Turns the object to face `direction` over `duration` seconds of scaled time (at once for 0).
    static platform::Routine LerpLookTo(platform::Ref<platform::SceneObject> object, platform::Vector3 direction,
                                        float duration);
    static void ShakeObject(platform::SceneObject& object, float duration, platform::Vector3 strength,
                            std::function<void()> action);
    void ScaleObject(platform::SceneObject& object, float duration, platform::Vector3 scale);
    static void FadeObject(platform::Renderer& renderer, float value, float duration, std::function<void()> action);
    void ResetTools() { PlayerWasBorn.SetValue(false); }
};

/*
 * Supplies gameplay code with lookups in the game's food data and config tables, form switching,
 * and timed turning, shaking, scaling and fading. The form and diet operations fetch and check
 * their table entry first and change objects afterwards. The turning routine advances by being
 * resumed, whereas the tween operations hand their work to Tweens and continue in completion
 * callbacks.
 */
#include "app_template/managers/MTools.h"

#include <stdexcept>
#include <string>

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "gameplay/enemies/CEnemy.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

using namespace platform;

bool MTools::CanIEatThisTarget(const Collider& target) const {
    if (!M::Game) return false;
    // The map is keyed by a reference to a non-const collider, hence the const_cast; the key
    // serves only for the lookup.
    return M::Game->FoodData().count(Ref<Collider>(const_cast<Collider*>(&target))) > 0;
}

bool MTools::CheckDinoFoodPreference(const CAllObjectTypes& self, const CAllObjectTypes& target) {
    for (auto kind : self.PreferFoodTypes())
        if (kind == target.ItemType) return true;
    return false;
}

void MTools::SetDinoFoodPreferences(CAllObjectTypes& types) const {
    const auto& diets = M::Config->DinoPreferencesConfig()->ListDinoPreference();
    // The numeric value of ItemType is the index into the diet list, so the order of that list
    // must match the enum.
    const FoodTypes& diet =
        config_tables::Entry(diets, static_cast<int>(types.ItemType), "DinoPreferencesConfig._listDinoPreference");
    types.PreferFoodTypes().assign(diet.types.begin(), diet.types.end());
}

void MTools::SetNewSkinsForPlayer(std::vector<Ref<SceneObject>>& forms, int form) {
    const Ref<SceneObject>& chosen = config_tables::Entry(forms, form, "CPlayer.PlayerSkinsInMainModel");
    // Checked before the loop, so a missing form throws while the current one is still active.
    if (!chosen)
        throw std::invalid_argument("MTools: the player's form object " + std::to_string(form) + " is missing");
    for (auto& object : forms)
        if (object) object->SetActive(false);
    chosen->SetActive(true);
}

Ref<SceneObject> MTools::SetNewSkinsForEnemy(Vornek::Quillmore::Components::CEnemy& enemy, int form) const {
    const Ref<Prefab>& model =
        config_tables::Entry(M::Config->Core()->EnemyDinoForms(), form, "CoreConfig._enemyDinoForms");
    if (!model)
        throw std::invalid_argument("MTools: CoreConfig._enemyDinoForms has no template for form " +
                                    std::to_string(form));
    // The rotation is read while the placeholder still exists; an enemy without one gets the
    // identity rotation.
    const Quaternion rotation =
        enemy.enemyBaseForm ? enemy.enemyBaseForm->transform().rotation() : Quaternion::identity();
    Ref<SceneObject> copy = Instantiate(*model, enemy.transform().position(), rotation, &enemy.transform());
    if (enemy.enemyBaseForm) Object::Destroy(enemy.enemyBaseForm.get());
    return copy;
}

Routine MTools::LerpLookTo(Ref<SceneObject> object, Vector3 direction, float duration) {
    if (!object) co_return;
    // Built from the forward direction alone, so any roll the object had is not part of the
    // starting rotation.
    const Quaternion from = Quaternion::LookRotation(object->transform().forward());
    const Quaternion to = Quaternion::LookRotation(direction);
    const double start = Time::timeAsDouble();
    for (;;) {
        co_yield nullptr;
        // The object may have been destroyed while the routine was suspended, so it is tested
        // after every resume.
        if (!object) co_return;
        // With a duration of 2 seconds, half a second in gives t = 0.25. A duration of 0 gives 2,
        // so the first resume applies the rotation and finishes.
        const double t = duration > 0 ? (Time::timeAsDouble() - start) / duration : 2.0;
        object->transform().SetRotation(Quaternion::Slerp(from, to, static_cast<float>(t)));
        if (t > 1) co_return;
    }
}

void MTools::ShakeObject(SceneObject& object, float duration, Vector3 strength, std::function<void()> action) {
    Tweens::ShakeScale(object.transform(), duration, strength, 10, 90.0f, true).OnComplete([action] {
        // The callback is optional; calling an empty std::function would throw.
        if (action) action();
    });
}

void MTools::ScaleObject(SceneObject& object, float duration, Vector3 scale) {
    // Stops the previous forward tween so that two of them don't drive a scale at once.
    tween.Kill(false);
    Transform& target = object.transform();
    tween = Tweens::Scale(target, scale, duration);
    tween.OnComplete([keep = Ref<SceneObject>(&object), duration] {
        // The way back takes the same duration again, so 0.3 gives 0.6 seconds in total. It ends
        // at scale one, whatever the scale was before the call.
        if (keep) Tweens::Scale(keep->transform(), Vector3::one(), duration).OnComplete([] {});
    });
}

void MTools::FadeObject(Renderer& renderer, float value, float duration, std::function<void()> action) {
    Ref<Material> material = renderer.material();
    if (!material) throw std::invalid_argument("MTools: the renderer has no material to fade");
    // Both lambdas hold the material fetched above, so the fade reads and writes the same one
    // throughout.
    Tweens::ToAlpha([material] { return material->color(); }, [material](Color c) { material->SetColor(c); }, value,
                    duration)
        .SetTarget(Ref<Renderer>(&renderer))
        .OnComplete([action] {
            if (action) action();
        });
}

/*
 * Hands a limited set of arrow pivots out to chasing enemies and takes them back when the chase
 * ends. Registration caches the player, sets the arrows up and subscribes the handlers, which then
 * do the work as signals arrive. Two records describe the same state: the active flag of a pivot
 * says whether it is taken, and _enemyArrowConnection says by whom, so both must change together.
 * The subscriptions live as long as the component they capture.
 */
#include "gameplay/arrows/ESArrows.h"

#include <algorithm>

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MGame.h"
#include "gameplay/arrows/CArrowPoints.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CArrowPoints;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore::Systems {

ESArrows::ESArrows() {
    // Room for eight pairs without reallocation; it is not a limit, as the number of pivots sets
    // that.
    _enemyArrowConnection.reserve(8);
}

ESArrows::~ESArrows() = default;

// Without a game manager the form is 0, so the first entry of each table applies.
int ESArrows::Form() {
    return M::Game ? M::Game->PlayerDinoLvlInGame.Value() : 0;
}

// Compares by address in a linear search, which is enough for the few pairs held at once.
Transform* ESArrows::PivotOf(const CEnemy& enemy) const {
    for (const auto& [holder, pivot] : _enemyArrowConnection)
        if (holder.get() == &enemy) return pivot.get();
    return nullptr;
}

void ESArrows::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CArrowPoints* ap = entity.EComponent<CArrowPoints>();
    if (!ap) return;
    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    // Must be set before ArrowsInitialization, which reads the position from it. Without a level
    // the player is null and the arrows are only scaled.
    _player = level ? level->Player() : Ref<CPlayer>();
    ArrowsInitialization(*ap);
    OnEnemyRunToPlayer(*ap);
    OnEnemyStopRunToPlayer(*ap);
    // The lambda holds a raw pointer to the component, so the subscription is tied to the
    // component's own lifetime.
    if (M::Game)
        M::Game->TimeIsOver.Subscribe([ap] { ap->sceneObject()->SetActive(false); }).AddTo(ap->LifetimeDisposables);
}

// Walks all the pivots and not just the connected ones, so that each counts as free at the next
// registration.
void ESArrows::OnEntityUnregistered(Tessaly::Core::Entity& entity) {
    if (CArrowPoints* ap = entity.EComponent<CArrowPoints>())
        for (const auto& pivot : ap->ArrowPivots())
            if (pivot) pivot->sceneObject()->SetActive(false);
    _enemyArrowConnection.clear();
}

void ESArrows::ScaleArrows(CArrowPoints& ap, int form) {
    try {
        // The entry is read before the loop, so a form outside the table throws before any arrow
        // has been touched.
        const float s = config_tables::Entry(ap.ArrowScales(), form, "CArrowPoints._arrowScales");
        for (const auto& arrow : ap.Arrows())
            if (arrow) arrow->SetLocalScale(Vector3(s, s, s));
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[ESArrows] ") + error.what(), DebugColor::Gray);
    }
}

void ESArrows::ArrowsInitialization(CArrowPoints& ap) {
    const int form = Form();
    ScaleArrows(ap, form);
    if (!_player) return;
    try {
        const float offset = config_tables::Entry(ap.ArrowOffset(), form, "CArrowPoints._arrowOffset");
        const Vector3 at = _player->transform().position();
        // The height is fixed and ignores the player's own: with the player at (3, 1, 5) and an
        // offset of 2, the arrows go to (3, 0.02, 7).
        for (const auto& arrow : ap.Arrows())
            if (arrow) arrow->SetPosition(Vector3(at.x, _groundOffsetY, at.z + offset));
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[ESArrows] ") + error.what(), DebugColor::Gray);
    }
}

void ESArrows::OnEnemyRunToPlayer(CArrowPoints& ap) {
    if (!M::Arrows) return;
    CArrowPoints* self = &ap;
    M::Arrows->EnemyRunToPlayer
        .Subscribe([this, self](const Ref<CEnemy>& enemy) {
            ScaleArrows(*self, Form());
            // Pairs whose enemy is gone are dropped before the lookup, so the search below sees
            // live enemies only.
            std::erase_if(_enemyArrowConnection, [](const auto& entry) { return !entry.first; });
            if (!enemy || PivotOf(*enemy)) return;
            const auto& pivots = self->ArrowPivots();
            for (size_t i = 0; i < pivots.size(); ++i) {
                const Ref<Transform>& pivot = pivots[i];
                // The first hidden pivot wins. If all are shown the loop ends without a pair, and
                // the enemy gets a pivot only if it signals again after one is free.
                if (!pivot || pivot->sceneObject()->activeInHierarchy()) continue;
                pivot->LookAt(enemy->transform());
                _enemyArrowConnection.emplace_back(enemy, pivot);
                // The rotate list is matched by index and may be shorter or have empty slots; the
                // arrow is then still shown, but keeps the direction LookAt gave it.
                if (i < self->RotateArrowPivots().size() && self->RotateArrowPivots()[i])
                    self->RotateArrowPivots()[i]->SetTargetForRotate(&enemy->transform());
                pivot->sceneObject()->SetActive(true);
                return;
            }
        })
        .AddTo(ap.LifetimeDisposables);
}

void ESArrows::OnEnemyStopRunToPlayer(CArrowPoints& ap) {
    if (!M::Arrows) return;
    M::Arrows->EnemyStopRunToPlayer
        .Subscribe([this](const Ref<CEnemy>& enemy) {
            auto entry = std::find_if(_enemyArrowConnection.begin(), _enemyArrowConnection.end(),
                                      [&](const auto& e) { return e.first.get() == enemy.get(); });
            if (entry == _enemyArrowConnection.end()) return;
            if (entry->second) entry->second->sceneObject()->SetActive(false);
            // Erasing the pair lets the same enemy obtain a pivot again at its next chase.
            _enemyArrowConnection.erase(entry);
        })
        .AddTo(ap.LifetimeDisposables);
}

}  // namespace Vornek::Quillmore::Systems

/*
 * Gives the enemy states their common tests and animation starts as free functions that keep no
 * data of their own. They read the enemy and the player passed in, write the measured distance and
 * animator changes to the enemy, and switch states through the enemy's machine.
 */
#include "gameplay/enemies/states/EnemySteps.h"

#include <limits>
#include <memory>

#include "app_template/app_core/M.h"
#include "app_template/level/HashNameAnimation.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/FollowToTargetEnemyState.h"
#include "gameplay/enemies/states/RunAwayEnemyState.h"
#include "gameplay/player/CPlayer.h"
#include "platform/async/Awaitables.h"

using namespace platform;
using Vornek::Corvale::HashNameAnimation;
using Vornek::Quillmore::Components::CAllObjectTypes;

namespace Vornek::Quillmore::EnemySteps {

float MeasureDistance(CEnemy& enemy, const Ref<CPlayer>& player) {
    // Infinity suits the chase's comparisons: it is never below AttentionDistance, so the missing
    // player is not dereferenced, and it exceeds any finite one, so the chase gives way to a
    // patrol.
    const float d = player ? Vector3::Distance(enemy.transform().position(), player->transform().position())
                           : std::numeric_limits<float>::infinity();
    enemy.DistToPlayer = d;
    return d;
}

bool CanEat(const CAllObjectTypes* eater, const CAllObjectTypes* target) {
    return eater && target && MTools::CheckDinoFoodPreference(*eater, *target);
}

bool EnemyCanEatPlayer(const CEnemy& enemy, const CPlayer& player) {
    return CanEat(enemy.AllObjectTypes().get(), player.AllObjectTypes().get());
}

bool PlayerCanEatEnemy(const CPlayer& player, const CEnemy& enemy) {
    return CanEat(player.AllObjectTypes().get(), enemy.AllObjectTypes().get());
}

void RunAnimation(CEnemy& enemy) {
    if (!enemy.Anim) return;
    enemy.Anim->SetFloat(HashNameAnimation::RunSpeed(), 1.0f);
    enemy.Anim->CrossFadeInFixedTime(HashNameAnimation::RunAnim1(), 0.1f);
}

Task<> IdleAnimation(CEnemy& enemy) {
    CEnemy* self = &enemy;
    // The animator arrives with the form, which may be later than the first idle state; the
    // enemy's set-up token cancels the wait.
    auto hasAnimator = WaitUntil([self] { return static_cast<bool>(self->Anim); }, enemy.SetUpCancellation().Token());
    co_await hasAnimator;
    enemy.Anim->CrossFadeInFixedTime(HashNameAnimation::IdleAnim1(), 0.1f);
}

void ThreatTest(CEnemy& enemy, const Ref<CPlayer>& player) {
    if (!player || !enemy.SM) return;
    Ref<CEnemy> self(&enemy);
    if (EnemyCanEatPlayer(enemy, *player) && M::Game && M::Game->ActiveGameplay.Value())
        enemy.SM->ChangeState(std::make_shared<FollowToTargetEnemyState>(self, player));
    // Checked again because the change above has already run Exit and Enter code.
    if (!enemy.SM || !player) return;
    // Not an else: if each can eat the other during active gameplay, the chase is entered and then
    // replaced by the flight.
    if (PlayerCanEatEnemy(*player, enemy)) enemy.SM->ChangeState(std::make_shared<RunAwayEnemyState>(self, player));
}

}  // namespace Vornek::Quillmore::EnemySteps

/*
 * Brings enemies into the round and steers their state machines through its events. Registration
 * starts SetUp, which gives the enemy an idle machine, starts EnemyInitialize for the form model,
 * and waits for the player's birth before choosing the start state and subscribing to the round.
 * Both coroutines wait on the enemy's own cancellation source, which unregistering cancels. The
 * player is kept in one field shared by all enemies of the system.
 */
#include "gameplay/enemies/ESEnemy.h"

#include <stdexcept>

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/TimeSpanExtension.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/DieEnemyState.h"
#include "gameplay/enemies/states/EnemySteps.h"
#include "gameplay/enemies/states/IdleEnemyState.h"
#include "gameplay/enemies/states/IdlePatrolEnemyState.h"
#include "gameplay/enemies/states/PatrolEnemyState.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Quillmore::Components::CFood;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore::Systems {

namespace {

// Polled by WaitUntil, so it must also answer while the tools manager does not exist yet; it then
// says false.
bool PlayerExists() {
    return M::Tools && M::Tools->PlayerWasBorn.Value();
}

}  // namespace

ESEnemy::ESEnemy() = default;

ESEnemy::~ESEnemy() = default;

void ESEnemy::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CEnemy* enemy = entity.EComponent<CEnemy>();
    if (!enemy) return;
    // A cancelled source stays cancelled, so an enemy that registers again needs a new one, or its
    // waits would end at once.
    enemy->SetUpCancellation() = CancellationTokenSource();
    SetUp(*enemy, this).Forget();
}

void ESEnemy::OnEntityUnregistered(Tessaly::Core::Entity& entity) {
    CEnemy* enemy = entity.EComponent<CEnemy>();
    if (!enemy) return;
    if (!enemy->SetUpCancellation().IsCancellationRequested()) enemy->SetUpCancellation().Cancel();
    // The enemy is entered under its form's collider, so the same key removes it; without a built
    // form there is no collider and nothing to erase.
    if (M::Game && enemy->CurCol) M::Game->EnemyData().erase(enemy->CurCol);
}

Task<> ESEnemy::SetUp(CEnemy& enemy, ESEnemy* system) {
    const CancellationToken token = enemy.SetUpCancellation().Token();
    Transform& body = enemy.transform();
    const Vector3 p = body.position();
    // Puts the enemy on ground height and keeps its place: (4, 1.3, 7) becomes (4, 0, 7).
    body.SetPosition(Vector3(p.x, 0, p.z));
    if (enemy.NavMeshAgent()) {
        enemy.NavMeshAgent()->SetStoppingDistance(2);
        enemy.NavMeshAgent()->SetAngularSpeed(360);
    }
    co_await Delay(TimeSpan::FromTicks(10), token);

    // Not awaited: the form step has its own wait for the player, and the machine below is made
    // without waiting for it.
    if (!enemy.formReady) EnemyInitialize(enemy).Forget();
    Ref<CEnemy> self(&enemy);
    enemy.SM = std::make_shared<StateMachineForEnemy>();
    enemy.SM->UnBlockStateMachine();
    // The idle state needs no player, so the enemy has a valid state during the wait that follows.
    enemy.SM->Initialize(std::make_shared<IdleEnemyState>(self));

    co_await WaitUntil(PlayerExists, token);
    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    // Without a level or player the enemy stays idle and gets none of the subscriptions below.
    if (!level || !level->Player()) co_return;
    system->_player = level->Player();

    system->ChangeStartState(enemy);
    OnDeathLogic(enemy);
    system->SubscribeRoundEvents(enemy);
    if (EnemySteps::EnemyCanEatPlayer(enemy, *system->_player)) enemy.SetEnemyForPlayer(true);
    CEnemy* owner = &enemy;
    enemy.FindPointForMove
        .Subscribe([owner] {
            // The target is passed by reference and also assigned from the return value; both
            // carry the same point. The base point is the fallback.
            owner->TargetPointForPatrol = RandomPoint(owner->transform().position(), owner->RadiusForPatrol,
                                                      owner->TargetPointForPatrol, owner->BasePointForPatrol());
        })
        .AddTo(enemy.LifetimeDisposables);
}

Task<> ESEnemy::EnemyInitialize(CEnemy& enemy) {
    try {
        if (!M::Tools || !enemy.AllObjectTypes())
            throw std::invalid_argument("the enemy has no kind component or the tools manager is missing");
        enemy.CurDinoForm = M::Tools->SetNewSkinsForEnemy(enemy, static_cast<int>(enemy.AllObjectTypes()->ItemType));
        // Set only once the model call has returned, so if that call throws, a later registration
        // tries the form again.
        enemy.formReady = true;
        M::Tools->SetDinoFoodPreferences(*enemy.AllObjectTypes());
    } catch (const std::exception& error) {
        VxLog::LogError("[ESEnemy] " + enemy.objectName() + " is not set up: " + error.what(), DebugColor::Gray);
        co_return;
    }
    Animator* animator = enemy.CurDinoForm ? enemy.CurDinoForm->GetComponentInChildren<Animator>(true) : nullptr;
    if (!animator) {
        VxLog::LogError("[ESEnemy] The form of " + enemy.objectName() + " has no animator", DebugColor::Gray);
        co_return;
    }
    enemy.Anim = Ref<Animator>(animator);
    // The collider is taken from the animator's own object, and a CFood on the enemy shares it, so
    // both refer to the same body.
    enemy.CurCol = Ref<BoxCollider>(animator->GetComponent<BoxCollider>());
    if (CFood* food = enemy.GetComponent<CFood>()) food->collider = enemy.CurCol;
    const Vector3 scale = animator->transform().localScale();
    if (NavMeshAgent* agent = enemy.NavMeshAgent().get()) {
        // Agent and probe follow the model's scale. At a scale of 1.5 the radius is 3 and the
        // height 1.5, and the probe below sits at y 3 and z 7.5. The floor of 0.05 keeps the
        // agent's size above zero for a tiny or zero scale.
        agent->SetRadius(std::max(2.0f * scale.x, 0.05f));
        agent->SetHeight(std::max(scale.y, 0.05f));
    }
    CEnemy* self = &enemy;
    auto born = WaitUntil(PlayerExists, enemy.SetUpCancellation().Token());
    co_await born;
    // Entered only after the player's birth, and only with a collider, since that is the key.
    if (M::Game && self->CurCol) M::Game->EnemyData()[self->CurCol] = Ref<CEnemy>(self);
    if (self->rayPoint) {
        Transform& probe = self->rayPoint->transform();
        probe.SetLocalPosition(Vector3(probe.localPosition().x, 2.0f * scale.y, 5.0f * scale.z));
    }
}

// SuperIdle blocks its machine after the idle state is in, while the two other starts leave it
// open. The default branch takes StartPatrol and any value outside the enum.
void ESEnemy::ChangeStartState(CEnemy& enemy) {
    if (!enemy.SM) return;
    Ref<CEnemy> self(&enemy);
    switch (enemy.eStartState) {
        case CEnemy::EStartState::SuperIdle:
            enemy.SM->Initialize(std::make_shared<IdleEnemyState>(self));
            enemy.SM->BlockStateMachine();
            return;
        case CEnemy::EStartState::StartIdle:
            enemy.SM->Initialize(std::make_shared<IdlePatrolEnemyState>(self, _player));
            return;
        default:
            enemy.SM->ChangeState(std::make_shared<PatrolEnemyState>(self, _player));
            return;
    }
}

void ESEnemy::OnDeathLogic(CEnemy& enemy) {
    CEnemy* owner = &enemy;
    enemy.EatThisObject
        .Subscribe([owner] {
            Ref<CEnemy> self(owner);
            if (!self || !self->SM) return;
            // The change comes before the block, so that the block cannot stand in the way of the
            // death state. SM is tested again because destroying the enemy resets it.
            self->SM->ChangeState(std::make_shared<DieEnemyState>(self));
            if (self->SM) self->SM->BlockStateMachine();
        })
        .AddTo(enemy.LifetimeDisposables);
}

// An evolution sends the enemy on patrol and blocks its machine after a short delay; the end of
// the evolution unblocks it and starts a new patrol. Time over starts a last patrol and leaves the
// machine blocked. The handlers use the player known at set-up and end with the enemy's lifetime.
void ESEnemy::SubscribeRoundEvents(CEnemy& enemy) {
    if (!M::Game) return;
    CEnemy* owner = &enemy;
    Ref<CPlayer> player = _player;
    M::Game->PlayerIsEvaluate.Subscribe([owner, player] { PatrolBlockedAfterEvaluate(*owner, player).Forget(); })
        .AddTo(enemy.LifetimeDisposables);
    M::Game->PlayerFinishEvolution
        .Subscribe([owner, player] {
            // Without the time-over test, an evolution finishing after the round's end would undo
            // the block set by the TimeIsOver handler.
            if (!M::Game || M::Game->IsTimeIsOver.Value() || !owner->SM) return;
            owner->SM->UnBlockStateMachine();
            owner->SM->ChangeState(std::make_shared<PatrolEnemyState>(Ref<CEnemy>(owner), player));
        })
        .AddTo(enemy.LifetimeDisposables);
    M::Game->TimeIsOver
        .Subscribe([owner, player] {
            if (!owner->SM) return;
            owner->SM->UnBlockStateMachine();
            owner->SM->ChangeState(std::make_shared<PatrolEnemyState>(Ref<CEnemy>(owner), player));
            if (owner->SM) owner->SM->BlockStateMachine();
        })
        .AddTo(enemy.LifetimeDisposables);
}

Task<> ESEnemy::PatrolBlockedAfterEvaluate(CEnemy& enemy, Ref<CPlayer> player) {
    co_await TimeSpanExtension::GetAwaiter(TimeSpan::FromSeconds(0.25));
    // Tested after the quarter second, so an enemy that stopped being alive meanwhile is not sent
    // on patrol.
    if (!enemy.IsAlive() || !enemy.SM) co_return;
    enemy.SM->ChangeState(std::make_shared<PatrolEnemyState>(Ref<CEnemy>(&enemy), player));
    if (enemy.SM) enemy.SM->BlockStateMachine();
}

// Picks a patrol point around the centre and writes it to result as well as returning it. The
// sphere's height is dropped: centre (10, 0, 10) with offset (2, 3, -1) gives (12, 0, 9). The
// point is then moved to the navigation mesh within 1 unit, so it can end slightly outside the
// range. If no mesh is that near, the default point is used, however far it lies from the centre.
Vector3 ESEnemy::RandomPoint(Vector3 center, float range, Vector3& result, Vector3 defaultPoint) {
    const Vector3 offset = Random::insideUnitSphere() * range;
    const Vector3 candidate(center.x + offset.x, center.y, center.z + offset.z);
    NavMeshHit hit;
    result = NavMesh::SamplePosition(candidate, hit, 1.0f, NavMesh::AllAreas) ? hit.position : defaultPoint;
    return result;
}

}  // namespace Vornek::Quillmore::Systems

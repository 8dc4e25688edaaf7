/*
 * Turns the level's state into one push direction per call. Direction asks NearestTarget for
 * something to eat, lets Progress judge whether the player is getting closer, and adds the
 * repulsion that Danger computes from hostile creatures. The search skips targets that Progress
 * has given up, and this memory lasts until Reset, which has to be called before each round.
 * Distances are measured on the ground plane, with height left out.
 */
#include "tools/autoplay/Steering.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/CPlayer.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

using namespace platform;
using Vornek::Quillmore::Components::CAllObjectTypes;
using Vornek::Quillmore::Components::CDestructible;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace evo::autoplay {

namespace {

// Frames without coming closer before a target is given up.
constexpr int kStallFrames = 60;

// a before b: nearer, then by position, so equal distances are broken the same way every run.
bool Before(float da, const Vector3& a, float db, const Vector3& b) {
    return std::tie(da, a.x, a.z, a.y) < std::tie(db, b.x, b.z, b.y);
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void Steering::Reset() {
    _target = _lastTarget = nullptr;
    _closest = 0;
    _stalled = 0;
    // The keys are collider addresses that are only compared, never followed; clearing them keeps
    // a past round's address from ruling out a new object.
    _unreachable.clear();
}

bool Steering::Direction(const CPlayer& player, Vector3& direction) {
    if (!player.IsAlive.Value() || !M::Game) return false;
    const Vector3 from = player.transform().position();
    Vector3 push = Vector3::zero();
    Vector3 at;
    if (NearestTarget(from, player, at)) {
        const Vector3 to = Flat(at - from);
        Progress(to.magnitude());
        if (to.magnitude() > 1e-3f) push = to.normalized();
    }
    push = Flat(push + Danger(from, player));
    // A tiny sum, as when food and threat cancel out, gives zero and still returns true: the
    // player is there but isn't pushed.
    direction = push.magnitude() > 1e-3f ? push.normalized() : Vector3::zero();
    return true;
}

bool Steering::NearestTarget(const Vector3& from, const CPlayer& player, Vector3& at) {
    const CAllObjectTypes* self = player.AllObjectTypes().get();
    // Nothing beyond the nearest fence ahead: its sections fall only when the player evolves.
    float fence = std::numeric_limits<float>::infinity();
    for (auto* piece : SceneObject::FindObjectsOfType<CDestructible>())
        if (piece->transform().position().z > from.z) fence = std::min(fence, piece->transform().position().z);

    float best = std::numeric_limits<float>::infinity();
    Vector3 bestAt;
    const void* bestTarget = nullptr;
    auto consider = [&](const void* key, const Vector3& position) {
        if (_unreachable.count(key) || position.z > fence) return;
        const float d = Flat(position - from).magnitude();
        if (bestTarget && !Before(d, position, best, bestAt)) return;
        best = d;
        bestAt = position;
        bestTarget = key;
    };
    for (auto& [collider, food] : M::Game->FoodData()) {
        if (!collider || !collider->enabled() || !collider->sceneObject()->activeInHierarchy() || !food) continue;
        if (!M::Tools || !M::Tools->CanIEatThisTarget(*collider)) continue;
        consider(collider.get(), collider->transform().position());
    }
    for (auto& [collider, enemy] : M::Game->EnemyData()) {
        // Without the player's own type data creatures are skipped, while food is still
        // considered.
        if (!collider || !enemy || !enemy->IsAlive() || !enemy->AllObjectTypes() || !self) continue;
        if (!MTools::CheckDinoFoodPreference(*self, *enemy->AllObjectTypes())) continue;
        consider(collider.get(), enemy->Position());
    }
    _target = bestTarget;
    if (!bestTarget) return false;
    at = bestAt;
    return true;
}

Vector3 Steering::Danger(const Vector3& from, const CPlayer& player) {
    const CAllObjectTypes* self = player.AllObjectTypes().get();
    Vector3 away = Vector3::zero();
    if (!self) return away;
    std::vector<Vector3> threats;
    for (auto& [collider, enemy] : M::Game->EnemyData()) {
        if (!enemy || !enemy->IsAlive() || !enemy->AllObjectTypes()) continue;
        // The arguments are swapped against NearestTarget: here the creature is the eater and the
        // player the food.
        if (!MTools::CheckDinoFoodPreference(*enemy->AllObjectTypes(), *self)) continue;
        if (Flat(from - enemy->Position()).magnitude() < kDangerRadius) threats.push_back(enemy->Position());
    }
    // Summed in an order of their own, so that the rounding is the same every run.
    std::sort(threats.begin(), threats.end(),
              [](const Vector3& a, const Vector3& b) { return std::tie(a.x, a.z, a.y) < std::tie(b.x, b.z, b.y); });
    for (const Vector3& threat : threats) {
        const Vector3 off = Flat(from - threat);
        const float d = off.magnitude();
        // Closer weighs more; at the radius it fades to nothing.
        const Vector3 dir = d > 1e-3f ? off / d : Vector3(1, 0, 0);
        // The weight runs from 2 at contact to 0 at 9 units: at 4.5 it is 1 and balances the pull
        // of food, at 2.25 it is 1.5 and wins. Several threats add up.
        away = away + dir * (2.0f * (1.0f - d / kDangerRadius));
    }
    return away;
}

void Steering::Progress(float distance) {
    // Only a gain of more than 0.05 over the best distance counts. From 5.00, 4.97 adds to the
    // stall and 4.94 clears it; slow steps still sum up, because _closest stays at 5.00 meanwhile.
    if (_target != _lastTarget || distance < _closest - 0.05f) {
        _lastTarget = _target;
        _closest = distance;
        _stalled = 0;
    } else if (++_stalled > kStallFrames) {
        // Given up on the 61st frame in a row without a gain; the next search passes it over and
        // takes another, if there is one.
        _unreachable.insert(_target);
        _stalled = 0;
    }
}

}  // namespace evo::autoplay

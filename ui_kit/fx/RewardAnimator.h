#pragma once
// RewardAnimator: the effect in which rewards fly to a counter. A burst of icons pops up around a
// point (each one a little smaller than the one before, the pop-ins spread over spawnTime), each
// floats up briefly, then flies to a target, shrinking and fading at the end of the flight, and
// disappears. A burst is started with one of the SpawnReward forms; bad settings are reported
// through the engine log, like RewardFX's own errors.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/math/Math.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/FrameStreams.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/fx/RewardFX.h"

namespace platform {
class FieldVisitor;
}

class RewardAnimator : public platform::Behaviour {
public:
    // The timers run on the clock chosen at creation (unscaled when this is set then), the tweens
    // on unscaled time when this is set as each one starts.
    bool ignoreTimeScale = false;
    int rewardNumber = 0;
    // The icon template: a stored template (Prefab), or a scene object or one of its components.
    platform::Ref<platform::Object> rewardTemplate;
    platform::Ref<platform::ui::RectTransform> rewardParent;
    platform::Ref<platform::ui::RectTransform> target;
    float spawnRadius = 0.5f;
    float spawnTime = 1.0f;
    float startScale = 1.8f;
    // Decision: icon sizes fall by scaleStep per icon and stop at 0: the icons of a long burst past
    // that point fly invisibly but still arrive.
    float scaleStep = 0.1f;
    float scaleTime = 0.3f;
    float floatDistance = 0.2f;
    float floatTime = 0.3f;
    float moveToTargetTime = 0.8f;
    float fadeOutTime = 0.1f;  // Decision: a fade longer than the flight starts with the flight
    float finalScale = 0.5f;
    platform::Vector3 targetOffset;
    platform::Ease scaleEasing = platform::Ease::OutQuad;

    // Raised each time an icon arrives. Decision: a handler that throws is logged; the icon is put away all
    // the same.
    platform::Event<void()> OnTargetHit;
    // Two timers of each burst execute OnMoveAnimationStarted (scaleTime + spawnTime after the
    // start) and OnComplete (scaleTime + spawnTime + floatTime + moveToTargetTime after it). With
    // the defaults and 10 icons the pop-ins start every 0.1 s, the icons arrive from 1.4 s to 2.3 s,
    // OnMoveAnimationStarted comes at 1.3 s and OnComplete at 2.4 s.
    platform::rx::ReactiveCommand<> OnComplete;
    platform::rx::ReactiveCommand<> OnMoveAnimationStarted;

    // Every icon ever made, in flight or not. Icons are copies of rewardTemplate under
    // rewardParent, whose local space is the flight space; they are made only when too few are
    // free and never destroyed: an arrived icon stays in the hierarchy, invisible, for the next
    // burst. Overlapping bursts use separate icons.
    const std::vector<platform::Ref<RewardFX>>& pool() const { return _pool; }
    platform::rx::TimerClock scheduler() const { return _scheduler; }

    // Decision: a time below 0 or not a number (spawnTime, scaleTime, floatTime, moveToTargetTime,
    // fadeOutTime), a missing rewardParent or target, or a missing rewardTemplate when new icons
    // must be made refuses the whole burst before anything starts. A negative count spawns
    // nothing, like 0.
    //
    // First form: `rewardNumber` icons (this->rewardNumber when none is given) scattered around
    // originOffset in rewardParent's anchored coordinates, flying to `target`.
    // Decision: an icon without a RectTransform cannot be placed in anchored coordinates: this form
    // leaves it out of the burst (one error per burst).
    void SpawnReward(std::optional<int> rewardNumber = std::nullopt, platform::Vector2 originOffset = {});
    // Second form: icons scattered around a world point, flying to the given target plus
    // targetOffset. Icons without a RectTransform are placed by world position.
    void SpawnReward(int rewardNumber, platform::Vector3 spawnPosition, platform::Transform& target);
    // The flight of one icon to a point of rewardParent's local space.
    // Decision: when the target or rewardParent is gone by the time an icon should fly, the icon is
    // put away without raising OnTargetHit.
    void MoveRewardToTarget(RewardFX& item, platform::Vector3 targetPosition);
    // The arrival: raises OnTargetHit and puts the icon away.
    void DeactivateFX(RewardFX& item);

    static void VisitFields(RewardAnimator& a, platform::FieldVisitor& v);

protected:
    void OnCreate() override;
    // Cancels the pending timers of every burst; icons in flight go on and still arrive.
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Place = std::function<bool(RewardFX&)>;
    // The flight's end in rewardParent's local space, or none when it can no longer be found.
    using Destination = std::function<std::optional<platform::Vector3>()>;

    void Burst(int n, const Place& place, const Destination& destination);
    bool CheckSettings(int n, bool targetSet) const;
    int FreeIcons() const;
    void MakeIcons(int count);
    void PopIn(RewardFX& item, float size, float delay, const Destination& destination);
    // Kills the icon's tweens and hides it, marked free.
    static void PutAway(RewardFX& item);
    std::string Prefix() const;

    platform::rx::CompositeDisposable _lifetimeDisposables;
    std::vector<platform::Ref<RewardFX>> _pool;
    platform::rx::TimerClock _scheduler = platform::rx::TimerClock::Scaled;
};

/*
 * Runs bursts of reward icons from a reusable pool. Both SpawnReward forms check the settings,
 * then hand Burst two callbacks: one places an icon, the other finds the end of its flight. Burst
 * starts the timers, tops up the pool and launches the chosen icons through PopIn, whose tweens
 * chain by completion callbacks into a rise, the flight of MoveRewardToTarget and the arrival in
 * DeactivateFX. An icon's isActive flag reserves it from launch until PutAway, which is what keeps
 * overlapping bursts apart. The timers are independent of the tweens, so the burst's commands do
 * not wait for icons.
 */
#include "ui_kit/fx/RewardAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

using platform::Ease;
using platform::Log;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Tweens;
using platform::Vector2;
using platform::Vector3;
using platform::ui::CanvasGroup;

namespace {

// The copyable form of the icon template, or none when it is missing or not a template.
std::optional<platform::Original> TemplateOf(const Ref<platform::Object>& object) {
    // Tries each accepted kind in turn. A component stands for the object that owns it, and one
    // without an owner gives no template.
    if (!object) return std::nullopt;
    if (auto* prefab = dynamic_cast<const platform::Prefab*>(object.get())) return platform::Original(*prefab);
    if (auto* sceneObject = dynamic_cast<const SceneObject*>(object.get())) return platform::Original(*sceneObject);
    if (auto* component = dynamic_cast<const platform::Component*>(object.get()))
        if (SceneObject* owner = component->ownerOrNull()) return platform::Original(*owner);
    return std::nullopt;
}

}  // namespace

void RewardAnimator::OnCreate() {
    // Fixed here for the timers, while the tweens read ignoreTimeScale as they start; changing the
    // field later therefore affects only the tweens.
    _scheduler = ignoreTimeScale ? platform::rx::TimerClock::Unscaled : platform::rx::TimerClock::Scaled;
}

void RewardAnimator::OnDisable() {
    // Clear drops the pending timers but leaves the container usable, so bursts started after the
    // animator is enabled again can add theirs.
    _lifetimeDisposables.Clear();
}

void RewardAnimator::OnDestroy() {
    _lifetimeDisposables.Dispose();
}

std::string RewardAnimator::Prefix() const {
    return "RewardAnimator '" + objectName() + "': ";
}

// Counts pool entries that are not in flight. References to destroyed icons are empty and are not
// counted, so the result is the same before and after Burst removes them.
int RewardAnimator::FreeIcons() const {
    return static_cast<int>(
        std::count_if(_pool.begin(), _pool.end(), [](const Ref<RewardFX>& fx) { return fx && !fx->isActive; }));
}

// Goes through all the checks instead of stopping at the first failure, so one call logs every bad
// setting.
bool RewardAnimator::CheckSettings(int n, bool targetSet) const {
    bool ok = true;
    auto checkTime = [&](const char* name, float seconds) {
        if (seconds >= 0 && std::isfinite(seconds)) return;
        Log::Error(Prefix() + name + " is " + platform::text::Format("{0}", seconds) +
                   ", a time must be 0 or more; the burst is not started");
        ok = false;
    };
    checkTime("spawnTime", spawnTime);
    checkTime("scaleTime", scaleTime);
    checkTime("floatTime", floatTime);
    checkTime("moveToTargetTime", moveToTargetTime);
    checkTime("fadeOutTime", fadeOutTime);
    if (!rewardParent) {
        Log::Error(Prefix() + "rewardParent is not set; the burst is not started");
        ok = false;
    }
    if (!targetSet) {
        Log::Error(Prefix() + "the target is not set; the burst is not started");
        ok = false;
    }
    // The template matters only when the pool falls short: a burst of 10 with 10 free icons passes
    // without one. MakeIcons relies on this check.
    if (FreeIcons() < n && !TemplateOf(rewardTemplate)) {
        Log::Error(Prefix() + "rewardTemplate is not set to an object template; the burst is not started");
        ok = false;
    }
    return ok;
}

void RewardAnimator::SpawnReward(std::optional<int> count, Vector2 originOffset) {
    const int n = std::max(0, count.value_or(rewardNumber));
    if (!CheckSettings(n, static_cast<bool>(target))) return;
    bool leftOut = false;
    // Burst calls the placing callback only before it returns and does not store it, so capturing
    // the local leftOut by reference is sound. The destination callback outlives this call and
    // holds Refs instead.
    Burst(
        n,
        [this, originOffset, &leftOut](RewardFX& item) {
            // Returning false makes Burst skip the icon; the flag gathers all such cases into the
            // single error after the burst.
            if (!item.uiRect) {
                leftOut = true;
                return false;
            }
            item.uiRect->SetAnchoredPosition(originOffset + platform::Random::insideUnitCircle() * spawnRadius);
            return true;
        },
        [self = Ref<RewardAnimator>(this)]() -> std::optional<Vector3> {
            // Runs when an icon has finished floating, not at spawn, so a target that moved in the
            // meantime is met at its new place. The world position is converted because the flight
            // tween works in local space.
            if (!self->target || !self->rewardParent) return std::nullopt;
            return self->rewardParent->transform().InverseTransformPoint(self->target->transform().position());
        });
    if (leftOut) Log::Error(Prefix() + "a reward icon without a RectTransform cannot be placed; it is left out");
}

void RewardAnimator::SpawnReward(int count, Vector3 spawnPosition, Transform& to) {
    const int n = std::max(0, count);
    if (!CheckSettings(n, to.IsAlive())) return;
    Burst(
        n,
        [this, spawnPosition](RewardFX& item) {
            Vector2 scatter = platform::Random::insideUnitCircle() * spawnRadius;
            // The scatter is in world units and only in x and y; the depth stays that of
            // spawnPosition.
            item.transform().SetPosition(spawnPosition + Vector3(scatter.x, scatter.y, 0));
            return true;
        },
        [self = Ref<RewardAnimator>(this), destination = Ref<Transform>(&to)]() -> std::optional<Vector3> {
            if (!destination || !self->rewardParent) return std::nullopt;
            return self->rewardParent->transform().InverseTransformPoint(destination->position()) + self->targetOffset;
        });
}

// Expects settings that CheckSettings has accepted. The timers are added whatever n is, so a burst
// of 0 icons still executes both commands.
void RewardAnimator::Burst(int n, const Place& place, const Destination& destination) {
    _lifetimeDisposables.Add(platform::rx::Timer(scaleTime + spawnTime + floatTime + moveToTargetTime, _scheduler)
                                 .Subscribe([this](int64_t) { OnComplete.Execute(); }));
    _lifetimeDisposables.Add(platform::rx::Timer(scaleTime + spawnTime, _scheduler).Subscribe([this](int64_t) {
        OnMoveAnimationStarted.Execute();
    }));

    // The loops below dereference every entry, so references to destroyed icons must go first.
    std::erase_if(_pool, [](const Ref<RewardFX>& fx) { return !fx; });
    // Makes only the shortfall: with 10 wanted and 4 free, 6 are added. They start out free, so
    // the selection below finds them.
    if (int missing = n - FreeIcons(); missing > 0) MakeIcons(missing);

    std::vector<Ref<RewardFX>> chosen;
    for (const Ref<RewardFX>& fx : _pool) {
        if (static_cast<int>(chosen.size()) == n) break;
        if (!fx->isActive) chosen.push_back(fx);
    }
    for (int i = 0; i < static_cast<int>(chosen.size()); ++i) {
        RewardFX& item = *chosen[static_cast<size_t>(i)];
        // An icon that could not be placed stays free, since isActive is set only afterwards. Its
        // index is still used up, leaving a gap in the sizes and delays.
        if (!place(item)) continue;
        item.isActive = true;
        item.transform().SetLocalScale(Vector3::zero());
        // Undoes the alpha of 0 left by Init or by the icon's last arrival; the zero scale keeps
        // it out of sight until its delay has passed.
        if (item.canvasGroup) item.canvasGroup->SetAlpha(1);
        // With the defaults, icon 3 gets 1.8 - 3 * 0.1 = 1.5. The clamp keeps late icons of a long
        // burst from a negative scale, which would show them mirrored.
        const float size = std::max(0.0f, startScale - static_cast<float>(i) * scaleStep);
        // Icon 3 of 10 waits 1.0 * 3 / 10 = 0.3 s with the default spawnTime. Dividing by n is
        // sound because this loop runs only when at least one icon was chosen, which needs n above
        // 0.
        PopIn(item, size, spawnTime * static_cast<float>(i) / static_cast<float>(n), destination);
    }
}

void RewardAnimator::MakeIcons(int count) {
    // Dereferenced without a test: the caller must have made sure, through CheckSettings, that a
    // template exists whenever icons are missing.
    const platform::Original original = *TemplateOf(rewardTemplate);
    for (int k = 0; k < count; ++k) {
        Ref<SceneObject> icon = platform::Instantiate(original, &rewardParent->transform(), false);
        icon->transform().SetLocalPosition(Vector3::zero());
        icon->transform().SetLocalRotation(platform::Quaternion::identity());
        // The copy is activated explicitly, so a template kept inactive still yields icons that
        // can be seen.
        icon->SetActive(true);
        RewardFX* fx = icon->AddComponent<RewardFX>();
        // Init must run before the icon is used, as it fills in the canvasGroup and uiRect that
        // Burst and the placing callbacks rely on.
        fx->Init();
        _pool.emplace_back(fx);
    }
}

// Starts the first tween of the chain; each later stage begins in the completion callback of the
// one before. The callbacks hold Refs and test the icon at every stage, so the chain simply ends
// if the icon has been destroyed.
void RewardAnimator::PopIn(RewardFX& item, float size, float delay, const Destination& destination) {
    Ref<RewardAnimator> self(this);
    Ref<RewardFX> icon(&item);
    Tweens::Scale(item.transform(), Vector3(size, size, 0), scaleTime)
        .SetDelay(delay)
        .SetUpdate(ignoreTimeScale)
        .OnComplete([self, icon, destination] {
            if (!icon) return;
            Transform& t = icon->transform();
            // The rise is relative to the height the icon has now, after placing and scaling, so
            // both spawn forms share this code.
            Tweens::LocalMoveY(t, t.localPosition().y + self->floatDistance, self->floatTime)
                .SetUpdate(self->ignoreTimeScale)
                .OnComplete([self, icon, destination] {
                    if (!icon) return;
                    // Asked once, just before the flight: the end point stays fixed from here on,
                    // even if the target moves while the icon is on its way.
                    std::optional<Vector3> point = destination();
                    if (!point) {
                        Log::Error(self->Prefix() + "the target is gone; a reward icon is put away");
                        // Without this the icon would stay marked as in flight and no later burst
                        // could use it again.
                        PutAway(*icon);
                        return;
                    }
                    self->MoveRewardToTarget(*icon, *point);
                });
        });
}

// Starts up to three tweens side by side: scale, movement and fade. The movement's completion
// alone counts as the arrival, so the other two need no callbacks.
void RewardAnimator::MoveRewardToTarget(RewardFX& item, Vector3 targetPosition) {
    Transform& t = item.transform();
    Tweens::Scale(t, finalScale, moveToTargetTime).SetEase(scaleEasing).SetUpdate(ignoreTimeScale);
    Tweens::LocalMove(t, targetPosition, moveToTargetTime)
        .SetEase(Ease::InCubic)
        .SetUpdate(ignoreTimeScale)
        .OnComplete([self = Ref<RewardAnimator>(this), icon = Ref<RewardFX>(&item)] {
            if (icon) self->DeactivateFX(*icon);
        });
    // The fade is delayed so that it ends with the flight: by default it waits 0.8 - 0.1 = 0.7 s.
    // A fade longer than the flight gets delay 0 and is cut off when the icon arrives. Setting the
    // group as its target lets PutAway find and kill it.
    if (Ref<CanvasGroup> group = item.canvasGroup) {
        Tweens::To([group] { return group->alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f,
                   fadeOutTime)
            .SetEase(Ease::InSine)
            .SetDelay(std::max(0.0f, moveToTargetTime - fadeOutTime))
            .SetUpdate(ignoreTimeScale)
            .SetTarget(group);
    }
}

void RewardAnimator::DeactivateFX(RewardFX& item) {
    // Raised while isActive is still true, so a handler that starts another burst cannot be given
    // this icon before it has been put away.
    platform::CallGuarded([this] { OnTargetHit.Invoke(); });
    PutAway(item);
}

void RewardAnimator::PutAway(RewardFX& item) {
    // The tweens are killed before the alpha is set, since a fade still running would write its
    // own value over the 0. Both targets are needed: movement and scale belong to the transform,
    // the fade to the group.
    Tweens::Kill(item.transform());
    if (item.canvasGroup) Tweens::Kill(*item.canvasGroup);
    item.isActive = false;
    if (item.canvasGroup) item.canvasGroup->SetAlpha(0);
}

void RewardAnimator::VisitFields(RewardAnimator& a, platform::FieldVisitor& v) {
    v("ignoreTimeScale", a.ignoreTimeScale);
    v("rewardNumber", a.rewardNumber);
    v("rewardTemplate", a.rewardTemplate);
    v("rewardParent", a.rewardParent);
    v("target", a.target);
    v("spawnRadius", a.spawnRadius);
    v("spawnTime", a.spawnTime);
    v("startScale", a.startScale);
    v("scaleStep", a.scaleStep);
    v("scaleTime", a.scaleTime);
    v("floatDistance", a.floatDistance);
    v("floatTime", a.floatTime);
    v("moveToTargetTime", a.moveToTargetTime);
    v("fadeOutTime", a.fadeOutTime);
    v("finalScale", a.finalScale);
    v("targetOffset", a.targetOffset);
    v("scaleEasing", a.scaleEasing);
}

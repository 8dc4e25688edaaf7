/*
 * Keeps the one canvas slot and decides on each update whether this canvas takes input. Creation
 * either claims the slot and goes on to the base step, or destroys the newcomer's scene object. An
 * update first compares the number of children: a change rebuilds the animator list and ends the
 * update there, otherwise the manual block and the animator states are joined into one flag for
 * the canvas group.
 */
#include "ui_kit/canvas/StaticCanvas.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

using namespace platform;

namespace {

Ref<Object>& InstanceSlot() {
    static Ref<Object> instance;
    return instance;
}

}  // namespace

StaticCanvas::StaticCanvas() : trackedStates{Animator::StringToHash("Open"), Animator::StringToHash("Close")} {}

StaticCanvas* StaticCanvas::Instance() {
    Ref<Object>& slot = InstanceSlot();
    return slot ? static_cast<StaticCanvas*>(slot.get()) : nullptr;
}

void StaticCanvas::ForgetInstance() {
    InstanceSlot() = none;
}

ui::CanvasGroup* StaticCanvas::FadeCanvasGroup() const {
    return fadeCanvasGroup ? dynamic_cast<ui::CanvasGroup*>(fadeCanvasGroup.get()) : nullptr;
}

void StaticCanvas::SetInputBlock(bool blocked) {
    _inputBlocked = blocked;
}

Vector2 StaticCanvas::ReferenceResolution() {
    // Looked up on first need and kept. The owner is checked first, so a call without a live owner
    // finds no scaler instead of reaching through null.
    if (!_canvasScaler && ownerOrNull() && ownerOrNull()->IsAlive())
        _canvasScaler = ownerOrNull()->GetComponent<ui::CanvasScaler>();
    const ui::CanvasScaler* scaler = Scaler();
    return scaler ? scaler->referenceResolution() : Vector2(0, 0);
}

void StaticCanvas::OnCreated() {
    if (StaticCanvas* existing = Instance(); existing && existing != this) {
        Object::Destroy(sceneObject().get());
        return;
    }
    // The slot is filled before the base step, so code run from there already finds this canvas
    // through Instance.
    InstanceSlot() = this;
    CanvasBase::OnCreated();
}

void StaticCanvas::OnUpdate() {
    const int children = transform().childCount();
    if (children != childCount) {
        childCount = children;
        CollectAnimators();
        return;
    }
    const bool blocked = _inputBlocked || AnimationBlocksInput();
    if (!canvasGroup) canvasGroup = GetComponent<ui::CanvasGroup>();
    if (canvasGroup) static_cast<ui::CanvasGroup*>(canvasGroup.get())->SetInteractable(!blocked);
}

void StaticCanvas::CollectAnimators() {
    currentAnimators.clear();
    for (Animator* animator : GetComponentsInChildren<Animator>(false))
        if (animator->HasState(0, trackedStates[0]) && animator->HasState(0, trackedStates[1]))
            currentAnimators.emplace_back(animator);
}

bool StaticCanvas::AnimationBlocksInput() const {
    for (const Ref<Animator>& animator : currentAnimators) {
        // Only a change in the child count rebuilds the list, so an animator deeper down can die
        // while its entry stays here.
        if (!animator) continue;
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.loop || state.speed <= 0) continue;
        if (std::find(trackedStates.begin(), trackedStates.end(), state.shortNameHash) == trackedStates.end()) continue;
        // A finished clip that holds its last frame stands at 1 or above and no longer blocks: 0.5
        // blocks, 1.0 does not.
        if (state.normalizedTime > Mathf::Epsilon && state.normalizedTime < 1 - Mathf::Epsilon) return true;
    }
    return false;
}

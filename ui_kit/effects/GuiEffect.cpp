/*
 * Applies and removes effects over a subtree of UI objects. The public calls settle the material
 * or colour once at the root, then a recursive walk hands it to the GuiEffectState of each
 * graphic, which is created on demand. Reset follows the same path but never creates a state. The
 * live instance only supplies default settings, so calls that bring their own material work
 * without one. AnimateSlide stands apart: it is a coroutine that moves a panel and touches no
 * effect state.
 */
#include "ui_kit/effects/GuiEffect.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "ui_kit/effects/GuiEffectState.h"
#include "ui_kit/effects/SkipDesaturate.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

Ref<GuiEffect>& CurrentInstance() {
    static Ref<GuiEffect> instance;
    return instance;
}

// The children as they are now, so that a walk is not disturbed by changes it causes.
std::vector<Ref<SceneObject>> ChildrenOf(SceneObject& go) {
    std::vector<Ref<SceneObject>> out;
    for (Transform* child : go.transform().children()) out.emplace_back(child->ownerOrNull());
    return out;
}

}  // namespace

GuiEffect* GuiEffect::Instance() {
    Ref<GuiEffect>& instance = CurrentInstance();
    return instance ? instance.get() : nullptr;
}

void GuiEffect::OnCreate() {
    // A duplicate leaves before the slot is written, so the first instance keeps its place while
    // the duplicate's object is being destroyed.
    if (GuiEffect* current = Instance(); current && current != this) {
        Object::Destroy(sceneObject().get());
        return;
    }
    CurrentInstance() = Ref<GuiEffect>(this);
}

void GuiEffect::OnDestroy() {
    // A duplicate that destroyed itself also comes through here; the comparison keeps it from
    // clearing the slot of the live instance.
    if (CurrentInstance().get() == this) CurrentInstance() = none;
}

void GuiEffect::Desaturate(SceneObject& go, const Ref<Object>& effectOwner, bool desaturateTextColor,
                           const Ref<Material>& customMaterial) {
    Ref<Material> material = customMaterial;
    // The instance is consulted only when the caller gave no material, and before the walk, so a
    // failure leaves the whole subtree unchanged instead of half done.
    if (!material) {
        GuiEffect* instance = Instance();
        if (!instance) {
            VxLog::LogError("GuiEffect: no instance to take the desaturation material from; '" + go.name() +
                            "' was not desaturated");
            return;
        }
        material = instance->desaturateMaterial;
    }
    DesaturateWalk(go, effectOwner, desaturateTextColor, material);
}

void GuiEffect::DesaturateWalk(SceneObject& go, const Ref<Object>& effectOwner, bool desaturateTextColor,
                               const Ref<Material>& material) {
    // The marker is tested before the graphic, so not even the marked object gets a state.
    if (go.GetComponent<SkipDesaturate>()) return;
    if (auto* graphic = go.GetComponent<ui::Graphic>())
        GetEffectState(go, *graphic, true)->Desaturate(effectOwner, material, desaturateTextColor);
    // The engine's texts are single graphics without sub-mesh children, so every child is visited.
    for (const Ref<SceneObject>& child : ChildrenOf(go))
        if (child) DesaturateWalk(*child, effectOwner, desaturateTextColor, material);
}

void GuiEffect::GrayEffect(SceneObject& go, const Ref<Object>& effectOwner) {
    GuiEffect* instance = Instance();
    if (!instance) {
        VxLog::LogError("GuiEffect: no instance to take the grey colour from; '" + go.name() + "' was not greyed");
        return;
    }
    GrayWalk(go, effectOwner, instance->grayColor);
}

void GuiEffect::GrayWalk(SceneObject& go, const Ref<Object>& effectOwner, Color color) {
    if (auto* graphic = go.GetComponent<ui::Graphic>())
        GetEffectState(go, *graphic, true)->GrayEffect(effectOwner, color);
    for (const Ref<SceneObject>& child : ChildrenOf(go))
        if (child) GrayWalk(*child, effectOwner, color);
}

void GuiEffect::SetCustomMaterial(SceneObject& go, const Ref<Object>& effectOwner, const Ref<Material>& material,
                                  bool recursive) {
    auto* graphic = go.GetComponent<ui::Graphic>();
    // A text is passed over, but the recursion below still reaches its children.
    if (graphic && !go.GetComponent<ui::Text>())
        GetEffectState(go, *graphic, true)->SetCustomMaterial(effectOwner, material);
    if (!recursive) return;
    for (const Ref<SceneObject>& child : ChildrenOf(go))
        if (child) SetCustomMaterial(*child, effectOwner, material, true);
}

void GuiEffect::Reset(SceneObject& go, const Ref<Object>& effectOwner) {
    if (auto* graphic = go.GetComponent<ui::Graphic>()) {
        GuiEffectState* state = GetEffectState(go, *graphic, false);
        // Only a graphic with no live state stops the walk. An object without a graphic, or one
        // whose state holds other owners' effects only, is walked through, and the state ignores
        // an owner it does not know.
        if (!state) return;
        state->Reset(effectOwner.get());
    }
    for (const Ref<SceneObject>& child : ChildrenOf(go))
        if (child) Reset(*child, effectOwner);
}

void GuiEffect::DesaturateEnable(bool enable, SceneObject& go, const Ref<Object>& effectOwner, bool desaturateTextColor,
                                 const Ref<Material>& customMaterial) {
    if (enable)
        Desaturate(go, effectOwner, desaturateTextColor, customMaterial);
    else
        Reset(go, effectOwner);
}

GuiEffectState* GuiEffect::GetEffectState(SceneObject& go, ui::Graphic& graphic, bool createIfNotExists) {
    for (GuiEffectState* state : go.GetComponents<GuiEffectState>()) {
        // A state that was just reset stays on the object until the end of the frame. Skipping it
        // lets an effect applied in that same frame get a fresh state instead of one about to
        // vanish.
        if (state->Destroyed()) continue;
        // Init captures the look to be restored later, so it must run before the caller applies an
        // effect, and only once per state.
        if (!state->Initialized()) state->Init(graphic);
        return state;
    }
    if (!createIfNotExists) return nullptr;
    auto* state = go.AddComponent<GuiEffectState>();
    state->Init(graphic);
    return state;
}

// The arguments are taken by value because the coroutine outlives the call; references could
// dangle after the first yield.
Routine GuiEffect::AnimateSlide(Ref<ui::RectTransform> panel, Vector2 targetPosition, float animationTime,
                                std::function<void()> onFinish) {
    float elapsed = 0;
    while (elapsed <= animationTime) {
        // Tested again after each yield, since the panel can be destroyed between frames.
        if (!panel) co_return;
        elapsed += Time::deltaTime();
        // A duration of 0 would divide by zero (0 / 0 on a frame of no time): it lands at once.
        float t = animationTime > 0 ? Mathf::Clamp01(elapsed / animationTime) : 1.0f;
        Vector2 current = panel->anchoredPosition();
        // The share is taken of the distance still left, not of the whole way, so the panel runs
        // ahead of a linear slide. From 0 to 100 in 1 second with steps of 0.25 it stands at 25,
        // 62.5, about 90.6 and then 100.
        panel->SetAnchoredPosition(current + (targetPosition - current) * t);
        co_yield nullptr;
    }
    if (!panel) co_return;
    // Sets the exact target even when the loop body never ran, as with a negative duration, and
    // before onFinish, so the callback sees the panel in place.
    panel->SetAnchoredPosition(targetPosition);
    if (onFinish) onFinish();
}

void GuiEffect::VisitFields(GuiEffect& e, FieldVisitor& v) {
    v("desaturateMaterial", e.desaturateMaterial);
    v("grayColor", e.grayColor);
}

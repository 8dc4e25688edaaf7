#pragma once
// GuiEffect: desaturates, greys out or swaps the material of whole subtrees of UI objects on
// behalf of an owner, and takes exactly that owner's effect away again (GuiEffectState keeps the
// per-graphic bookkeeping). One instance per scene provides the settings: the default material of a
// desaturation and the grey colour. The operations are static.
//
// Decisions:
// - The first live instance is Instance; a later one destroys its own scene object at creation.
// - Walks visit the subtree depth first, a parent before its children in sibling order, and pass
//   over objects without a UI graphic (the first Graphic on the object).
// - Desaturate stops at an object marked SkipDesaturate (it and its subtree are left alone);
//   GrayEffect has no such marker. SetCustomMaterial leaves texts alone.
// - Reset stops going down at an object whose graphic was never affected: that subtree keeps
//   whatever effects its children have, as the effects' owners expect (they reset the roots they
//   affected).
// - Without a live instance, Desaturate without a custom material and GrayEffect have nothing to
//   take their material or colour from: they log an error and change nothing.
// - AnimateSlide moves a panel's anchored position a share of the remaining way each frame and
//   lands it on the target; a duration of 0 or less lands it at the first step.
#include <functional>

#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

class GuiEffectState;

class GuiEffect : public platform::Behaviour {
public:
    platform::Ref<platform::Material> desaturateMaterial;
    platform::Color grayColor{0.5f, 0.5f, 0.5f, 1.0f};

    // The live instance, or null.
    static GuiEffect* Instance();

    static void Desaturate(platform::SceneObject& go, const platform::Ref<platform::Object>& effectOwner,
                           bool desaturateTextColor = false,
                           const platform::Ref<platform::Material>& customMaterial = platform::none);
    static void GrayEffect(platform::SceneObject& go, const platform::Ref<platform::Object>& effectOwner);
    static void SetCustomMaterial(platform::SceneObject& go, const platform::Ref<platform::Object>& effectOwner,
                                  const platform::Ref<platform::Material>& material, bool recursive);
    static void Reset(platform::SceneObject& go, const platform::Ref<platform::Object>& effectOwner);
    static void DesaturateEnable(bool enable, platform::SceneObject& go,
                                 const platform::Ref<platform::Object>& effectOwner, bool desaturateTextColor = false,
                                 const platform::Ref<platform::Material>& customMaterial = platform::none);

    // The first state on go that is not Destroyed (initialised with the graphic when it is not
    // yet), else a new one when asked, else null.
    static GuiEffectState* GetEffectState(platform::SceneObject& go, platform::ui::Graphic& graphic,
                                          bool createIfNotExists);

    // A routine to start on some behaviour: moves the panel to targetPosition over animationTime
    // seconds of scaled time, then runs onFinish when given. Ends early, without onFinish, when the
    // panel is destroyed.
    static platform::Routine AnimateSlide(platform::Ref<platform::ui::RectTransform> panel,
                                          platform::Vector2 targetPosition, float animationTime,
                                          std::function<void()> onFinish);

    void OnCreate() override;
    void OnDestroy() override;

    static void VisitFields(GuiEffect& e, platform::FieldVisitor& v);

private:
    static void DesaturateWalk(platform::SceneObject& go, const platform::Ref<platform::Object>& effectOwner,
                               bool desaturateTextColor, const platform::Ref<platform::Material>& material);
    static void GrayWalk(platform::SceneObject& go, const platform::Ref<platform::Object>& effectOwner,
                         platform::Color color);
};

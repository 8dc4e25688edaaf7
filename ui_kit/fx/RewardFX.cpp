/*
 * Prepares a freshly made reward icon for its animator by finding or adding what the burst will
 * drive, and leaves it hidden until it is launched.
 */
#include "ui_kit/fx/RewardFX.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using platform::ui::CanvasGroup;
using platform::ui::RectTransform;

void RewardFX::Init() {
    platform::SceneObject& object = *sceneObject();
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    // A group already on the template is reused, so the icon does not get a second one.
    if (!group) group = object.AddComponent<CanvasGroup>();
    canvasGroup = group;
    group->SetAlpha(0);
    group->SetInteractable(false);
    // Keeps icons flying over the interface from catching clicks meant for the controls beneath
    // them.
    group->SetBlocksRaycasts(false);
    uiRect = RectTransform::Of(object);
    // Only reported here: the icon stays usable for spawns that place it by world position.
    if (!uiRect) platform::Log::Error("RewardFX: the reward icon '" + object.name() + "' needs a RectTransform");
}

void RewardFX::VisitFields(RewardFX& fx, platform::FieldVisitor& v) {
    v("isActive", fx.isActive);
    v("canvasGroup", fx.canvasGroup);
    v("uiRect", fx.uiRect);
}

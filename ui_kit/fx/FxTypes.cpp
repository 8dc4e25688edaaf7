/*
 * Puts the reward and outline components in the type registry, after the engine modules, through a
 * static initialiser that runs on the first call only.
 */
#include "ui_kit/fx/FxTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/fx/CustomOutline.h"
#include "ui_kit/fx/RewardAnimator.h"
#include "ui_kit/fx/RewardFX.h"

using namespace platform;

void RegisterUiKitFxTypes() {
    static const bool done = [] {
        RegisterUiTypes();
        RegisterTweenTypes();

        RegisterType<RewardFX, Component>("RewardFX").Fields(&RewardFX::VisitFields);
        RegisterType<RewardAnimator, Behaviour>("RewardAnimator").Fields(&RewardAnimator::VisitFields);
        // The base given is ui::Shadow, matching the C++ class, not Behaviour.
        RegisterType<CustomOutline, ui::Shadow>("CustomOutline").Fields(&CustomOutline::VisitFields);
        return true;
    }();
    (void)done;
}

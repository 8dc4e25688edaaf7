#include "platform/core/CoreTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/fx/CustomOutline.h"
#include "ui_kit/fx/RewardAnimator.h"
#include "ui_kit/fx/RewardFX.h"
#include "ui_kit/pool/PoolComponent.h"
#include "ui_kit/pool/UiPoolRegistry.h"

void RegisterUiKitPoolTypes() {
    static const bool done = [] {
        platform::RegisterCoreTypes();
        platform::RegisterUiTypes();
        platform::RegisterTweenTypes();
        // The pool's link is not saved: a marker read from a file or copied has no pool.
        platform::RegisterType<PoolComponent, platform::Component>("PoolComponent");
        // The pools are built at run time from templates; nothing is saved.
        platform::RegisterType<UiPoolRegistry, platform::Behaviour>("UiPoolRegistry");
        platform::RegisterType<RewardFX, platform::Component>("RewardFX").Fields(&RewardFX::VisitFields);
        platform::RegisterType<RewardAnimator, platform::Behaviour>("RewardAnimator")
            .Fields(&RewardAnimator::VisitFields);
        platform::RegisterType<CustomOutline, platform::ui::Shadow>("CustomOutline")
            .Fields(&CustomOutline::VisitFields);
        return true;
    }();
    (void)done;
}

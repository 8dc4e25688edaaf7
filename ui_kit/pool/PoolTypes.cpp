#include "ui_kit/pool/PoolTypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/pool/PoolComponent.h"
#include "ui_kit/pool/UiPoolRegistry.h"

void RegisterUiKitPoolTypes() {
    static const bool done = [] {
        platform::RegisterCoreTypes();
        // The pool's link is not saved: a marker read from a file or copied has no pool.
        platform::RegisterType<PoolComponent, platform::Component>("PoolComponent");
        // The pools are built at run time from templates; nothing is saved.
        platform::RegisterType<UiPoolRegistry, platform::Behaviour>("UiPoolRegistry");
        return true;
    }();
    (void)done;
}

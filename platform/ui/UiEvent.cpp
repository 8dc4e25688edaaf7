/*
 * Makes a saved call by looking its method up by name in the target's registered type at each
 * invocation; a missing target, type or method is logged and the call returns normally.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform::ui {

namespace {

std::string Describe(const Object& target) {
    std::string text = TypeRegistry::NameOf(typeid(target));
    if (auto* component = dynamic_cast<const Component*>(&target)) {
        // A component without an owner is described by its type alone, without asking for
        // objectName.
        if (component->ownerOrNull()) text += " on '" + component->objectName() + "'";
    } else {
        text += " '" + target.name() + "'";
    }
    return text;
}

}  // namespace

void PersistentCall::Invoke() const {
    if (!target) {
        Log::Error("A UI event calls '" + method + "' on an object that is missing or destroyed");
        return;
    }
    const TypeInfo* info = TypeRegistry::FindFor(*target);
    const TypeInfo::Method* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("A UI event calls '" + method + "', which " + Describe(*target) + " does not have");
        return;
    }
    m->call(*target);
}

}  // namespace platform::ui

#pragma once
// TabCallbackEntry: one tab of a DialogTabsManager and the call its selection makes.
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "ui_kit/widgets/ActionEntry.h"
#include "ui_kit/widgets/DialogTab.h"

class TabCallbackEntry {
public:
    platform::Ref<DialogTab> Tab;
    ActionEntry _callback;

    const ActionEntry::ActionType& Callback() const { return _callback.Action(); }
    bool ResolveAction() { return _callback.ResolveAction(); }

    void VisitFields(platform::FieldVisitor& v) {
        v("Tab", Tab);
        v("_callback", _callback);
    }
};

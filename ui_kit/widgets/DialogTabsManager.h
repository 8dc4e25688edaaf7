#pragma once
// DialogTabsManager: a row of tabs, each tied to a callback bound by method name (ActionEntry).
// It starts with no tab selected (-1); Init selects the first tab to show. OnTabSelected takes the
// tab's scene object (the tabs' buttons call it): the chosen tab's button stops being
// interactable and the others' become interactable as far as their tab is enabled; when the
// choice changed, the looks follow and the chosen tab's callback runs. Choosing the selected tab
// again runs nothing; an object that is not a tab deselects every tab and runs nothing.
//
// Decisions:
// - Callbacks are resolved at creation, in list order; an entry that cannot be resolved logs an
//   error (ActionEntry) and its tab then selects without a call.
// - Init with an index outside the list logs an error and selects nothing (after clearing the
//   selection index); an entry without a live tab is passed over.
// - The tabs' buttons pass no argument to persistent calls, so OnTabSelected is called by code
//   (a button's run-time listener or the tab's own view code), not bound by name.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "ui_kit/widgets/DialogTab.h"
#include "ui_kit/widgets/TabCallbackEntry.h"

class DialogTabsManager : public platform::Behaviour {
public:
    std::vector<TabCallbackEntry> _tabCallbacks;

    void Init(int tabIndx);
    void OnTabSelected(platform::Object* selectedTabObj);
    int SelectedTab() const { return _selectedTabIndx; }
    std::vector<platform::Ref<DialogTab>> Tabs() const;
    void ArrangeTabs(platform::SceneObject* selectedTab);

    void OnCreate() override;

    static void VisitFields(DialogTabsManager& m, platform::FieldVisitor& v);

private:
    int _selectedTabIndx = -1;
};

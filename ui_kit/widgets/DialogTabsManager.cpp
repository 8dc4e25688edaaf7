/*
 * Routes each tab choice through OnTabSelected, which Init also uses for the first tab. Button
 * states are refreshed first; if the index changed, the looks follow through ArrangeTabs, then the
 * stored index, and last the tab's callback. Tab indices are positions in _tabCallbacks.
 */
#include "ui_kit/widgets/DialogTabsManager.h"

#include <string>

#include "utilities/logger/VxLog.h"

using namespace platform;

void DialogTabsManager::OnCreate() {
    for (TabCallbackEntry& entry : _tabCallbacks) entry.ResolveAction();
}

void DialogTabsManager::Init(int tabIndx) {
    // Forgetting the old index makes OnTabSelected treat even the same tab as a change, so its
    // callback runs again.
    _selectedTabIndx = -1;
    if (tabIndx < 0 || static_cast<size_t>(tabIndx) >= _tabCallbacks.size()) {
        VxLog::LogError("DialogTabsManager on '" + objectName() + "': tab index " + std::to_string(tabIndx) +
                        " is out of range (" + std::to_string(_tabCallbacks.size()) + " tabs)");
        return;
    }
    Ref<DialogTab> tab = _tabCallbacks[static_cast<size_t>(tabIndx)].Tab;
    if (tab) OnTabSelected(tab->sceneObject().get());
}

void DialogTabsManager::OnTabSelected(Object* selectedTabObj) {
    SceneObject* selected = dynamic_cast<SceneObject*>(selectedTabObj);
    if (selected && !selected->IsAlive()) selected = nullptr;
    int index = -1;
    // A copy: a tab's code may change the list.
    std::vector<TabCallbackEntry> entries = _tabCallbacks;
    // The loop runs on after a match because the other buttons still need their state; if a tab is
    // listed twice, the last position wins.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Ref<DialogTab>& tab = entries[i].Tab;
        if (!tab) continue;
        ui::Button* button = tab->Button();
        if (selected && tab->sceneObject().get() == selected) {
            index = static_cast<int>(i);
            if (button) button->SetInteractable(false);
        } else if (button) {
            button->SetInteractable(tab->Enabled());
        }
    }
    if (index == _selectedTabIndx) return;
    ArrangeTabs(selected);
    // Stored before the callback, so SelectedTab gives the new index inside it and choosing the
    // same tab there returns early.
    _selectedTabIndx = index;
    if (index == -1) return;
    if (const auto& callback = entries[static_cast<size_t>(index)].Callback()) callback();
}

std::vector<Ref<DialogTab>> DialogTabsManager::Tabs() const {
    std::vector<Ref<DialogTab>> out;
    out.reserve(_tabCallbacks.size());
    // Null entries are kept so that positions match _tabCallbacks.
    for (const TabCallbackEntry& entry : _tabCallbacks) out.push_back(entry.Tab);
    return out;
}

void DialogTabsManager::ArrangeTabs(SceneObject* selectedTab) {
    if (!selectedTab) return;
    std::vector<Ref<DialogTab>> tabs = Tabs();
    for (const Ref<DialogTab>& tab : tabs)
        if (tab) tab->SetSelected(tab->sceneObject().get() == selectedTab);
}

void DialogTabsManager::VisitFields(DialogTabsManager& m, FieldVisitor& v) {
    v("_tabCallbacks", m._tabCallbacks);
    v("_selectedTabIndx", m._selectedTabIndx);
}

/*
 * Binds one menu row to a cheat entry or to the way back, and turns its clicks into actions. Entry
 * rows go through OnClick, which either runs the action by way of Run or hands the entry to the
 * menu for input or navigation. Back rows carry no entry and call the menu directly.
 */
#include "app_template/cheats/CheatItemView.h"

#include "app_template/cheats/CheatItem.h"
#include "app_template/cheats/CheatMenu.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

void CheatItemView::SetTitle(const std::string& title) {
    if (_title) _title->SetText(title);
}

void CheatItemView::Init(CheatMenu& menu, const CheatItem& item) {
    _cheatMenu = &menu;
    _cheatItem = &item;
    SetTitle(item.Items.empty() ? item.Title : "[ " + item.Title + " ]");
    if (!_button) return;
    // A row may be initialised again for another entry; without this removal one click would run
    // the handler twice. A handle of 0 means that no listener is attached.
    if (_listener) _button->onClick().RemoveListener(_listener);
    _listener = _button->onClick().AddListener([this] { OnClick(); });
}

void CheatItemView::InitAsBack(CheatMenu& menu, const CheatItem& parent) {
    _cheatMenu = &menu;
    // With no entry, OnClick and OnItemModify do nothing on a back row.
    _cheatItem = nullptr;
    SetTitle("<< " + parent.Title + " <<");
    if (!_button) return;
    if (_listener) _button->onClick().RemoveListener(_listener);
    Ref<CheatMenu> owner(&menu);
    _listener = _button->onClick().AddListener([owner] {
        if (owner) owner->OnBack();
    });
}

void CheatItemView::OnDestroy() {
    if (_button && _listener) _button->onClick().RemoveListener(_listener);
    _listener = 0;
    _cheatMenu = none;
    _cheatItem = nullptr;
}

void CheatItemView::OnItemModify() {
    if (_cheatItem) SetTitle(_cheatItem->Title);
}

void CheatItemView::Run(const std::function<void()>& action) {
    // The menu is held locally because the action may tear down this row and its fields before the
    // closing step.
    Ref<CheatMenu> menu = _cheatMenu;
    VxLog::Log("Execute cheat: " + _cheatItem->Title);
    try {
        action();
    } catch (const std::exception& error) {
        VxLog::LogException(error);
    }
    if (menu && !menu->LockMode) menu->Close();
}

void CheatItemView::OnClick() {
    if (!_cheatItem || !_cheatMenu) return;
    const CheatItem& item = *_cheatItem;
    if (item.Action) {
        Run(item.Action);
    } else if (item.ActionItemModify) {
        // Rows see entries as const, but this kind of action edits its entry. The cast is valid
        // only while the entry itself was not created as a const object.
        CheatItem& target = const_cast<CheatItem&>(item);
        Run([&target] { target.ActionItemModify(target); });
    } else if (item.ActionInput) {
        _cheatMenu->EnableInputMode(item);
    } else if (!item.Items.empty()) {
        _cheatMenu->OnForward(item);
    }
}

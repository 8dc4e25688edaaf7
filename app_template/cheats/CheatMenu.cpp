/*
 * Builds the cheat menu's rows from a tree of CheatItems and walks that tree by pointer. Going
 * forward pushes the shown node on _path and going back pops it, and both then rebuild the rows
 * through CreateMenu. Text entry takes two steps: EnableInputMode remembers the entry,
 * OnInputSubmit runs it. The pointers aim into _root, so _root must not be reassigned after
 * OnCreate.
 */
#include "app_template/cheats/CheatMenu.h"

#include "app_template/cheats/CheatItemView.h"
#include "app_template/cheats/CheatLogic.h"
#include "utilities/extensions/SceneObjectExtensions.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

CheatMenu::CheatMenu() = default;
CheatMenu::~CheatMenu() = default;

void CheatMenu::OnCreate() {
    _root = CheatLogic::Instance().RootItem;
    _current = &_root;
    CreateMenu();
}

void CheatMenu::OnDestroy() {
    _views.clear();
}

CheatItemView* CheatMenu::AddRow() {
    if (!_itemTemplate || !_itemsContainer) {
        VxLog::LogError("[CheatMenu] _itemTemplate or _itemsContainer is not set; the menu has no rows");
        return nullptr;
    }
    Ref<SceneObject> row = SceneObjectExtensions::InstantiateInParent(_itemTemplate, *_itemsContainer);
    auto* view = row->GetComponent<CheatItemView>();
    if (!view) {
        VxLog::LogError("[CheatMenu] The row template has no CheatItemView");
        Object::Destroy(row.get());
        return nullptr;
    }
    _views.emplace_back(view);
    return view;
}

void CheatMenu::CreateMenu() {
    for (const Ref<CheatItemView>& view : _views) {
        if (!view) continue;
        // Hidden first, so old rows do not show beside the new ones however late Destroy takes
        // effect.
        view->sceneObject()->SetActive(false);
        Object::Destroy(view->sceneObject().get());
    }
    _views.clear();
    // The back row leads to the last node on the path; one level below the root that is &_root.
    if (!_path.empty())
        if (CheatItemView* back = AddRow()) back->InitAsBack(*this, *_path.back());
    if (!_current) return;
    for (const CheatItem& child : _current->Items)
        if (CheatItemView* row = AddRow()) row->Init(*this, child);
}

void CheatMenu::OnForward(const CheatItem& item) {
    _path.push_back(_current);
    _current = &item;
    CreateMenu();
}

void CheatMenu::OnBack() {
    if (_path.empty()) return;
    _current = _path.back();
    _path.pop_back();
    CreateMenu();
}

void CheatMenu::EnableInputMode(const CheatItem& item) {
    _cheatItemForInput = &item;
    if (_inputBlock) _inputBlock->SetActive(true);
}

void CheatMenu::OnInputSubmit() {
    if (!_cheatItemForInput) return;
    const CheatItem& item = *_cheatItemForInput;
    const std::string typed = _inputText ? _inputText->text() : std::string();
    VxLog::Log("Execute cheat: " + item.Title + " with " + typed);
    try {
        item.ActionInput(typed);
    } catch (const std::exception& error) {
        VxLog::LogException(error);
        Close();
        return;
    }
    // Cleared only after success; under the lock, another submit does nothing until
    // EnableInputMode is called again.
    _cheatItemForInput = nullptr;
    if (_inputBlock) _inputBlock->SetActive(false);
    if (!LockMode) Close();
}

void CheatMenu::OnLockMenu() {
    LockMode = !LockMode;
    if (!_lockMenuImage) return;
    Color color = _lockMenuImage->color();
    // A relative step keeps the editor's alpha: 0.5 goes to 0.75 and returns to 0.5.
    color.a += LockMode ? 0.25f : -0.25f;
    _lockMenuImage->SetColor(color);
}

void CheatMenu::Close() {
    Object::Destroy(sceneObject().get());
}

#pragma once
// CheatMenu: the navigable cheat menu. At creation it takes a copy of CheatLogic's tree and shows its
// root; a folder opens with OnForward and the back row (first, "<< parent <<", when not at the root)
// returns with OnBack. An entry that asks for text shows the input block; its submit button runs the
// entry with the typed text ("Execute cheat: <title> with <text>"), then hides the block and closes the
// menu unless locked; an error is logged through VxLog's exception log and closes the menu whatever
// the lock. The lock button flips LockMode (the lock image's alpha rises by 0.25 when locked and falls
// by 0.25 when unlocked). Close destroys the menu.
#include <vector>

#include "app_template/cheats/CheatItem.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class CheatItemView;

class CheatMenu : public platform::Behaviour {
public:
    CheatMenu();
    ~CheatMenu() override;

    void CreateMenu();
    void OnForward(const CheatItem& item);
    void OnBack();
    void EnableInputMode(const CheatItem& item);
    void OnInputSubmit();
    void OnLockMenu();
    void Close();

    const CheatItem* Current() const { return _current; }
    size_t Depth() const { return _path.size(); }
    const std::vector<platform::Ref<CheatItemView>>& Views() const { return _views; }
    const CheatItem* WaitingForInput() const { return _cheatItemForInput; }

    void OnCreate() override;
    // Lets go of the rows, which refer back to the menu.
    void OnDestroy() override;

    bool LockMode = false;

    // Editor-set.
    platform::Ref<platform::Prefab> _itemTemplate;
    platform::Ref<platform::SceneObject> _itemsContainer;
    platform::Ref<platform::ui::Image> _lockMenuImage;
    platform::Ref<platform::SceneObject> _inputBlock;
    platform::Ref<platform::SceneObject> _botBlock;
    std::vector<platform::Ref<platform::ui::Toggle>> botBlockToggles;
    platform::Ref<platform::ui::Text> _inputText;

private:
    CheatItemView* AddRow();

    // The menu's own copy of the tree: _current, _path and the rows point into it.
    CheatItem _root = CheatItem("", std::vector<CheatItem>{});
    std::vector<platform::Ref<CheatItemView>> _views;
    const CheatItem* _current = nullptr;
    std::vector<const CheatItem*> _path;
    const CheatItem* _cheatItemForInput = nullptr;
};

#pragma once
// CheatItemView: one row of the cheat menu. Init shows an entry (a folder as "[ title ]") and runs it
// when clicked: an action logs "Execute cheat: <title>", runs and then closes the menu unless it is
// locked (an error is logged through VxLog's exception log, and the menu closes unless locked); an
// entry that asks for text opens the menu's input block; a folder opens in the menu. InitAsBack
// makes the back row "<< <parent title> <<".
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CheatItem;
class CheatMenu;

class CheatItemView : public platform::Behaviour {
public:
    // `item` lives in the menu's tree, which outlives its rows.
    void Init(CheatMenu& menu, const CheatItem& item);
    void InitAsBack(CheatMenu& menu, const CheatItem& parent);
    void OnClick();
    // Shows the entry's title again.
    void OnItemModify();
    // Lets go of the menu and of the button's listener, which refer back to the row.
    void OnDestroy() override;

    const CheatItem* Item() const { return _cheatItem; }

    // Editor-set.
    platform::Ref<platform::ui::Text> _title;
    platform::Ref<platform::ui::Button> _button;
    platform::Ref<platform::ui::Image> _image;

private:
    void SetTitle(const std::string& title);
    void Run(const std::function<void()>& action);

    platform::Ref<CheatMenu> _cheatMenu;
    const CheatItem* _cheatItem = nullptr;
    int _listener = 0;
};

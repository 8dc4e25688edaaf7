#pragma once
// CheatsScreen: the persistent panel of development builds. Its button (green at alpha 0.25, red at
// alpha 1 while Error is raised) opens the cheat menu on the static canvas, stretched over it, and
// closes it on the next press; a menu that closed itself counts as closed.
#include "platform/assets/Prefab.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "ui_kit/screens/GuiController.h"

class CheatMenu;

class CheatsScreen : public GuiController {
public:
    CheatsScreen();
    ~CheatsScreen() override;

    // The flag the button shows; nothing in the game raises it.
    static bool Error;

    static const platform::Color _lightGreen;
    static const platform::Color _lightRed;
    static const platform::ui::ColorBlock _greenBlock;
    static const platform::ui::ColorBlock _redBlock;

    void UpdateColorBlock();
    // Opens the menu, or closes the open one.
    void OnCheatMenu();
    // Clears the flag.
    void Button1ClickHandler();
    CheatMenu* OpenMenu() const;

    void OnUpdate() override;

    // Editor-set.
    platform::Ref<platform::ui::Button> _button;
    platform::Ref<platform::Prefab> _cheatMenuTemplate;

protected:
    void OnCreated() override;

private:
    static bool _error;
    platform::Ref<CheatMenu> _currentCheatMenuView;
};

/*
 * Registers the cheat classes with the type registry under string names and adds two engine hooks
 * that reset CheatLogic. The whole body runs as the initialiser of a function-local static, so
 * repeated calls neither register a type twice nor add the hooks again. The UI kit and utilities
 * registrations run first, ahead of CheatsScreen, which derives from the kit's GuiController.
 */
#include "app_template/cheats/CheatsTypes.h"

#include "app_template/cheats/CheatFoldouts.h"
#include "app_template/cheats/CheatItemView.h"
#include "app_template/cheats/CheatLogic.h"
#include "app_template/cheats/CheatMenu.h"
#include "app_template/cheats/CheatsScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;

void RegisterCheatsTypes() {
    // None of the functions called in here may call RegisterCheatsTypes: re-entering the
    // initialisation of a static is undefined behaviour.
    static const bool done = [] {
        RegisterUiKitTypes();
        RegisterUtilitiesTypes();
        RegisterType<CheatsScreen, GuiController>("CheatsScreen")
            .Fields([](CheatsScreen& s, FieldVisitor& v) {
                // The string is the field's key, so renaming the member alone leaves the key as it
                // is.
                v("_button", s._button);
                v("_cheatMenuTemplate", s._cheatMenuTemplate);
            })
            .Method("OnCheatMenu", &CheatsScreen::OnCheatMenu)
            .Method("Button1ClickHandler", &CheatsScreen::Button1ClickHandler);
        RegisterType<CheatMenu, Behaviour>("CheatMenu")
            .Fields([](CheatMenu& m, FieldVisitor& v) {
                v("_itemTemplate", m._itemTemplate);
                v("_itemsContainer", m._itemsContainer);
                v("_lockMenuImage", m._lockMenuImage);
                v("_inputBlock", m._inputBlock);
                v("_botBlock", m._botBlock);
                v("botBlockToggles", m.botBlockToggles);
                v("_inputText", m._inputText);
            })
            .Method("OnInputSubmit", &CheatMenu::OnInputSubmit)
            .Method("OnLockMenu", &CheatMenu::OnLockMenu)
            .Method("OnBack", &CheatMenu::OnBack)
            .Method("Close", &CheatMenu::Close);
        RegisterType<CheatItemView, Behaviour>("CheatItemView")
            .Fields([](CheatItemView& view, FieldVisitor& v) {
                v("_title", view._title);
                v("_button", view._button);
                v("_image", view._image);
            })
            .Method("OnClick", &CheatItemView::OnClick)
            .Method("OnItemModify", &CheatItemView::OnItemModify);
        RegisterType<CheatFoldouts, Object>("CheatFoldouts").Fields([](CheatFoldouts& f, FieldVisitor& v) {
            v("unfolded", f.unfolded);
        });
        // Every engine starts with a fresh CheatLogic and a lowered error flag.
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) {
            CheatLogic::Instance().Reset();
            CheatsScreen::Error = false;
        });
        // Reset again at shutdown, so that the managers are let go of as the engine ends and not
        // only when another one starts.
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { CheatLogic::Instance().Reset(); });
        return true;
    }();
    (void)done;
}

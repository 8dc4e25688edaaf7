/*
 * Toggles the cheat menu from a panel button and paints that button by the static flag Error.
 * OnUpdate compares the flag with _error, the value last painted, and repaints only on a
 * difference. The menu is held through a Ref that is tested on each press, so after a menu has
 * destroyed itself the next press opens a new one.
 */
#include "app_template/cheats/CheatsScreen.h"

#include "app_template/cheats/CheatMenu.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "utilities/extensions/SceneObjectExtensions.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

ui::ColorBlock Block(Color normal, Color pressed) {
    ui::ColorBlock block;
    block.normalColor = normal;
    block.highlightedColor = normal;
    block.pressedColor = pressed;
    block.selectedColor = Color(0, 0, 0, 0);
    block.disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    block.colorMultiplier = 1;
    block.fadeDuration = 0.1f;
    return block;
}

}  // namespace

bool CheatsScreen::Error = false;
bool CheatsScreen::_error = false;
// Statics of one source file are initialised in order of definition, so the two colours must stay
// above the blocks built from them.
const Color CheatsScreen::_lightGreen(0.196f, 0.804f, 0.196f, 1);
const Color CheatsScreen::_lightRed(0.804f, 0.196f, 0.196f, 1);
const ui::ColorBlock CheatsScreen::_greenBlock = Block(CheatsScreen::_lightGreen, Color(0, 1, 0, 1));
const ui::ColorBlock CheatsScreen::_redBlock = Block(CheatsScreen::_lightRed, Color(1, 0, 0, 1));

CheatsScreen::CheatsScreen() = default;
CheatsScreen::~CheatsScreen() = default;

void CheatsScreen::OnCreated() {
    GuiController::OnCreated();
    _error = Error;
    UpdateColorBlock();
}

void CheatsScreen::OnUpdate() {
    if (Error == _error) return;
    _error = Error;
    UpdateColorBlock();
}

void CheatsScreen::UpdateColorBlock() {
    if (!_button) return;
    _button->SetColors(Error ? _redBlock : _greenBlock);
    // The image's alpha is set apart from the button's colour block; its red, green and blue stay
    // as they were.
    if (auto* image = _button->GetComponent<ui::Image>()) {
        Color color = image->color();
        color.a = Error ? 1.0f : 0.25f;
        image->SetColor(color);
    }
}

CheatMenu* CheatsScreen::OpenMenu() const {
    return _currentCheatMenuView ? _currentCheatMenuView.get() : nullptr;
}

void CheatsScreen::OnCheatMenu() {
    if (CheatMenu* open = OpenMenu()) {
        Object::Destroy(open->sceneObject().get());
        _currentCheatMenuView = none;
        return;
    }
    StaticCanvas* canvas = StaticCanvas::Instance();
    if (!canvas || !_cheatMenuTemplate) {
        VxLog::LogError("[CheatsScreen] There is no static canvas or no menu template; the cheat menu cannot open");
        return;
    }
    Ref<SceneObject> menu = SceneObjectExtensions::InstantiateInParent(_cheatMenuTemplate, &canvas->transform());
    if (auto* rect = ui::RectTransform::Of(*menu)) {
        // With zero offsets the menu's edges lie exactly on its anchors.
        rect->SetOffsetMin(Vector2::zero());
        rect->SetOffsetMax(Vector2::zero());
    }
    _currentCheatMenuView = menu->GetComponent<CheatMenu>();
    if (!_currentCheatMenuView) {
        VxLog::LogError("[CheatsScreen] The menu template has no CheatMenu");
        // Without this the unusable copy would stay on the canvas, and the next press would add
        // another.
        Object::Destroy(menu.get());
    }
}

void CheatsScreen::Button1ClickHandler() {
    Error = false;
    // Both flags drop together, so OnUpdate sees no difference and does not paint a second time.
    _error = false;
    UpdateColorBlock();
}

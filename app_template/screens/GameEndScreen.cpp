#include "app_template/screens/GameEndScreen.h"

// The first handler of the open event notes that the open animation has ended; handlers added later
// are chained after it.
GameEndScreen::GameEndScreen() {
    OnOpen = [this] { _opened = true; };
}

void GameEndScreen::AnimateOpen() {
    _opened = false;
    GuiController::AnimateOpen();
}

void GameEndScreen::AnimateClose() {
    _opened = false;
    GuiController::AnimateClose();
}

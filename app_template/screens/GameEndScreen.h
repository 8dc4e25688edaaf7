#pragma once
// GameEndScreen: the end-of-round screen. OnProgressFillCompleted is raised once its counters have
// filled (the round flow loads the next level behind it then). IsOpened tells whether the open
// animation of the current showing has ended, so that a hook attached after the show can tell that
// it came too late for the open event.
#include "platform/core/Delegate.h"
#include "ui_kit/screens/GuiController.h"

class GameEndScreen : public GuiController {
public:
    GameEndScreen();

    platform::Event<void()> OnProgressFillCompleted;

    bool IsOpened() const { return _opened; }

    void AnimateOpen() override;
    void AnimateClose() override;

private:
    bool _opened = false;
};

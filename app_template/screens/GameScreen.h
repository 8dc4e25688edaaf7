#pragma once
// GameScreen: the in-round screen: the round's DNA bar (hidden at every showing until BarShow, which
// the level root calls once the start egg has broken), the countdown display, the bonus-level caption
// and the steering tutorial. The first MTools::ShowInfinityTutorial of a showing shows the tutorial,
// and the first joystick start after that hides it.
#include "platform/ui/Text.h"
#include "ui_kit/screens/GuiController.h"

class InfinityTutorial;
class MInput;
namespace Vornek::Quillmore::Components {
class CBarData;
}

class GameScreen : public GuiController {
public:
    GameScreen();
    ~GameScreen() override;

    void BarShow();
    void BonusLevelTextVisibleState(bool visible);
    // Shows the tutorial until the next joystick start.
    void ShowInfinityTutorial();

    void ReleaseRuntimeReferences();

    // Editor-set.
    platform::Ref<InfinityTutorial> _infinityTutorial;
    platform::Ref<Vornek::Quillmore::Components::CBarData> _bar;
    platform::Ref<platform::ui::Text> _bonusLevel;

protected:
    platform::Task<> Init() override;

private:
    platform::Ref<MInput> _input;
};

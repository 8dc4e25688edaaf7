#pragma once
// SpecialButton: the pressable button of the screens, on the engine's UI button (press animation, long
// press, lock owners, before-click event, click sound and haptic).
#include "platform/ui/Button.h"

class SpecialButton : public platform::ui::Button {};

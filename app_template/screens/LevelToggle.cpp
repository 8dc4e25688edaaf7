/*
 * Sets each state object on or off in one pass, so a repeated Init also turns off the one shown
 * before; empty slots are skipped.
 */
#include "app_template/screens/LevelToggle.h"

#include "platform/text/Format.h"

using namespace platform;

void LevelToggle::Init(int levelNumber, int state) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]) states[i]->SetActive(static_cast<int>(i) == state);
    const std::string number = text::ToString(levelNumber);
    for (const Ref<ui::Text>& label : levelNum)
        if (label) label->SetText(number);
}

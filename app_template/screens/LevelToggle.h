#pragma once
// LevelToggle: a level indicator: one scene object per state, of which Init activates exactly the one
// at `state` (none when `state` is outside them), and texts that all show the level number.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

class LevelToggle : public platform::Behaviour {
public:
    void Init(int levelNumber, int state);

    // Editor-set.
    std::vector<platform::Ref<platform::SceneObject>> states;
    std::vector<platform::Ref<platform::ui::Text>> levelNum;
};

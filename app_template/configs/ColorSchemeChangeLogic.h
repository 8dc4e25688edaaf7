#pragma once
// ColorSchemeChangeLogic: how the colour-scheme manager picks the scheme of a newly loaded level.
#include <cstdint>

enum class ColorSchemeChangeLogic : int32_t {
    RandomEveryLevel = 0,
    RandomEveryXCompletedLevels = 1,
    ChangeWithLevelProgression = 2,
};

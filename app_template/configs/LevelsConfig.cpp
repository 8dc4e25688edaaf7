/*
 * Keeps the editor's interval within the level table and counts levels without adding an entry for
 * an unknown region.
 */
#include "app_template/configs/LevelsConfig.h"

#include <algorithm>

void LevelsConfig::OnValidate() {
    const int last = static_cast<int>(Levels.size()) - 1;
    // An empty table gives last = -1, and std::clamp needs an upper bound not below the lower,
    // hence the max with 0.
    interval.x = std::clamp(interval.x, 0, std::max(last, 0));
    interval.y = std::clamp(interval.y, 0, std::max(last, 0));
}

int LevelsConfig::LevelCount(Vornek::Quillmore::Enums::Regions region) const {
    auto it = Levels.find(region);
    return it == Levels.end() ? 0 : static_cast<int>(it->second.levels.size());
}

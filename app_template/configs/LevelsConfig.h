#pragma once
// LevelsConfig: the level table ("Configs/LevelsConfig"): per region the level resource names in play
// order, and where every level object is created. `interval` is an editor aid: OnValidate clamps
// each of its components into 0 .. (number of entries of Levels - 1).
#include <map>

#include "app_template/configs/Levels.h"
#include "app_template/configs/Regions.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "utilities/Int2.h"

class LevelsConfig : public platform::Object {
public:
    using LevelsDictionary = std::map<Vornek::Quillmore::Enums::Regions, Vornek::Quillmore::Levels>;

    // What the editor runs after each edit of the asset.
    void OnValidate();
    // The number of levels of `region`; 0 when the table has no entry for it.
    int LevelCount(Vornek::Quillmore::Enums::Regions region) const;

    Int2 interval;
    platform::Vector3 levelSpawnPosition;
    LevelsDictionary Levels;
};

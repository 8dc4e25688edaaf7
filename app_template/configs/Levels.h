#pragma once
// Levels: the resource names of one region's levels in play order ("Levels/" + name is the level's
// resource path); the region level is the index into `levels`.
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace Vornek::Quillmore {

struct Levels {
    std::vector<std::string> levels;

    void VisitFields(platform::FieldVisitor& visitor) { visitor("levels", levels); }
};

}  // namespace Vornek::Quillmore

#pragma once
// Regions: the regions of play, in play order; the key of every region-indexed configuration table.
// Passing the last level of a region moves on to the next value; past the last one play starts again
// at Green (MData).
#include <cstdint>

namespace Vornek::Quillmore::Enums {

enum class Regions : int32_t {
    None = -1,
    Green = 0,
    Sahara = 1,
};

// "Green", "Sahara", "None"; the number for a value outside the enumeration.
const char* RegionName(Regions region);

}  // namespace Vornek::Quillmore::Enums

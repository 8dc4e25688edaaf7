/*
 * Gives a region a printable name, falling back to its number.
 */
#include "app_template/configs/Regions.h"

#include <string>

namespace Vornek::Quillmore::Enums {

const char* RegionName(Regions region) {
    switch (region) {
        case Regions::None:
            return "None";
        case Regions::Green:
            return "Green";
        case Regions::Sahara:
            return "Sahara";
    }
    // The buffer outlives the call, so the returned pointer holds until this thread names another
    // unlisted value.
    thread_local std::string number;
    number = std::to_string(static_cast<int>(region));
    return number.c_str();
}

}  // namespace Vornek::Quillmore::Enums

/*
 * Scans the table linearly and returns at the first match, so only a miss logs or uses the
 * default.
 */
#include "ui_kit/widgets/ColorsMap.h"

#include "utilities/logger/VxLog.h"

using namespace platform;

Color ColorsMap::GetColor(const std::string& id, std::optional<Color> defaultColor) const {
    for (const ColorData& data : _colorsMap)
        if (data.Id == id) return data.Color;
    VxLog::LogError("No color with key: " + id, DebugColor::Gray);
    return defaultColor.value_or(Color::white());
}

/*
 * Supplies the colour table, the tagged text and the persistent host object behind the logger; Tag
 * looks its colour up in the table that Colors builds on first use.
 */
#include "utilities/logger/VxLog.h"

#include "platform/core/SceneObject.h"

const std::map<DebugColor, std::string>& ColorDictionary::Colors() {
    static const std::map<DebugColor, std::string> colors = {
        {DebugColor::Black, Black},   {DebugColor::Gray, Gray},       {DebugColor::Green, Green},
        {DebugColor::Yellow, Yellow}, {DebugColor::Orange, Orange},   {DebugColor::Blue, Blue},
        {DebugColor::Red, Red},       {DebugColor::Magenta, Magenta}, {DebugColor::White, White}};
    return colors;
}

std::string VxLog::Tag(std::string_view message, DebugColor color) {
    const auto& colors = ColorDictionary::Colors();
    auto it = colors.find(color);
    std::string text = "<color=#";
    // A value outside the enum, such as one cast from an integer, falls back to gray. Red with
    // "hi" gives "<color=#e34234>hi</color>".
    text += it == colors.end() ? ColorDictionary::Gray : it->second;
    text += '>';
    text += message;
    text += "</color>";
    return text;
}

void VxLog::Init() {
    auto host = platform::SceneObject::Create("VxLog [Created in runtime]");
    host->AddComponent<VxLog>();
    host->SetPersistent(true);
}

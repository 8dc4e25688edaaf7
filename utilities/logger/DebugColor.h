#pragma once
// The nine colours of the colour-tagged log and their six-digit lower-case colour texts.
#include <cstdint>
#include <map>
#include <string>

enum class DebugColor : std::uint8_t {
    Black = 0,
    Gray = 1,
    Green = 2,
    Yellow = 3,
    Orange = 4,
    Blue = 5,
    Red = 6,
    Magenta = 7,
    White = 8
};

struct ColorDictionary {
    static constexpr const char* Black = "000000";
    static constexpr const char* Gray = "adadad";
    static constexpr const char* Green = "19e619";
    static constexpr const char* Yellow = "f0f409";
    static constexpr const char* Orange = "ff9900";
    static constexpr const char* Blue = "00bfff";
    static constexpr const char* Red = "e34234";
    static constexpr const char* Magenta = "ce29ff";
    static constexpr const char* White = "ffffff";
    // Filled once on first use, in value order; never changed afterwards.
    static const std::map<DebugColor, std::string>& Colors();
};

/*
 * Turns colours, numbers and versions into text and back, and inspects or generates strings.
 * Colour conversions are layered: a channel in 0..1 is scaled by 255 and written as hexadecimal,
 * and reading reverses those steps. Parsers either raise an exception on bad text or return the
 * caller's default, so the choice of function decides how failure shows.
 */
#include "utilities/Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/text/Format.h"
#include "platform/text/Parse.h"

std::string Utils::DecToHex(int value) {
    return platform::text::Format("{0:X2}", value);
}

int Utils::HexToDec(std::string_view hex) {
    // Eight digits fill 32 bits exactly; a ninth would push the first one out of the value.
    if (hex.empty() || hex.size() > 8)
        throw std::invalid_argument("Could not read hexadecimal text '" + std::string(hex) + "'");
    uint32_t value = 0;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw std::invalid_argument("Could not read hexadecimal text '" + std::string(hex) + "'");
        }
        // Each digit shifts the earlier ones up one place: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16u + static_cast<uint32_t>(digit);
    }
    // Eight digits with the top bit set come out negative: "FFFFFFFF" is -1.
    return static_cast<int>(value);
}

// The value is not clamped: 1 gives 255, "FF", while a value well above 1 needs a third digit and
// would shift the channels after it in a colour string.
std::string Utils::Dec01ToHex(float value) {
    return DecToHex(platform::Mathf::RoundToInt(value * 255.0f));
}

float Utils::HexToDec01(std::string_view hex) {
    return static_cast<float>(HexToDec(hex)) / 255.0f;
}

std::string Utils::GetStringFromColor(float r, float g, float b) {
    return Dec01ToHex(r) + Dec01ToHex(g) + Dec01ToHex(b);
}

std::string Utils::GetStringFromColor(float r, float g, float b, float a) {
    return GetStringFromColor(r, g, b) + Dec01ToHex(a);
}

platform::Color Utils::GetColorFromString(std::string_view text) {
    // Checked first so that the three pairs below are complete. Characters that are not
    // hexadecimal, a leading '#' included, raise std::invalid_argument from HexToDec.
    if (text.size() < 6)
        throw std::out_of_range("Colour text needs at least six characters: '" + std::string(text) + "'");
    float r = HexToDec01(text.substr(0, 2));
    float g = HexToDec01(text.substr(2, 2));
    float b = HexToDec01(text.substr(4, 2));
    // A seventh character alone cannot form a pair, so it is ignored and alpha stays 1.
    float a = text.size() > 7 ? HexToDec01(text.substr(6, 2)) : 1.0f;
    return {r, g, b, a};
}

VersionTriple Utils::ParseVersion(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')) kept += c;
    auto dot = kept.find('.');
    if (dot == std::string::npos)
        throw std::invalid_argument("A version needs two numbers: '" + std::string(text) + "'");
    std::string second = kept.substr(dot + 1);
    // Cuts at a second dot if there is one; without it find gives npos and substr keeps
    // everything. "v1.12.3" yields major 1, minor 12.
    second = second.substr(0, second.find('.'));
    return {platform::text::ParseInt(kept.substr(0, dot)), platform::text::ParseInt(second), 0};
}

float Utils::ParseFloat(std::string_view text, float defaultValue) {
    float value = defaultValue;
    // Returns defaultValue explicitly on failure, so the result does not depend on what the failed
    // parse left in value.
    return platform::text::TryParseFloat(text, value) ? value : defaultValue;
}

int Utils::ParseInt(std::string_view text, int defaultValue) {
    int value = defaultValue;
    return platform::text::TryParseInt(text, value) ? value : defaultValue;
}

float Utils::StringToFloat(std::string_view text) {
    std::string copy(text);
    // A comma used for grouping becomes a decimal point too: "1,500" reads as 1.5.
    std::replace(copy.begin(), copy.end(), ',', '.');
    return platform::text::ParseFloat(copy);
}

std::string Utils::FormatFloat(float value) {
    if (std::isnan(value)) return "";
    // Negative numbers of any size take this branch as well, so they never get a suffix.
    if (value < 100.0f) return platform::text::Format("{0:0.#}", value);
    struct Step {
        double divisor;
        const char* suffix;
    };
    // Divisors must ascend, since the loop below climbs while the next one still fits.
    static const std::array<Step, 14> steps = {{{1, ""},
                                                {1e3, "k"},
                                                {1e6, "m"},
                                                {1e9, "b"},
                                                {1e12, "tr"},
                                                {1e15, "qa"},
                                                {1e18, "qu"},
                                                {1e21, "sp"},
                                                {1e24, "sp"},
                                                {1e27, "ot"},
                                                {1e30, "nn"},
                                                {1e33, "dc"},
                                                {1e36, "ud"},
                                                {1e39, ""}}};
    double v = value;
    // The index stops at 12 at the latest, so the largest float, about 3.4e38, is shown in units
    // of 1e36 as "340ud".
    size_t i = 0;
    while (i + 2 < steps.size() && v >= steps[i + 1].divisor) ++i;
    // The unit is chosen before rounding, so 999600 becomes 999.6 and prints as "1000k", not "1m".
    double scaled = std::nearbyint(v / steps[i].divisor);  // half to even in the default rounding mode
    return platform::text::Format("{0:0}", scaled) + steps[i].suffix;
}

bool Utils::String::DoesContainCyrillicSymbols(std::string_view text) {
    // а..я is U+0430..U+044F, А..Я U+0410..U+042F, Ё U+0401: two-byte UTF-8 sequences D0 xx / D1 xx.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead != 0xD0 && lead != 0xD1) continue;
        // Joins five bits of the lead byte and six of the next: D0 90 gives 0x400 + 0x10 = 0x410.
        unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((code >= 0x410 && code <= 0x44F) || code == 0x401) return true;
        // Together with the loop's own step this passes both bytes of the character just decoded.
        ++i;
    }
    return false;
}

std::string Utils::String::RandomString(int length) {
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Both bounds are inclusive, hence size - 1.
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    std::string out;
    // A zero or negative length skips the loop and gives an empty string.
    for (int i = 0; i < length; ++i) out += chars[pick(generator)];
    return out;
}

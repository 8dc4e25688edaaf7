/*
 * Converts colours between RGB and HSV and between Color and HTML text. Text output goes through
 * Color32, so channels are clamped and rounded to bytes before they become hex digits. Parsing
 * takes either a colour name from the table or a '#' followed by hex digits, and builds a Color32
 * that converts back to the float Color.
 */
#include "platform/math/Color.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Names must be lower-case here, because the comparison folds the case of the caller's text alone.
// "green" is the CSS half-strength green (0, 128, 0), unlike Color::green(), which matches "lime".
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 139, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

// Gives 0..15, or -1 for a character that is not a hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds ASCII capitals in a but not in b, so b must already be lower-case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// High half first: 165 is 10 * 16 + 5 and appends "A5".
void AppendHex(std::string& out, std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[value >> 4];
    out += kDigits[value & 15];
}

}  // namespace

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
    const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    // Black has no saturation; the test avoids 0 / 0.
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, so it reads 0 and the divisions by delta below are skipped.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    // Red's sector is negative when blue exceeds green: (1, 0, 0.5) gives -0.5, which wraps from
    // -1/12 to 11/12.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    // Splits the hue circle into six sectors, with f the position inside one. Hue 0.25 with s = v
    // = 1 scales to 1.5: sector 1, f = 0.5, q = 0.5, p = 0, giving (0.5, 1, 0).
    const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int sector = Mathf::FloorToInt(scaled);
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // The modulo sends a scaled hue of exactly 6 back to red.
    switch (sector % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// (1, 0.5, 0) becomes bytes 255, 128, 0 and gives "FF8000".
std::string ColorUtility::ToHtmlStringRGB(Color color) {
    const Color32 c = color;
    std::string text;
    AppendHex(text, c.r);
    AppendHex(text, c.g);
    AppendHex(text, c.b);
    return text;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    const Color32 c = color;
    std::string text = ToHtmlStringRGB(color);
    AppendHex(text, c.a);
    return text;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                color = named.value;
                return true;
            }
        }
        return false;
    }
    const std::string_view digits = text.substr(1);
    // The '#' is already removed; four-digit "#RGBA" is not accepted.
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexValue(digits[i]);
        if (values[i] < 0) return false;
    }
    Color32 parsed;
    if (digits.size() == 3) {
        // Times 17 doubles a digit: "A" is 10 and gives 170, the same as "AA".
        parsed = {static_cast<std::uint8_t>(values[0] * 17), static_cast<std::uint8_t>(values[1] * 17),
                  static_cast<std::uint8_t>(values[2] * 17), 255};
    } else {
        const auto byte = [&](int i) { return static_cast<std::uint8_t>(values[i * 2] * 16 + values[i * 2 + 1]); };
        parsed = {byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : std::uint8_t{255}};
    }
    // Assigned once every digit has passed, so a failed parse leaves the caller's colour as it
    // was.
    color = parsed;
    return true;
}

}  // namespace platform

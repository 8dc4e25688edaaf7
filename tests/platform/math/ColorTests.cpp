/*
 * Covers colour text, the float and byte channel forms, and HSV. Most checks pass through Color32,
 * so they depend on its clamping and rounding as well as on the function under test. Table cases
 * carry a trace or compare all outputs, which ties a failure to its input.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(ColorTest, ParsesHtmlStrings) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    // Three digits are each doubled, so #f80 means FF8800, and a missing alpha becomes 255. Names
    // ignore case. Four digits, a missing hash and trailing space are rejected, and grey is
    // accepted while gray is not.
    const Case cases[] = {
        {"#FF0000", Color32(255, 0, 0, 255)},
        {"#f80", Color32(255, 136, 0, 255)},
        {"#00FF0080", Color32(0, 255, 0, 128)},
        {"#aBcDeF", Color32(171, 205, 239, 255)},
        {"red", Color32(255, 0, 0, 255)},
        {"Teal", Color32(0, 128, 128, 255)},
        {"darkblue", Color32(0, 0, 139, 255)},
        {"lightblue", Color32(173, 216, 230, 255)},
        {"grey", Color32(128, 128, 128, 255)},
        {"orange", Color32(255, 165, 0, 255)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#1234", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"gray", std::nullopt},
        {"reddish", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Unusual channel values reveal any write to the output when parsing fails.
        const Color untouched(0.1f, 0.2f, 0.3f, 0.4f);
        Color color = untouched;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(Color32(color), *c.expected);
        } else {
            EXPECT_EQ(color, untouched);
        }
    }
}

TEST(ColorTest, WritesUpperCaseHexAndRoundTrips) {
    // 0.5 * 255 = 127.5 rounds half to even, to 128.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    // 0.2 * 255 = 51 = 0x33, and the alpha of 1.5 is clamped to FF.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 1.5f)), "336699FF");
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color32(1, 2, 254, 7)), parsed));
    EXPECT_EQ(Color32(parsed), Color32(1, 2, 254, 7));
}

TEST(ColorTest, ConvertsBetweenFloatAndByteChannels) {
    // Channels outside 0..1 are clamped before scaling, and NaN becomes 0.
    EXPECT_EQ(Color32(Color(2, -1, 0.5f, std::nanf(""))), Color32(255, 0, 128, 0));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(128, 128, 128, 128));
    // The factor 3 is clamped to 1, so the result stops at white.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
    // Alpha is scaled and added like the other channels: 0.5 + 0.5 = 1.
    EXPECT_EQ(Color::red() * 0.5f + Color::blue() * Color(0, 0, 0.5f, 0.5f), Color(0.5f, 0, 0.5f, 1));
}

TEST(ColorTest, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (1, 0, 0.5) it is (0 - 0.5) / 6 = -1/12, which wraps
    // to 11/12. Greys have no hue, so hue and saturation are both 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},
        {Color::green(), 1.0f / 3, 1, 1},
        {Color::blue(), 2.0f / 3, 1, 1},
        {Color(1, 0, 0.5f), 11.0f / 12, 1, 1},
        {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
        {Color::gray(), 0, 0, 0.5f},
        {Color::black(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    }
    // Hue 1.25 wraps to 0.25, halfway between yellow at 1/6 and green at 1/3, so red is 0.5.
    EXPECT_EQ(Color::HSVToRGB(1.25f, 1, 1), Color(0.5f, 1, 0));
}

}  // namespace
}  // namespace platform

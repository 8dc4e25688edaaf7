/*
 * Checks a time span stored as a signed 64-bit count of 100 ns ticks: conversion from and to
 * fractional units, its components, overflow-checked arithmetic and its text forms. Expected
 * values are mostly built from the tick constants, so the tests share the class's own units.
 * Formatting goes through the Text helper, which also checks how TryFormat treats the string it is
 * given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/TimeSpan.h"

using platform::TimeSpan;

namespace {

constexpr std::int64_t Day = TimeSpan::TicksPerDay;
constexpr std::int64_t Hour = TimeSpan::TicksPerHour;
constexpr std::int64_t Minute = TimeSpan::TicksPerMinute;
constexpr std::int64_t Second = TimeSpan::TicksPerSecond;
constexpr std::int64_t Millisecond = TimeSpan::TicksPerMillisecond;

// The opening bracket is in the string before the call, so the cases pass only if TryFormat
// appends to its output rather than replacing it. The brackets also make stray or missing
// characters at the ends visible.
std::string Text(TimeSpan span, std::string_view format) {
    std::string out = "<";
    if (!span.TryFormat(format, out)) return "<error>";
    return out + ">";
}

// Fractions of a tick are cut toward zero: -0.00000015 s is -1.5 ticks and becomes -1, not -2.
TEST(TimeSpan, ConversionsTruncateToTicks) {
    EXPECT_EQ(15'000, TimeSpan::FromMilliseconds(1.5).Ticks());
    EXPECT_EQ(15'000'000, TimeSpan::FromSeconds(1.5).Ticks());
    EXPECT_EQ(-1, TimeSpan::FromSeconds(-0.00000015).Ticks());
    EXPECT_EQ(1'500'000'000, TimeSpan::FromMinutes(2.5).Ticks());
    EXPECT_EQ(7, TimeSpan::FromTicks(7).Ticks());
    EXPECT_EQ(0, TimeSpan::Zero.Ticks());
    // NaN is an invalid argument, while values too large, infinity included, are overflows. 1e12 s
    // would be 1e19 ticks, above the int64 limit of about 9.22e18.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromSeconds(1e12), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromMinutes(-1e12), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromMilliseconds(std::numeric_limits<double>::infinity()), std::overflow_error);

    EXPECT_EQ(3e-7, TimeSpan::FromTicks(3).TotalSeconds());
    EXPECT_EQ(1.5, TimeSpan::FromTicks(15'000).TotalMilliseconds());
    EXPECT_EQ(-90.0, TimeSpan::FromMinutes(-1.5).TotalSeconds());
}

// Each component is the remainder within the next larger unit, and for a negative span each
// carries the minus sign. The extra 6 ticks are below a millisecond and must not affect any
// component.
TEST(TimeSpan, ComponentsCarryTheSign) {
    TimeSpan span(1 * Day + 2 * Hour + 3 * Minute + 4 * Second + 5 * Millisecond + 6);
    EXPECT_EQ(1, span.Days());
    EXPECT_EQ(2, span.Hours());
    EXPECT_EQ(3, span.Minutes());
    EXPECT_EQ(4, span.Seconds());
    EXPECT_EQ(5, span.Milliseconds());
    TimeSpan negative = -span;
    EXPECT_EQ(-1, negative.Days());
    EXPECT_EQ(-2, negative.Hours());
    EXPECT_EQ(-3, negative.Minutes());
    EXPECT_EQ(-4, negative.Seconds());
    EXPECT_EQ(-5, negative.Milliseconds());
}

TEST(TimeSpan, ArithmeticAndComparison) {
    TimeSpan a = TimeSpan::FromSeconds(2);
    TimeSpan b = TimeSpan::FromMilliseconds(500);
    EXPECT_EQ(TimeSpan::FromMilliseconds(2500), a + b);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1500), a - b);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1500), b - a);
    a += b;
    // a is 2.5 s at this point, or 25'000'000 ticks, and one tick less checks that the compound
    // operators modify the object in place.
    a -= TimeSpan::FromTicks(1);
    EXPECT_EQ(25'000'000 - 1, a.Ticks());
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::Zero, -b);
    const TimeSpan max(std::numeric_limits<std::int64_t>::max());
    const TimeSpan min(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max + TimeSpan::FromTicks(1), std::overflow_error);
    EXPECT_THROW(min - TimeSpan::FromTicks(1), std::overflow_error);
    // The range is not symmetric: the magnitude of the minimum is one more than the maximum, so
    // negating it has to throw instead of wrapping.
    EXPECT_THROW(-min, std::overflow_error);
}

// Days appear only when nonzero, and the fraction is either absent or exactly seven digits. The
// minimum value guards against negating the ticks before splitting them, since its magnitude ends
// in 8 and does not fit in int64.
TEST(TimeSpan, DefaultText) {
    struct Case {
        std::int64_t ticks;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, "00:00:00"},
             {15'000'000, "00:00:01.5000000"},
             {1, "00:00:00.0000001"},
             {90 * Minute, "01:30:00"},
             {2 * Day + 3 * Hour + 4 * Minute + 5 * Second, "2.03:04:05"},
             {-(61 * Second + 2'500'000), "-00:01:01.2500000"},
             {std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05.4775807"},
             {std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05.4775808"},
         }) {
        EXPECT_EQ(c.expected, TimeSpan(c.ticks).ToString()) << c.ticks;
        // The "c" format has to give the same text as ToString.
        EXPECT_EQ(std::string("<") + c.expected + ">", Text(TimeSpan(c.ticks), "c")) << c.ticks;
    }
}

TEST(TimeSpan, StandardAndCustomFormats) {
    // 2 min 5 s plus 1'234'500 ticks, a fraction of .1234500 whose trailing zeros tell the
    // trimming formats from the fixed ones.
    const TimeSpan span(2 * Minute + 5 * Second + 1'234'500);
    const TimeSpan days(3 * Day + 4 * Hour + 5 * Minute + 6 * Second + 5'000'000);
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    // "g" leaves out zero days and trims the fraction, while "G" writes both in full. Custom
    // formats print no sign, so -days gives "3d 4h". "%" lets one letter count as a custom format.
    // F drops trailing zeros but not the escaped point before it, so 5 s under "ss\\.FF" gives
    // "05.". The error rows cover an unescaped colon, too many repeated letters, an unknown
    // letter, an unclosed quote and a dangling "%" or backslash.
    for (const Case& c : std::vector<Case>{
             {span, "", "<00:02:05.1234500>"},
             {span, "T", "<00:02:05.1234500>"},
             {span, "g", "<0:02:05.12345>"},
             {days, "g", "<3:4:05:06.5>"},
             {-days, "g", "<-3:4:05:06.5>"},
             {TimeSpan::FromSeconds(7), "g", "<0:00:07>"},
             {days, "G", "<3:04:05:06.5000000>"},
             {TimeSpan::Zero, "G", "<0:00:00:00.0000000>"},
             {span, "mm\\:ss", "<02:05>"},
             {span, "hh\\:mm\\:ss", "<00:02:05>"},
             {span, "%m", "<2>"},
             {span, "m\\:ss\\.fff", "<2:05.123>"},
             {span, "ss\\.FFFFFFF", "<05.12345>"},
             {TimeSpan::FromSeconds(5), "ss\\.FF", "<05.>"},
             {days, "d\\.hh\\:mm", "<3.04:05>"},
             {days, "ddd' days'", "<003 days>"},
             {-days, "d\"d \"h\"h\"", "<3d 4h>"},
             {span, "mm:ss", "<error>"},
             {span, "hhh", "<error>"},
             {span, "fffffffff", "<error>"},
             {span, "x", "<error>"},
             {span, "'open", "<error>"},
             {span, "%", "<error>"},
             {span, "mm\\", "<error>"},
         }) {
        EXPECT_EQ(c.expected, Text(c.span, c.format)) << c.format;
    }
}

}  // namespace

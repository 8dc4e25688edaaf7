#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/Format.h"

using platform::text::Format;
using platform::text::TryFormat;

namespace {

// The result stays optional so that a rejected format remains distinct from one that gives empty
// text, as "#" does for 0. The macro below joins its format argument to the braces by literal
// concatenation, so that argument has to be a string literal.
struct Case {
    std::string expected;
    std::optional<std::string> actual;
    int line;
};

// Each case formats one value through a single "{0:...}" item; a failed format shows up as "<error>".
#define CASE(expected, format, value)                          \
    Case {                                                     \
        expected, TryFormat("{0:" format "}", value), __LINE__ \
    }

// The "<error>" fallback turns a rejected format into an ordinary mismatch with a readable
// message, and the remaining rows still run.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE("case at line " + std::to_string(c.line));
        EXPECT_EQ(c.expected, c.actual.value_or("<error>"));
    }
}

// The switch to exponent form depends on digit count as well as size. 1e15 needs 16 integer digits
// but has one significant digit, so it prints 1E+15, while 1234567890123456 has 16 significant
// digits and stays positional. On the small side 0.0001 is positional and 0.00001 is not.
// Lower-case r and g give a lower-case e. NaN and the infinities ignore the format, even F2 or
// 0.00.
TEST(NumberFormat, DoubleGeneralIsShortestRoundTrip) {
    Check({
        CASE("0.1", "", 0.1),
        CASE("0.30000000000000004", "", 0.1 + 0.2),
        CASE("0.3333333333333333", "", 1.0 / 3.0),
        CASE("100", "", 100.0),
        CASE("-2.5", "", -2.5),
        CASE("0", "", 0.0),
        CASE("-0", "", -0.0),
        CASE("100000000000000", "", 1e14),
        CASE("1E+15", "", 1e15),
        CASE("123456789012345", "", 123456789012345.0),
        CASE("1234567890123456", "", 1234567890123456.0),
        CASE("1.2345678901234568E+17", "", 123456789012345678.0),
        CASE("0.0001", "", 0.0001),
        CASE("1E-05", "", 0.00001),
        CASE("1.5E-07", "", 1.5e-7),
        CASE("1.7976931348623157E+308", "", std::numeric_limits<double>::max()),
        CASE("5E-324", "", std::numeric_limits<double>::denorm_min()),
        CASE("0.1", "R", 0.1),
        CASE("1e+15", "r", 1e15),
        CASE("1E+15", "G", 1e15),
        CASE("1e-05", "g", 0.00001),
        CASE("NaN", "", std::numeric_limits<double>::quiet_NaN()),
        CASE("Infinity", "", std::numeric_limits<double>::infinity()),
        CASE("-Infinity", "F2", -std::numeric_limits<double>::infinity()),
        CASE("NaN", "0.00", std::numeric_limits<double>::quiet_NaN()),
    });
}

// A float has to keep its own type on the way to the digits: widened to double first, 0.1f would
// print as 0.10000000149011612. The exponent form also starts earlier than for double, with 1e7f
// giving 1E+07, while 16777216 stays positional because it has eight significant digits. G9 asks
// for more digits than the shortest form and so shows the stored value.
TEST(NumberFormat, FloatGeneralIsShortestFloatRoundTrip) {
    Check({
        CASE("0.1", "", 0.1f),
        CASE("0.33333334", "", 1.0f / 3.0f),
        CASE("1234567", "", 1234567.0f),
        CASE("16777216", "", 16777216.0f),
        CASE("1E+07", "", 1e7f),
        CASE("3.4028235E+38", "", std::numeric_limits<float>::max()),
        CASE("0.0001", "", 0.0001f),
        CASE("1E-05", "", 0.00001f),
        CASE("-0", "", -0.0f),
        CASE("0.100000001", "G9", 0.1f),
    });
}

// Fixed, grouped, percent, exponent and general-with-precision round the exact binary value, ties away
// from zero.
TEST(NumberFormat, StandardFormatsRoundTheExactBinaryValue) {
    // Rounding decimal digits that were already shortened would break the 2.675 and 1.005 rows,
    // since both doubles lie just below the tie. 0.49999999999999994 under F0 catches rounding
    // done by adding 0.5, because that sum is 1.0 in double arithmetic. A negative value that
    // rounds to zero keeps its sign. P multiplies by 100 first, E writes at least three exponent
    // digits and G at least two. G3 turns 1234.5 into 1.23E+03 because four integer digits exceed
    // the precision.
    Check({
        CASE("3.14", "F", 3.14159),
        CASE("3.1416", "F4", 3.14159),
        CASE("2.67", "F2", 2.675),  // 2.67499999999999982236431605997495353221893310546875
        CASE("0.13", "F2", 0.125),  // an exact tie
        CASE("-0.13", "F2", -0.125),
        CASE("1.00", "F2", 1.005),  // 1.00499999999999989341858963598497211933135986328125
        CASE("1.4", "F1", 1.45),
        CASE("3", "F0", 2.5),
        CASE("1", "F0", 0.5),
        CASE("-1", "F0", -0.5),
        CASE("0", "F0", 0.49999999999999994),
        CASE("-0.00", "F2", -0.001),
        CASE("0.000", "f3", 0.0),
        CASE("100000000000000000000", "F0", 1e20),
        CASE("0.1000000015", "F10", 0.1f),
        CASE("1,234,567.89", "N", 1234567.891),
        CASE("-1,235", "N0", -1234.5),
        CASE("1,000.00", "N2", 999.999),
        CASE("0.50", "n", 0.5),
        CASE("12.34 %", "P", 0.1234),
        CASE("50 %", "P0", 0.5),
        CASE("-12.3 %", "P1", -0.12345),
        CASE("1,250 %", "p0", 12.5),
        CASE("0.00 %", "P", 0.0),
        CASE("1.234568E+003", "E", 1234.5678),
        CASE("1.23e+003", "e2", 1234.5678),
        CASE("0.000000E+000", "E", 0.0),
        CASE("-1.2E-004", "E1", -0.000123),
        CASE("1E+300", "E0", 1e300),
        CASE("1.23E+03", "G3", 1234.5),
        CASE("1235", "G4", 1234.5),
        CASE("1234.5", "G5", 1234.5),
        CASE("0.00012", "G2", 0.000123),
        CASE("0.10000000000000001", "G17", 0.1),
        CASE("1.2e-05", "g2", 0.0000123),
    });
}

// Hex prints the two's complement bits at the width of the argument's own type, so -1 gives FF,
// FFFF, eight or sixteen digits; promoting a short to int first would break this. D pads the
// digits and leaves the sign out of the count, so -42 under D5 is -00042. The int64 minimum is
// included because its magnitude does not fit in int64. F, N, P, G and E accept integers too.
TEST(NumberFormat, IntegerFormats) {
    Check({
        CASE("42", "", 42),
        CASE("-42", "", -42),
        CASE("-9223372036854775808", "", std::numeric_limits<std::int64_t>::min()),
        CASE("18446744073709551615", "", std::numeric_limits<std::uint64_t>::max()),
        CASE("-5", "", static_cast<signed char>(-5)),
        CASE("200", "", static_cast<unsigned char>(200)),
        CASE("-300", "G", static_cast<short>(-300)),
        CASE("00042", "D5", 42),
        CASE("-00042", "d5", -42),
        CASE("42", "D0", 42),
        CASE("-9223372036854775808", "D", std::numeric_limits<std::int64_t>::min()),
        CASE("FF", "X", 255),
        CASE("ff", "x", 255),
        CASE("0A", "X2", 10),
        CASE("05", "X2", 5),
        CASE("000000FF", "X8", 255),
        CASE("FFFFFFFF", "X", -1),
        CASE("FFFFFFFF", "X2", -1),
        CASE("FFFFFFFFFFFFFFFF", "X", std::int64_t{-1}),
        CASE("FFFF", "X", static_cast<short>(-1)),
        CASE("FF", "X", static_cast<signed char>(-1)),
        CASE("5.00", "F2", 5),
        CASE("1,234,567", "N0", 1234567),
        CASE("1,234,567.00", "N", 1234567u),
        CASE("100.00 %", "P", 1),
        CASE("1.23E+04", "G3", 12345),
        CASE("1.23E+004", "E2", 12345),
        CASE("-1.0E+000", "E1", -1),
    });
}

TEST(NumberFormat, CustomFormats) {
    Check({
        CASE("1.3", "0.0", 1.25),
        CASE("0.1", "0.0", 0.05),
        CASE("001.500", "000.000", 1.5),
        CASE("2.68", "0.00", 2.675),  // reduced to 15 digits (2.67500000000000) before rounding
        CASE(".5", "#.##", 0.5),
        CASE("", "#.##", 0.0),
        CASE("", "#", 0),
        CASE("1", "0.##", 1.0),
        CASE("05", "00", 5),
        CASE("123", "00", 123),
        CASE("05", "#0#", 5),
        CASE("1,234,567", "#,##0", 1234567),
        CASE("0", "#,##0", 0),
        CASE("-1,234.50", "#,##0.00", -1234.5),
        CASE("1,234,567,890", "#,#", 1234567890),
        CASE("12", "0,", 12345),
        CASE("3", "0,,", 2500000),
        CASE("1,235", "#,##0,", 1234567),
        CASE("50%", "0%", 0.5),
        CASE("12.3%", "0.0%", 0.1234),
        CASE("1235\u2030", "0\u2030", 1.2345),
        CASE("1.2E+04", "0.0E+00", 12345),
        CASE("1.235E-4", "0.###E-0", 0.00012345),
        CASE("1E3", "0E0", 1234),
        CASE("12.35", ".00", 12.345),
        CASE("=123", "=0", 123),
        CASE("7b", "x0", 123),  // a letter with digits is a standard format
        CASE("-0.00", "0.00", -0.001),
        CASE("-0", "0.#", -0.04f),
        CASE("0", "0.#", -0),
    });
}

// Sections are positive;negative;zero. A negative section replaces the minus sign, so "(0)" prints
// (5). The zero section is chosen after rounding: -0.04 under "0.0" becomes zero and prints
// "zero". With no third section, -0.4 falls back to the first one and keeps its sign as -0. An
// empty second section also falls back to the first, with the minus. A semicolon inside quotes is
// text and does not split sections.
TEST(NumberFormat, CustomSectionsAndLiterals) {
    Check({
        CASE("(5)", "0;(0)", -5),
        CASE("5", "0;(0)", 5),
        CASE("zero", "0;(0);zero", 0),
        CASE("zero", "0.0;(0.0);zero", -0.04),
        CASE("-0", "0;(0)", -0.4),
        CASE("(1,234.50)", "#,##0.00;(#,##0.00)", -1234.5),
        CASE("+5", "+0;-0;0", 5),
        CASE("-5", "+0;-0;0", -5),
        CASE("0", "+0;-0;0", 0),
        CASE("-5", "0;;zero", -5),
        CASE("#5", "'#'0", 5),
        CASE("#5", "\\#0", 5),
        CASE("3 items", "0 'items'", 3),
        CASE("5%", "0\"%\"", 5),
        CASE("[7]", "[0]", 7),
        CASE("a;b7", "'a;b'0", 7),
    });
}

// The custom formats the game's compact number text uses; floats are reduced to 7 digits first, so 0.45f
// (really 0.449999988) shows as 0.5.
TEST(NumberFormat, CompactNumberFormats) {
    // Ties go away from zero here too: 2500000 / 1000000 is 2.5 and prints 3. An F1 format would
    // not be a substitute for "0.#", since it rounds the exact value of 0.45f and gives 0.4
    // instead of 0.5.
    Check({
        CASE("12.3", "0.#", 12.34f),
        CASE("0.1", "0.#", 0.06f),
        CASE("-2500", "0.#", -2500.0f),
        CASE("0.5", "0.#", 0.45f),
        CASE("99", "0.#", 99.0f),
        CASE("1000", "0", 999.6f),
        CASE("12", "0", 12345.0f / 1000.0f),
        CASE("3", "0", 2500000.0f / 1000000.0f),
    });
}

TEST(NumberFormat, FormatsAValueDoesNotAcceptAreErrors) {
    // D and X apply to integers only, so a double rejects them.
    for (std::string_view format : {"{0:D}", "{0:X2}", "{0:C}", "{0:Z}", "{0:F1000}"})
        EXPECT_FALSE(TryFormat(format, 1.5).has_value()) << format;
    // R is the reverse case: accepted for floating-point values, rejected for integers.
    for (std::string_view format : {"{0:R}", "{0:C2}", "{0:Q}", "{0:D1000}"})
        EXPECT_FALSE(TryFormat(format, 15).has_value()) << format;
    // 999 is the largest precision accepted, one below the rejected F1000 above, and has to
    // produce every requested digit.
    EXPECT_EQ("0." + std::string(999, '0'), Format("{0:F999}", 0.0));
}

// The float rows show that the overload matters: 1e7f gives 1E+07, whereas the same value as a
// double would still print positionally.
TEST(NumberFormat, ToStringMatchesTheGeneralForm) {
    using platform::text::ToString;
    EXPECT_EQ("0.1", ToString(0.1));
    EXPECT_EQ("0.1", ToString(0.1f));
    EXPECT_EQ("1E+15", ToString(1e15));
    EXPECT_EQ("1E+07", ToString(1e7f));
    EXPECT_EQ("-42", ToString(-42));
    EXPECT_EQ("42", ToString(42u));
    EXPECT_EQ("-9223372036854775808", ToString(std::numeric_limits<long long>::min()));
    EXPECT_EQ("18446744073709551615", ToString(std::numeric_limits<unsigned long long>::max()));
    EXPECT_EQ("-7", ToString(static_cast<short>(-7)));
}

}  // namespace

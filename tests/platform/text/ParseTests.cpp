/*
 * Checks how text becomes integers, doubles and floats, covering the grammar, the range limits and
 * the way failure is reported. The TryParse functions return a bool and write through a reference,
 * and on failure they must leave the target untouched, which the tests prove by presetting it to a
 * sentinel. ParseInt and ParseFloat report the same failures as exceptions whose message quotes
 * the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text/Parse.h"

using namespace platform::text;

namespace {

// Surrounding whitespace, including tabs and line ends, a leading plus and leading zeros are
// accepted.
TEST(Parse, IntegersAccepted) {
    struct Case {
        std::string_view text;
        int expected;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{"42", 42}, Case{"-42", -42}, Case{"+42", 42}, Case{"  7  ", 7}, Case{"\t12\r\n", 12},
          Case{"007", 7}, Case{"-0", 0}, Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1}}) {
        // No row expects -99, so a parser that returns true without writing the value is caught.
        int value = -99;
        EXPECT_TRUE(TryParseInt(c.text, value)) << c.text;
        EXPECT_EQ(c.expected, value) << c.text;
    }
    std::int64_t wide = 0;
    EXPECT_TRUE(TryParseInt64("9223372036854775807", wide));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), wide);
    EXPECT_TRUE(TryParseInt64(" -9223372036854775808 ", wide));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), wide);
}

TEST(Parse, IntegersRejectedLeaveTheValue) {
    for (std::string_view text : {"", " ", "+", "-", "1.0", "1e3", "12a", "a12", "1 2", "2147483648", "-2147483649",
                                  "0x10", "1,000", "+-1", "-+1", "--1", "\u0663", "99999999999999999999999"}) {
        int value = -99;
        EXPECT_FALSE(TryParseInt(text, value)) << text;
        EXPECT_EQ(-99, value) << text;
    }
    std::int64_t wide = 5;
    EXPECT_FALSE(TryParseInt64("9223372036854775808", wide));
    EXPECT_EQ(5, wide);
}

// Digits may be missing on one side of the point, as in "+.5" and "5.", but not on both. The
// infinity word is matched without regard to case.
TEST(Parse, DoublesAccepted) {
    struct Case {
        std::string_view text;
        double expected;
    };
    for (const Case& c :
         {Case{"0", 0.0}, Case{"1.5", 1.5}, Case{"-1.5", -1.5}, Case{"+.5", 0.5}, Case{"5.", 5.0}, Case{"1e3", 1000.0},
          Case{"1E-3", 0.001}, Case{"2.5e+2", 250.0}, Case{" 2.5 ", 2.5}, Case{"0.1", 0.1}, Case{"000123.4500", 123.45},
          Case{"1.7976931348623157e308", std::numeric_limits<double>::max()},
          Case{"4.9e-324", std::numeric_limits<double>::denorm_min()},
          Case{"123456789012345678901234567890", 1.2345678901234568e29},
          Case{"Infinity", std::numeric_limits<double>::infinity()},
          Case{"-infinity", -std::numeric_limits<double>::infinity()}}) {
        double value = -99;
        EXPECT_TRUE(TryParseDouble(c.text, value)) << c.text;
        EXPECT_EQ(c.expected, value) << c.text;
    }
    double value = 1;
    EXPECT_TRUE(TryParseDouble("NaN", value));
    // NaN compares unequal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(value));
    // Too small for a double: zero of the text's sign.
    EXPECT_TRUE(TryParseDouble("-1e-400", value));
    // Negative zero equals 0.0, so this line alone would accept either sign; the signbit check
    // below settles it.
    EXPECT_EQ(0.0, value);
    EXPECT_TRUE(std::signbit(value));
}

// Overflow is an error while underflow is not: "-1e400" is rejected here, but "-1e-400" is
// accepted above as negative zero. The short forms "inf" and "nan(1)", hex floats and decimal
// commas are rejected as well, although C library parsers may take some of them.
TEST(Parse, DoublesRejectedLeaveTheValue) {
    for (std::string_view text :
         {"",    " ",      ".",     "-",      "e5",  "1e",   "1e+",   "1.2.3",     "1,5",   "0x1p3",
          "inf", "nan(1)", "1e400", "-1e400", "abc", "1 .5", "1_000", "Infinityx", "1e5.0", "++1"}) {
        double value = -99;
        EXPECT_FALSE(TryParseDouble(text, value)) << text;
        EXPECT_EQ(-99, value) << text;
    }
}

// Parsing to double and casting would fail here. The second text lies just above the midpoint
// between 1 and the next float; as a double it becomes exactly that midpoint, and the cast then
// rounds to even, giving 1.
TEST(Parse, FloatsRoundOnceAndCheckTheirOwnRange) {
    float value = 0;
    EXPECT_TRUE(TryParseFloat("0.1", value));
    EXPECT_EQ(0.1f, value);
    // Nearer to the float above than a double rounding through 1.0000000596046448 would give.
    EXPECT_TRUE(TryParseFloat("1.00000005960464477539062500001", value));
    EXPECT_EQ(1.00000012f, value);
    EXPECT_TRUE(TryParseFloat("3.4028235e38", value));
    EXPECT_EQ(std::numeric_limits<float>::max(), value);
    EXPECT_TRUE(TryParseFloat("1e-50", value));
    EXPECT_EQ(0.0f, value);
    // One sentinel serves both failures below, one out of range for a float and one malformed.
    value = 7;
    EXPECT_FALSE(TryParseFloat("3.5e38", value));
    EXPECT_FALSE(TryParseFloat("1,5", value));
    EXPECT_EQ(7, value);
}

TEST(Parse, ThrowingFormsNameTheText) {
    EXPECT_EQ(-12, ParseInt(" -12 "));
    EXPECT_EQ(1.5f, ParseFloat("1.5"));
    // Returns the exception text, or "no exception" when nothing is thrown, so a missing throw
    // shows up as a string mismatch. Only std::invalid_argument is caught, which means range
    // errors have to use that type too, not std::out_of_range.
    auto message = [](auto parse) -> std::string {
        try {
            parse();
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        return "no exception";
    };
    EXPECT_EQ("ParseInt: \"abc\" is not a 32-bit integer", message([] { ParseInt("abc"); }));
    EXPECT_EQ("ParseInt: \"2147483648\" is outside the range of a 32-bit integer",
              message([] { ParseInt("2147483648"); }));
    EXPECT_EQ("ParseFloat: \"\" is not a 32-bit floating-point number", message([] { ParseFloat(""); }));
    // 1e39 fits a double, so the range check has to be made against float.
    EXPECT_EQ("ParseFloat: \"1e39\" is outside the range of a 32-bit floating-point number",
              message([] { ParseFloat("1e39"); }));
}

}  // namespace

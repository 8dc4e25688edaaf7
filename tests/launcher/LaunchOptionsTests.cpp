/*
 * Checks ParseLaunchOptions from both sides: one line that combines several flags must fill in
 * each matching option, and a table of bad lines must give the exact error text. The argument
 * lists begin at the first flag, with no program name in front.
 */
#include <gtest/gtest.h>

#include "launcher/LaunchOptions.h"

using evo::ParseLaunchOptions;

TEST(LaunchOptions, GoodLines) {
    auto r = ParseLaunchOptions({"--headless", "--frames", "120", "--fixed-dt", "0.016", "--seed", "42", "--dev",
                                 "--data-dir", "d", "--log", "l.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.development);
    EXPECT_EQ(r.options.frames, 120);
    // fixedDelta and seed are dereferenced, so the parser must have set them.
    EXPECT_DOUBLE_EQ(*r.options.fixedDelta, 0.016);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.logFile, "l.txt");
}

TEST(LaunchOptions, BadLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // 4294967296 is one past the largest 32-bit unsigned value. In the last row --dev counts as a
    // flag, not as the folder, so --data-dir is left without a value.
    for (const Case& k : std::vector<Case>{
             {{"--bogus"}, "unknown flag '--bogus'"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "-3"}, "--frames takes a whole number of frames, 0 or more, got '-3'"},
             {{"--frames", "12x"}, "--frames takes a whole number of frames, 0 or more, got '12x'"},
             {{"--fixed-dt", "0"}, "--fixed-dt takes seconds above 0 and at most 1, got '0'"},
             {{"--fixed-dt", "nan"}, "--fixed-dt takes seconds above 0 and at most 1, got 'nan'"},
             {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, got '4294967296'"},
             {{"--data-dir", "--dev"}, "--data-dir needs a value"},
         }) {
        EXPECT_EQ(ParseLaunchOptions(k.args).error, k.error);
    }
}

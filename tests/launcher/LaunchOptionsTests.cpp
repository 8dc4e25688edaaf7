/*
 * Checks how a command line becomes launch options, or one error text when it cannot. The first
 * test reads parsed values back, the second feeds one bad line at a time and compares the full
 * message, so rewording a message in the parser breaks it.
 */
#include <gtest/gtest.h>

#include "launcher/LaunchOptions.h"

using evo::ParseLaunchOptions;

TEST(LaunchOptions, GoodLines) {
    auto r = ParseLaunchOptions({"--headless", "--frames", "120", "--fixed-dt", "0.016", "--seed", "42", "--dev",
                                 "--data-dir", "d", "--log", "l.txt"});
    // Has to come before the reads below: fixedDelta and seed are dereferenced, which is valid
    // only if the parse filled them, and ASSERT stops the test where EXPECT would go on.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.development);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_DOUBLE_EQ(*r.options.fixedDelta, 0.016);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.logFile, "l.txt");
    // 2147483647 is the largest 32-bit int and still accepted; the bad lines below try the next
    // number up, so the limit is pinned from both sides.
    r = ParseLaunchOptions({"--frames", "2147483647", "--scene", "UiKitDemo"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.frames, 2147483647);
    EXPECT_EQ(r.options.scene, "UiKitDemo");
}

TEST(LaunchOptions, BadLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A missing value and an empty one give different messages. A following flag is not taken as a
    // value, so --data-dir --dev reports a missing one, while -3 after --frames is taken and then
    // fails the range check.
    for (const Case& k : std::vector<Case>{
             {{"--bogus"}, "unknown flag '--bogus'"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "-3"}, "--frames takes a whole number of frames from 0 to 2147483647, got '-3'"},
             {{"--frames", "12x"}, "--frames takes a whole number of frames from 0 to 2147483647, got '12x'"},
             // One more than an int holds: it used to wrap to a negative count and run for ever.
             {{"--frames", "2147483648"},
              "--frames takes a whole number of frames from 0 to 2147483647, got '2147483648'"},
             {{"--scene", "/abs/path"},
              "--scene takes the name of a scene in assets/Scenes, not a path, got '/abs/path'"},
             {{"--scene", "../.."}, "--scene takes the name of a scene in assets/Scenes, not a path, got '../..'"},
             {{"--scene", "Levels\\Green"},
              "--scene takes the name of a scene in assets/Scenes, not a path, got 'Levels\\Green'"},
             {{"--scene", ""}, "--scene needs a value, got an empty one"},
             {{"--assets", ""}, "--assets needs a value, got an empty one"},
             {{"--log", ""}, "--log needs a value, got an empty one"},
             {{"--data-dir", ""}, "--data-dir needs a value, got an empty one"},
             {{"--screenshot", ""}, "--screenshot needs a value, got an empty one"},
             {{"--fixed-dt", "0"}, "--fixed-dt takes seconds above 0 and at most 1, got '0'"},
             {{"--fixed-dt", "nan"}, "--fixed-dt takes seconds above 0 and at most 1, got 'nan'"},
             {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, got '4294967296'"},
             {{"--data-dir", "--dev"}, "--data-dir needs a value"},
         }) {
        // The last argument labels a failure, so a case needs at least one: back() on an empty
        // vector is undefined.
        EXPECT_EQ(ParseLaunchOptions(k.args).error, k.error) << k.args.back();
    }
}

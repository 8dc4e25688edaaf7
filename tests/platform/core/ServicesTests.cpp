/*
 * Covers three engine services: random numbers, application settings and logging. The random and
 * application tests need a running host, while the log test works with a capture alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(RandomTest, RangesAndSeeding) {
    TestHost host;
    // A fixed seed repeats the same draws on every run, so 2000 of them either always or never
    // show all three values.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        // The float range may return its upper end, unlike the integer one, hence LE here and LT
        // above.
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty or reversed range returns its first argument and does not raise.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range does not fit in an int, so it catches overflow in the calculation.
    int big = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(big, std::numeric_limits<int>::max());

    Random::InitState(99);
    float first = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::value(), first);

    // Scripted values are handed out in place of generated ones, which lets tests dictate
    // outcomes.
    Random::ScriptFloats({0.25f});
    Random::ScriptInts({2});
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::Range(0, 10), 2);
}

TEST(ApplicationTest, SettingsComeFromTheEngineOptions) {
    EngineOptions options;
    options.development = true;
    TestHost host(options);
    EXPECT_TRUE(Application::isDevelopmentBuild());
    EXPECT_EQ(Application::persistentDataPath(), host.dataDir());
    Application::OpenURL("https://example.invalid/app?id=x");
    // Opened addresses are kept in a list that can be read back.
    EXPECT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST(LogTest, CaptureSeesLevelsAndExceptionMessages) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Exception(std::runtime_error("four"));
    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Entries()[1].type, LogType::Warning);
    EXPECT_EQ(capture.Texts(LogType::Exception), std::vector<std::string>{"four"});
    // The function text in a source location depends on the compiler, so a parenthesis anywhere in
    // the result is enough.
    EXPECT_EQ(Log::Where(std::source_location::current()).rfind("virtual void", 0) == 0 ||
                  Log::Where(std::source_location::current()).find("(") != std::string::npos,
              true);
}

}  // namespace

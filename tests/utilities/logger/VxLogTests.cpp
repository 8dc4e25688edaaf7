/*
 * Runs the VxLog calls under both settings of the development flag and compares the captured lines
 * by type and text. Errors and exceptions come out in both builds, information and warnings only
 * in development. The flag is global to the Application, so each test that touches it sets it
 * before logging and leaves it false at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct Line {
    LogType type;
    std::string text;
    // Lets whole vectors of lines be compared, so an extra or missing line fails as well as a
    // wrong one.
    bool operator==(const Line&) const = default;
};

// Reduces the captured entries to the two fields under test, in the order they were logged.
std::vector<Line> Lines(const LogCapture& capture) {
    std::vector<Line> out;
    for (auto& e : capture.Entries()) out.push_back({e.type, e.text});
    return out;
}

TEST(VxLogTest, WritesTaggedLinesAndFiltersReleaseBuilds) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<Line> development;
        std::vector<Line> release;
    };
    // An empty last list means that the line is dropped in release builds. The plain calls wrap
    // their text in a colour tag, even when it is empty, while the format calls and exceptions are
    // written without one.
    const std::vector<Case> cases = {
        {"error with the default colour",
         [] { VxLog::LogError("[MWorld] Level index is less than 0!"); },
         {{LogType::Error, "<color=#adadad>[MWorld] Level index is less than 0!</color>"}},
         {{LogType::Error, "<color=#adadad>[MWorld] Level index is less than 0!</color>"}}},
        {"info in red",
         [] { VxLog::Log("hello", DebugColor::Red); },
         {{LogType::Log, "<color=#e34234>hello</color>"}},
         {}},
        {"empty message", [] { VxLog::LogWarning(""); }, {{LogType::Warning, "<color=#adadad></color>"}}, {}},
        {"rich text passes through",
         [] { VxLog::Log("<b>x</b>", DebugColor::Blue); },
         {{LogType::Log, "<color=#00bfff><b>x</b></color>"}},
         {}},
        {"warning format", [] { VxLog::LogWarningFormat("{0}/{1}", 2, 5); }, {{LogType::Warning, "2/5"}}, {}},
        {"error format",
         [] { VxLog::LogErrorFormat("{0}/{1}", 2, 5); },
         {{LogType::Error, "2/5"}},
         {{LogType::Error, "2/5"}}},
        {"info format",
         [] { VxLog::LogFormat("[Level] Start Load Time {0}", 1.5); },
         {{LogType::Log, "[Level] Start Load Time 1.5"}},
         {}},
        {"exception",
         [] { VxLog::LogException(std::runtime_error("broken")); },
         {{LogType::Exception, "broken"}},
         {{LogType::Exception, "broken"}}},
        {"object form", [] { VxLog::Log(42, DebugColor::Green); }, {{LogType::Log, "<color=#19e619>42</color>"}}, {}},
    };
    for (bool development : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (development ? " (development)" : " (release)"));
            // A fresh capture for each call, so lines from an earlier case cannot leak into the
            // comparison.
            LogCapture capture;
            Application::SetDevelopmentBuild(development);
            k.call();
            EXPECT_EQ(Lines(capture), development ? k.development : k.release);
        }
    }
    Application::SetDevelopmentBuild(false);
}

TEST(VxLogTest, ReleaseBuildsNeverComposeDroppedLines) {
    struct Counting {
        int* calls;
        // Counts how often the text is asked for, which tells whether a dropped message was
        // composed first.
        std::string ToString() const {
            ++*calls;
            return "counted";
        }
    };
    int calls = 0;
    Application::SetDevelopmentBuild(false);
    // Neither the object form nor a format argument may be turned into text when the line is
    // dropped, so logging costly objects stays cheap in release builds.
    VxLog::Log(Counting{&calls});
    VxLog::LogWarningFormat("{0}", Counting{&calls});
    EXPECT_EQ(calls, 0);
    Application::SetDevelopmentBuild(true);
    LogCapture capture;
    VxLog::Log(Counting{&calls});
    // Exactly one conversion for a line that is written; this also shows that the counter works.
    EXPECT_EQ(calls, 1);
    Application::SetDevelopmentBuild(false);
}

TEST(VxLogTest, StartUpCreatesThePersistentHost) {
    RegisterUtilitiesTypes();
    TestHost host;
    // Nothing in the test creates this object: it exists once the host has been built with the
    // types registered, so registration has to come first.
    auto found = SceneObject::Find("VxLog [Created in runtime]");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->persistent());
    EXPECT_NE(found->GetComponent<VxLog>(), nullptr);
}

}  // namespace

/*
 * Checks the random source, application settings, log capture and per-engine services as a caller
 * sees them, each against a live engine where one is needed. The first two tests and the service
 * test build a TestHost first, because the calls they make go to the engine it owns. The service
 * test goes furthest: objects write their making and destruction to a shared journal, and the
 * exact order of its lines is what is compared. State that outlives a single test is held in
 * statics, which are cleared before the vector they point to goes away.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(RandomTest, RangesAndSeeding) {
    TestHost host;
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        // A point on the rim can round to slightly more than 1, so the bound leaves 0.0001 of
        // slack.
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
    }
    // The integer upper bound is exclusive: Range(0, 3) gives 0, 1 and 2, and 2000 draws must have
    // met all three.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range is 2^32 - 1, which does not fit an int, so a width computed in int
    // would overflow.
    int big = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(big, std::numeric_limits<int>::max());

    Random::InitState(99);
    float first = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::value(), first);

    // Scripted values are handed out instead of generated ones, with a queue for floats and
    // another for ints. Range(0, 10) therefore returns the scripted 2 itself.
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
    // The wording of a function name in a source location is up to the implementation, so either
    // form is accepted: a leading "virtual void" or a parenthesis anywhere.
    EXPECT_EQ(Log::Where(std::source_location::current()).rfind("virtual void", 0) == 0 ||
                  Log::Where(std::source_location::current()).find("(") != std::string::npos,
              true);
}

// A service that journals its life; when destroyed, it tells whether its slot still held it.
struct Journaled {
    // Must point to a live vector before any of these services is made or destroyed, since both
    // ends write through it without a null check.
    static inline std::vector<std::string>* journal = nullptr;
    Journaled(Engine& owner, std::string label) : engine(owner), name(std::move(label)) {
        journal->push_back("made " + this->name);
    }
    ~Journaled() {
        // The lookup goes by the Journaled slot, so an Other or Third never matches itself here.
        // An object emplaced as Journaled would get the suffix if its slot were not emptied or
        // refilled before its destructor ran.
        journal->push_back("destroyed " + name + (engine.FindService<Journaled>() == this ? " (still found)" : ""));
    }
    Engine& engine;
    std::string name;
};
struct Other : Journaled {
    explicit Other(Engine& owner) : Journaled(owner, "other") {}
};
struct Third : Journaled {
    explicit Third(Engine& owner) : Journaled(owner, "third") {}
};

TEST(ServiceSlots, EachEngineHasItsOwnAndDestroysThemAfterItsShutdownHooks) {
    std::vector<std::string> journal;
    Journaled::journal = &journal;
    static bool registered = false;
    // The hook stays registered after this test returns, so it reaches the journal through a
    // static pointer rather than capturing a local that would dangle.
    static std::vector<std::string>* hookJournal = nullptr;
    hookJournal = &journal;
    // Repeating the test in one process must not add a second hook, which would write the shutdown
    // line twice.
    if (!registered) {
        registered = true;
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine& engine) {
            if (hookJournal)
                hookJournal->push_back(std::string("shutdown hook sees ") +
                                       (engine.FindService<Other>() ? "its services" : "no services"));
        });
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        journal.clear();
        {
            TestHost host;
            EXPECT_EQ(FindCurrentService<Other>(), nullptr);  // nothing left by the engine before
            // Asking for the current service makes it on first use, and the next call returns the
            // same object.
            Other* other = CurrentService<Other>();
            EXPECT_EQ(CurrentService<Other>(), other);
            host.engine().EmplaceService<Journaled>(host.engine(), "first");
            host.engine().EmplaceService<Journaled>(host.engine(), "second");  // the first goes before
            host.engine().Service<Third>();
            // Hooks run while the services can still be found; the services then go in reverse
            // order of making: third, second, other.
            host.engine().Shutdown();
            EXPECT_EQ(host.engine().Service<Third>(), nullptr);  // none is made once shutdown has begun
        }
        // Read after the host is gone, so the host's own destruction is covered too and must add
        // no further lines.
        EXPECT_EQ(journal, (std::vector<std::string>{"made other", "made first", "destroyed first", "made second",
                                                     "made third", "shutdown hook sees its services", "destroyed third",
                                                     "destroyed second", "destroyed other"}));
    }
    // Engines of later tests still run the hook; a null pointer makes it do nothing instead of
    // writing to the destroyed vector.
    hookJournal = nullptr;
    Journaled::journal = nullptr;
}

}  // namespace

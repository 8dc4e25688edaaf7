/*
 * Drives the publisher SDK through a hosted engine that the tests step frame by frame, and checks
 * what it reports: the initialised event, level events, adverts, banners and the consent question.
 * The SDK is a component on a scene object, but its calls and state are static, so a test adds the
 * component, steps the host and then asks the class. Timing matters throughout: initialisation and
 * the end of an advert come about as frames run, while refused requests report at once. Outcomes
 * are read from callbacks, the captured log and the files in the host's data folder.
 */
#include "platform/sdk/PublisherSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/InputInjector.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::sdk;
using namespace platform::testing;

namespace {

// Yields an empty vector when the file cannot be opened, so a missing file shows up as a failed
// comparison. getline strips the line ends, so expected texts carry none.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Starts the SDK's object in a later frame, so that the first frames run without it.
class PublisherSdkTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so this must stay above host for the types to
    // be registered before the host is built. The comma operator turns the call into a value that
    // can initialise a member.
    bool registered_ = (RegisterSdkTypes(), true);
    TestHost host;
    InputInjector inject;

    // Answers the consent dialog with yes if one came up, so that it does not sit over the screen
    // in tests about something else. Pass false to leave the question open.
    Ref<SceneObject> StartSdk(bool answerConsent = true) {
        Ref<SceneObject> o = SceneObject::Create("PublisherSdk");
        o->AddComponent<PublisherSdk>();
        if (answerConsent && PublisherSdk::isConsentDialogShown()) PublisherSdk::AnswerConsent(true);
        return o;
    }
    // Adverts and banners need an initialised SDK, and one frame after creation is enough for
    // that. A failed ASSERT returns from this helper alone; the calling test carries on.
    void Initialise() {
        StartSdk();
        host.Step();
        ASSERT_TRUE(PublisherSdk::isInitialized());
    }
};

TEST_F(PublisherSdkTest, TheInitialisedEventComesOnceAFrameAfterTheObject) {
    std::vector<int> frames;
    // The listener is added before any SDK object exists and must still be called later.
    PublisherSdk::AddInitializedListener([&] { frames.push_back(Time::frameCount()); });
    host.StepFrames(3);
    // Three frames have run by now, so the object is made after frame 3 and the event is due in
    // frame 4. The two frames after that would reveal a repeat.
    Ref<SceneObject> sdk = StartSdk();
    EXPECT_TRUE(frames.empty()) << "not inside the creation";
    host.StepFrames(3);
    EXPECT_EQ(frames, std::vector<int>{4});
    EXPECT_TRUE(sdk->persistent()) << "it survives scene loads";
}

// Here the object is born inside a running frame instead of between two frames. Made in OnUpdate
// of frame 2, it must wait for frame 3 and not report later in frame 2.
TEST(PublisherSdkStart, AnObjectMadeDuringAFrameReportsInTheNextFrame) {
    RegisterSdkTypes();
    TestHost host;
    std::vector<int> frames;
    PublisherSdk::AddInitializedListener([&] { frames.push_back(Time::frameCount()); });
    struct Starter final : Behaviour {
        void OnUpdate() override {
            if (Time::frameCount() == 2 && !made) {
                made = true;
                SceneObject::Create("Sdk")->AddComponent<PublisherSdk>();
            }
        }
        bool made = false;
    };
    SceneObject::Create("Starter")->AddComponent<Starter>();
    host.StepFrames(5);
    EXPECT_EQ(frames, std::vector<int>{3});
    // A second object changes nothing.
    SceneObject::Create("Second")->AddComponent<PublisherSdk>();
    // Two more frames give the second object time to raise an event of its own; the count must
    // stay at 1.
    host.StepFrames(2);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              std::vector<std::string>{"PublisherSdk: a second SDK object 'Second' does nothing; the first one runs"});
}

// No SDK object is started here: level events are written without one.
TEST_F(PublisherSdkTest, LevelEventsAreJsonLinesInTheDataFolderAndTheLog) {
    PublisherSdk::NotifyLevelStart(3);
    JsonValue extra = JsonValue::object();
    extra["time"] = 12.5;
    extra["region"] = "Green";
    PublisherSdk::NotifyLevelCompleted(3, true, extra);
    PublisherSdk::NotifyLevelCompleted(4, false);
    const std::vector<std::string> lines = {
        R"({"event":"levelStart","level":3,"extra":{}})",
        R"({"event":"levelCompleted","level":3,"completed":true,"extra":{"time":12.5,"region":"Green"}})",
        R"({"event":"levelCompleted","level":4,"completed":false,"extra":{}})",
    };
    EXPECT_EQ(PublisherSdk::eventsFile(), host.dataDir() / "publisher_events.jsonl");
    // The extra values appear in the order they were added, and a call without extras still writes
    // an empty object.
    EXPECT_EQ(ReadLines(PublisherSdk::eventsFile()), lines);
    std::vector<std::string> logged;
    for (const std::string& l : lines) logged.push_back("PublisherSdk: " + l);
    EXPECT_EQ(host.log().Texts(LogType::Log), logged);
    // Extras must be a JSON object; an array is refused with an exception.
    EXPECT_THROW(PublisherSdk::NotifyLevelStart(1, JsonValue::array()), std::invalid_argument);
}

TEST_F(PublisherSdkTest, AdvertsShowAPlaceholderAndReportTheirOutcome) {
    std::vector<AdOutcome> outcomes;
    auto record = [&](AdOutcome o) { outcomes.push_back(o); };
    // The callback has already run when the call returns, so a refused advert needs no frame to
    // report its failure.
    PublisherSdk::ShowRewardedAd("early", record);
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Failed}) << "before the SDK is initialised";
    outcomes.clear();
    Initialise();

    // The game's time scale does not hold an advert.
    Time::SetTimeScale(0);
    PublisherSdk::ShowRewardedAd("double_reward", record);
    EXPECT_TRUE(PublisherSdk::isAdShowing());
    PublisherSdk::ShowInterstitialAd("level_end", record);
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Failed}) << "one advert at a time";
    host.Step();
    EXPECT_FALSE(ui::EventSystem::RaycastAll({10, 10}).empty()) << "the placeholder takes every tap";
    // Stops 0.1 s short of the full length, when the advert must still be up. The next 0.15 s
    // carry it 0.05 s past the end, which leaves room for rounding in the 0.05 s steps.
    host.Advance(PublisherSdk::kAdSeconds - 0.1, 0.05);
    EXPECT_TRUE(PublisherSdk::isAdShowing());
    host.Advance(0.15, 0.05);
    EXPECT_FALSE(PublisherSdk::isAdShowing());
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{AdOutcome::Failed, AdOutcome::Rewarded}));
    // The outcome is already reported; one more frame is run before checking that the placeholder
    // no longer catches taps.
    host.Step();
    EXPECT_TRUE(ui::EventSystem::RaycastAll({10, 10}).empty());

    PublisherSdk::ShowInterstitialAd("level_end", record);
    host.Advance(PublisherSdk::kAdSeconds + 0.05, 0.05);
    EXPECT_EQ(outcomes.back(), AdOutcome::Shown);
    // An empty placement fails even though no other advert is in the way.
    PublisherSdk::ShowInterstitialAd("", record);
    EXPECT_EQ(outcomes.back(), AdOutcome::Failed);
    EXPECT_EQ(
        host.log().Texts(LogType::Warning),
        (std::vector<std::string>{"PublisherSdk: the rewarded advert 'early' cannot show: the SDK is not initialised",
                                  "PublisherSdk: the advert 'level_end' cannot show: another advert is showing",
                                  "PublisherSdk: the advert '' cannot show: it has no placement"}));
}

TEST_F(PublisherSdkTest, BannersLoadShowHideAndGo) {
    Initialise();
    Screen::SetDpi(320);  // two screen pixels per density-independent pixel
    PublisherSdk::DisplayBanner();
    EXPECT_EQ(PublisherSdk::bannerState(), BannerState::None);
    PublisherSdk::LoadBanner(BannerSize::Large, BannerPosition::Top, "lobby");
    EXPECT_EQ(PublisherSdk::bannerState(), BannerState::Loaded);
    // A loaded banner takes up no screen area until it is displayed.
    EXPECT_FALSE(PublisherSdk::bannerRect());
    PublisherSdk::DisplayBanner();
    host.Step();
    ASSERT_TRUE(PublisherSdk::bannerRect());
    // At two pixels per unit the large banner is 640 x 200 pixels. Centred on a 540 pixel wide
    // screen it starts at 270 - 320 = -50, so it overhangs both sides, and its lower edge is at
    // 960 - 200 = 760 because y grows upwards.
    EXPECT_EQ(*PublisherSdk::bannerRect(), Rect(270 - 320, 960 - 200, 640, 200));
    PublisherSdk::LoadBanner(BannerSize::Smart, BannerPosition::Bottom, "lobby");
    EXPECT_EQ(PublisherSdk::bannerState(), BannerState::Shown) << "a new load keeps a shown banner shown";
    // The smart size takes the full 540 pixel width and sits on the bottom edge, 100 pixels high.
    EXPECT_EQ(*PublisherSdk::bannerRect(), Rect(0, 0, 540, 100));
    PublisherSdk::HideBanner();
    EXPECT_EQ(PublisherSdk::bannerState(), BannerState::Hidden);
    EXPECT_FALSE(PublisherSdk::bannerRect());
    // Hiding keeps the banner loaded, so it can be displayed again without another load.
    PublisherSdk::DisplayBanner();
    EXPECT_TRUE(PublisherSdk::bannerRect());
    PublisherSdk::DestroyBanner();
    EXPECT_EQ(PublisherSdk::bannerState(), BannerState::None);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              std::vector<std::string>{"PublisherSdk: there is no banner to display; load one first"});
}

// Three hosts run one after another on the same data folder, each in its own block so that it is
// destroyed before the next one starts. They stand for a first run, a later run that finds the
// saved answer, and a run that finds a damaged file.
TEST(PublisherSdkConsent, TheDialogAsksOnceAndTheAnswerIsKept) {
    RegisterSdkTypes();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("evo-sdk-consent-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    EngineOptions options;
    options.dataDir = dir;
    {
        TestHost host(options);
        InputInjector inject;
        SceneObject::Create("Sdk")->AddComponent<PublisherSdk>();
        EXPECT_TRUE(PublisherSdk::isConsentDialogShown());
        EXPECT_FALSE(PublisherSdk::consent());
        host.Step();
        // Accept sits right of the centre (the panel is 300 x 220 around the screen's centre).
        inject.TouchDown(1, {340, 405});
        // Press and release are seen in separate frames, as a tap needs both.
        host.Step();
        inject.TouchUp(1, {340, 405});
        host.Step();
        EXPECT_EQ(PublisherSdk::consent(), std::optional<bool>(true));
        host.Step();
        EXPECT_FALSE(PublisherSdk::isConsentDialogShown());
    }
    {
        TestHost host(options);
        SceneObject::Create("Sdk")->AddComponent<PublisherSdk>();
        EXPECT_FALSE(PublisherSdk::isConsentDialogShown());
        EXPECT_EQ(PublisherSdk::consent(), std::optional<bool>(true));
    }
    {
        // The temporary stream is destroyed at the end of the statement, so the text is on disk
        // before the host starts.
        std::ofstream(dir / "publisher_sdk.json") << "{broken";
        TestHost host(options);
        SceneObject::Create("Sdk")->AddComponent<PublisherSdk>();
        EXPECT_TRUE(PublisherSdk::isConsentDialogShown());
        ASSERT_EQ(host.log().Texts(LogType::Error).size(), 1u);
        // rfind with position 0 tests for a prefix; the path and the reason that follow are left
        // open.
        EXPECT_EQ(host.log().Texts(LogType::Error)[0].rfind("PublisherSdk: the saved consent in '", 0), 0u);
        PublisherSdk::AnswerConsent(false);
        // Answering replaces the damaged file with a valid one, and a refusal is saved just as an
        // acceptance is.
        EXPECT_EQ(ReadLines(dir / "publisher_sdk.json"), std::vector<std::string>{R"({"consent":false})"});
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

#include "utilities/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Camera.h"
#include "tests/support/InputInjector.h"
#include "tests/support/RenderHost.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using namespace platform::testing;

namespace {

const char* kFile = R"(Screen(\d+)_64x64_\d+(\.\d+)?\.png)";

void Register() {
    RegisterUtilitiesTypes();
    RegisterInputTypes();
}

TEST(ScreenshotTest, SpacePausesAndResumesTheGame) {
    Register();
    TestHost host;
    SceneObject::Create("Dev")->AddComponent<Screenshot>();
    InputInjector inject;
    std::vector<float> scales;
    for (int press = 0; press < 3; ++press) {
        inject.KeyDown(KeyCode::Space);
        host.Step();
        inject.KeyUp(KeyCode::Space);
        host.Step();
        scales.push_back(Time::timeScale());
    }
    EXPECT_EQ(scales, (std::vector<float>{0, 1, 0}));
    Time::SetTimeScale(1);
}

TEST(ScreenshotTest, ACaptureThatCannotBeSavedSaysSoInsteadOfSaved) {
    Register();
    TestHost host;  // headless: the null renderer has no pixels
    Screen::SetSize(64, 64);
    auto* screenshot = SceneObject::Create("Dev")->AddComponent<Screenshot>();
    InputInjector inject;
    inject.KeyDown(KeyCode::Return);
    host.Step();
    EXPECT_EQ(screenshot->counter, 2);
    ASSERT_EQ(host.log().Entries().size(), 1u);
    EXPECT_EQ(host.log().Entries()[0].type, LogType::Error);
    EXPECT_TRUE(std::regex_match(host.log().Entries()[0].text,
                                 std::regex(std::string("Screenshot ") + kFile +
                                            " could not be saved: the null renderer draws no pixels \\(the engine "
                                            "runs headless\\)")))
        << host.log().Entries()[0].text;
    EXPECT_FALSE(host.log().Contains("saved."));
}

class ScreenshotCapture : public RenderTest {
protected:
    void SetUp() override {
        Register();
        RenderTest::SetUp();
    }
};

TEST_F(ScreenshotCapture, TheFirstFileOfARunIsNumberTwo) {
    EVO_REQUIRE_GL();
    auto camera = SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    SceneObject::Create("Dev")->AddComponent<Screenshot>();
    host().Step();
    InputInjector inject;
    std::vector<int> numbers;
    for (int shot = 0; shot < 2; ++shot) {
        inject.KeyDown(KeyCode::Return);
        host().Step();
        inject.KeyUp(KeyCode::Return);
        host().Step();
    }
    auto lines = host().log().Texts();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, std::regex(std::string("Screenshot (") + kFile + ") saved\\.")))
            << line;
        numbers.push_back(std::stoi(match[2]));
        EXPECT_TRUE(std::filesystem::exists(host().dataDir() / match[1].str())) << match[1];
    }
    EXPECT_EQ(numbers, (std::vector<int>{2, 3}));
}

}  // namespace

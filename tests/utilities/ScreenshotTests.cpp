/*
 * Drives the Screenshot component with injected keys and checks its pausing, its file numbering
 * and its log messages. Space toggles the time scale and Return takes a capture. File names
 * contain a time that the tests cannot predict, so ReadLine checks the shape of a whole log line
 * and returns the file name and number for comparison. Headless tests cover pausing and the
 * failure message; the render fixture checks that the files really exist.
 */
#include "utilities/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/InputInjector.h"
#include "tests/support/RenderHost.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Capture {
    std::string file;
    int number = 0;
};

// An empty text is refused, so a missing number does not pass as a valid one.
bool Digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads "<before>Screen<n>_64x64_<seconds>.png<after>" as a whole, the seconds in plain decimals.
std::optional<Capture> ReadLine(std::string_view line, std::string_view before, std::string_view after) {
    if (!line.starts_with(before) || !line.ends_with(after)) return std::nullopt;
    std::string_view file = line.substr(before.size(), line.size() - before.size() - after.size());
    if (!file.starts_with("Screen") || !file.ends_with(".png")) return std::nullopt;
    // "Screen" takes 6 characters and ".png" 4, hence the 10. From "Screen2_64x64_1.5.png" this
    // leaves "2_64x64_1.5", which is then split into number and seconds.
    std::string_view middle = file.substr(6, file.size() - 10);
    size_t size = middle.find("_64x64_");
    if (size == std::string_view::npos || !Digits(middle.substr(0, size))) return std::nullopt;
    std::string_view seconds = middle.substr(size + 7);
    size_t point = seconds.find('.');
    // Without a point, find returns npos and substr takes the whole text, so whole seconds pass.
    // With a point there must be digits on both sides.
    if (!Digits(seconds.substr(0, point)) || (point != std::string_view::npos && !Digits(seconds.substr(point + 1))))
        return std::nullopt;
    return Capture{std::string(file), std::stoi(std::string(middle.substr(0, size)))};
}

void Register() {
    RegisterUtilitiesTypes();
    RegisterInputTypes();
    RegisterRenderTypes();
}

TEST(ScreenshotTest, SpacePausesAndResumesTheGame) {
    Register();
    TestHost host;
    SceneObject::Create("Dev")->AddComponent<Screenshot>();
    InputInjector inject;
    std::vector<float> scales;
    // Press and release each get a frame of their own, so the next press counts as a new one. The
    // scale goes to 0, back to 1 and to 0 again.
    for (int press = 0; press < 3; ++press) {
        inject.KeyDown(KeyCode::Space);
        host.Step();
        inject.KeyUp(KeyCode::Space);
        host.Step();
        scales.push_back(Time::timeScale());
    }
    EXPECT_EQ(scales, (std::vector<float>{0, 1, 0}));
    // The third press leaves the game paused, so the scale is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST(ScreenshotTest, ACaptureThatCannotBeSavedSaysSoInsteadOfSaved) {
    Register();
    TestHost host;  // headless: the null renderer has no pixels
    // ReadLine accepts only this size in a file name.
    Screen::SetSize(64, 64);
    auto* screenshot = SceneObject::Create("Dev")->AddComponent<Screenshot>();
    InputInjector inject;
    inject.KeyDown(KeyCode::Return);
    host.Step();
    // The counter moves on from 1 before the name is built, and a failed save does not take it
    // back.
    EXPECT_EQ(screenshot->counter, 2);
    ASSERT_EQ(host.log().Entries().size(), 1u);
    EXPECT_EQ(host.log().Entries()[0].type, LogType::Error);
    auto capture = ReadLine(host.log().Entries()[0].text, "Screenshot ",
                            " could not be saved: the null renderer draws no pixels (the engine runs headless)");
    ASSERT_TRUE(capture) << host.log().Entries()[0].text;
    EXPECT_EQ(capture->number, 2);
    EXPECT_FALSE(host.log().Contains("saved."));
}

class ScreenshotCapture : public RenderTest {
protected:
    // The types are registered before the base class sets up its host.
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
    // One frame passes before the first key is injected, so the new objects have been through an
    // update.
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
        auto capture = ReadLine(line, "Screenshot ", " saved.");
        ASSERT_TRUE(capture) << line;
        numbers.push_back(capture->number);
        // The log line alone would not prove a save, so the named file is looked up in the data
        // directory.
        EXPECT_TRUE(std::filesystem::exists(host().dataDir() / capture->file)) << capture->file;
    }
    EXPECT_EQ(numbers, (std::vector<int>{2, 3}));
}

}  // namespace

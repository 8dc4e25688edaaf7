// The screens as a phone shows them, drawn by the GLES3 renderer at 720 x 1280, 1080 x 2340 and
// 1440 x 3200 (the taller two with a notch at the top and a gesture bar at the bottom): every control that can be
// touched lies inside the safe area, is big enough for a thumb and overlaps no other control, and every text stays on
// the screen. With EVO_SCREENSHOT_DIR set, each state is also written there as "<state>-<width>x<height>.png".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_template/cheats/CheatLogic.h"
#include "app_template/cheats/CheatsScreen.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/RateUsScreen.h"
#include "app_template/screens/SettingsMenu.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "tests/app_template/screens/ScreensFixture.h"
#include "tests/support/MissingDevice.h"
#include "ui_kit/gui/Modal.h"

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

using namespace platform;
using namespace screenstests;

namespace {

struct Phone {
    int width;
    int height;
    Rect safeArea;
};

const Phone kPhones[] = {
    {720, 1280, Rect(0, 0, 720, 1280)},
    {1080, 2340, Rect(0, 60, 1080, 2340 - 60 - 110)},
    {1440, 3200, Rect(0, 80, 1440, 3200 - 80 - 150)},
};

class ScreenLayoutTest : public ScreensTest, public ::testing::WithParamInterface<Phone> {
public:
    ScreenLayoutTest() : ScreensTest(true, true) {}

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        Window() = platform::Window::Open(options, WindowError());
        platform::KeepGlDriversLoaded();
    }
    static void TearDownTestSuite() { Window().reset(); }

protected:
    static std::unique_ptr<platform::Window>& Window() {
        static std::unique_ptr<platform::Window> window;
        return window;
    }
    static std::string& WindowError() {
        static std::string error;
        return error;
    }
    // Frames of a twentieth of a second: the waits between the states draw a third of the frames.
    void Wait(double seconds) { host.Advance(seconds, 0.05); }
    bool Rendering() const { return RenderPipeline::Current() && !RenderPipeline::Current()->isNull(); }

    void UsePhone(const Phone& phone) {
        Screen::SetSize(phone.width, phone.height);
        Screen::SetSafeArea(phone.safeArea);
        host.StepFrames(2);
    }

    // Every control in the shown GUIs and the texts, checked against the phone; the frame written when asked.
    void Check(const std::string& state, const Phone& phone) {
        host.StepFrames(2);
        SCOPED_TRACE(state + " at " + std::to_string(phone.width) + "x" + std::to_string(phone.height));
        const float unit = static_cast<float>(phone.width) / 1080.0f;
        std::vector<std::pair<std::string, Rect>> controls;
        for (ui::Selectable* control : SceneObject::FindObjectsOfType<ui::Selectable>()) {
            if (!control->isActiveAndEnabled() || InHiddenGui(*control) || !Reachable(*control)) continue;
            const Rect area = ScreenRect(*control);
            const std::string name = control->sceneObject()->name();
            EXPECT_GE(area.width, 120 * unit - 0.5f) << name << " is too narrow for a thumb";
            EXPECT_GE(area.height, 80 * unit - 0.5f) << name << " is too low for a thumb";
            EXPECT_TRUE(Inside(area, phone.safeArea)) << name << " leaves the safe area";
            for (const auto& [other, otherArea] : controls)
                EXPECT_FALSE(Overlap(area, otherArea)) << name << " overlaps " << other;
            controls.emplace_back(name, area);
        }
        for (ui::Text* label : SceneObject::FindObjectsOfType<ui::Text>()) {
            if (!label->isActiveAndEnabled() || label->text().empty() || InHiddenGui(*label)) continue;
            EXPECT_TRUE(Inside(ScreenRect(*label), Rect(0, 0, float(phone.width), float(phone.height))))
                << label->sceneObject()->name() << " \"" << label->text() << "\" leaves the screen";
        }
        if (const char* folder = std::getenv("EVO_SCREENSHOT_DIR")) {
            std::string error;
            const auto file = std::filesystem::path(folder) /
                              (state + "-" + std::to_string(phone.width) + "x" + std::to_string(phone.height) + ".png");
            EXPECT_TRUE(RenderPipeline::Current()->CaptureScreenshot(file, error)) << error;
        }
    }

    // A control the finger reaches: the frontmost thing under its centre is the control or lies in it (so
    // neither the modal blocker nor anything it covers counts).
    static bool Reachable(const Component& control) {
        if (control.GetComponent<Modal>()) return false;
        const Rect area = ScreenRect(control);
        const auto hits = ui::EventSystem::RaycastAll(area.center());
        if (hits.empty()) return false;
        for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
            if (t == &control.transform()) return true;
        return false;
    }
    // A part of a GUI that the GUI manager has hidden (moved out of view or its layer switched off).
    static bool InHiddenGui(const Component& part) {
        for (const Transform* t = &part.transform(); t; t = t->parent())
            if (auto* gui = t->ownerOrNull()->GetComponent<GuiControllerBase>()) return gui->IsHidden();
        return false;
    }
    static Rect ScreenRect(const Component& part) {
        const auto corners = ui::RectTransform::Of(*part.sceneObject())->GetWorldCorners();
        return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
    }
};

TEST_P(ScreenLayoutTest, EveryScreenFitsThePhoneAndItsControlsAreBigAndApart) {
    if (!Window() || !Rendering()) EVO_MISSING_DEVICE() << "no GLES 3 context: " << WindowError();
    const Phone& phone = GetParam();
    {
        UsePhone(phone);
        StartInLobby([this] { data->CollectedDna.SetValue(40); });
        M::Gui->TryGetOrCreate<CheatsScreen>(DisplayMode::Persistent);
        Wait(2.0);  // the play button of a form above 0 comes 2 s after the lobby
        Check("lobby", phone);

        auto* panel = Shown<TopPanel>();
        ASSERT_NE(panel, nullptr);
        auto* settings = panel->GetComponentInChildren<SettingsMenu>();
        ASSERT_NE(settings, nullptr);
        Tap(*settings->settingsButton);
        ASSERT_TRUE(settings->settingsMenu->activeInHierarchy());
        Check("settings", phone);
        Tap(*settings->settingsButton);

        rateUs->RateUs.Execute();
        Wait(1.0);
        Check("rate-us", phone);
        Shown<RateUsScreen>()->Close();
        Wait(0.5);

        CheatLogic::Instance().Init().Result();
        Shown<CheatsScreen>()->OnCheatMenu();
        host.StepFrames(3);
        Check("cheat-menu", phone);
        Shown<CheatsScreen>()->OnCheatMenu();
        host.StepFrames(2);

        game->LaunchRound().Result();
        Wait(0.5);
        Shown<GameScreen>()->BarShow();
        Check("round", phone);

        for (bool victory : {true, false}) {
            if (!victory) {
                game->OpenLobby(false, false).Forget();
                Wait(2.5);
                game->LaunchRound().Result();
                Wait(0.3);
            }
            game->DnaOnLvl.SetValue(400);
            game->CollectedDnaOnLvl.SetValue(victory ? 140 : 35);
            game->CurrrentPercentFoodAtLevel.SetValue(victory ? 1.6f : 0.4f);
            game->GameEndConditionReached.Execute(victory);
            Wait(2.5);
            Check(victory ? "end-won" : "end-lost", phone);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayoutTest, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& phone) {
                             return std::to_string(phone.param.width) + "x" + std::to_string(phone.param.height);
                         });

}  // namespace

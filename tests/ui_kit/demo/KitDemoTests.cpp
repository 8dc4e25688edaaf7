// The demo scene loads every GUI template of its pool and its tour runs through the kit's services
// without an error or a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "architecture/Managers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/demo/KitDemo.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/gui/Modal.h"

using namespace platform;

namespace {

// Names come back in the order StackControllers gives them, so the comparisons below check the
// order of the stack as well as its content.
std::vector<std::string> StackNames(MGui& gui) {
    std::vector<std::string> names;
    for (GuiControllerBase* controller : gui.StackControllers()) names.push_back(controller->sceneObject()->name());
    return names;
}

}  // namespace

TEST(KitDemoTest, TheTourWalksThroughTheDisplayModesAndEndsCleanly) {
    RegisterUiKitTypes();
    EngineOptions options;
    options.development = true;
    platform::testing::TestHost host(options);
    ASSERT_TRUE(SceneManager::LoadScene("UiKitDemo"));

    // The host's clock is moved by hand, so the tour is caught at a known point: two seconds in,
    // with the dialog on top of the stack.
    host.Advance(2.0);
    Ref<MGui> gui = Managers::Resolve<MGui>();
    ASSERT_TRUE(gui);
    EXPECT_EQ(StackNames(*gui),
              (std::vector<std::string>{"KitDemoScreen (Clone)", "KitDemoTopPanel (Clone)", "KitDemoDialog (Clone)"}));
    auto* modal = SceneObject::FindObjectOfType<Modal>();
    ASSERT_NE(modal, nullptr);
    GuiControllerBase* dialog = gui->GetStackLast();
    // The modal has to sit exactly one sibling index below the top dialog, with nothing between
    // them.
    EXPECT_EQ(modal->transform().GetSiblingIndex() + 1, dialog->transform().GetSiblingIndex());

    // Fifteen seconds in all, enough for the tour to log its last step and for the modal to be
    // gone.
    host.Advance(13.0);
    EXPECT_EQ(StackNames(*gui), (std::vector<std::string>{"KitDemoAnimatedScreen (Clone)", "KitDemoTopPanel (Clone)",
                                                          "ScreenMessage (Clone)"}));
    EXPECT_EQ(SceneObject::FindObjectOfType<Modal>(), nullptr);
    std::vector<std::string> steps;
    // Only the lines with the tour's own prefix count as steps, so other log output does not
    // disturb the count.
    for (const std::string& line : host.log().Texts(LogType::Log))
        if (line.find("KitDemo: ") != std::string::npos) steps.push_back(line);
    EXPECT_EQ(steps.size(), 9u);
    EXPECT_NE(steps.back().find("KitDemo: done"), std::string::npos);
    // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
    // texts that were logged.
    EXPECT_EQ(host.log().Texts(LogType::Warning), std::vector<std::string>{});
    EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{});
}

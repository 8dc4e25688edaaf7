#pragma once
// The GUI tests' screen and fixture: a static canvas at sorting order 10, a stand-in manager, and
// GUIs under the canvas with an alpha group, counting their OnOpen and OnClose events.
#include <stdexcept>

#include "platform/async/Task.h"
#include "platform/core/TypeRegistry.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/screens/GuiController.h"

// A screen that counts its Init calls and lets tests reach the protected state.
class TestGui : public GuiController {
public:
    int inits = 0;
    bool throwInInit = false;
    bool Closing() const { return _closing; }
    using GuiController::ButtonBindings;
    using GuiController::LifetimeDisposables;

protected:
    platform::Task<> Init() override {
        ++inits;
        if (throwInInit) throw std::runtime_error("Init failed");
        co_return;
    }
};

struct GuiTest : uikit_testing::UiKitTest {
    bool testTypes = (platform::RegisterType<TestGui, GuiController>("Tests.TestGui"), true);
    StaticCanvas* staticCanvas = uikit_testing::MakeStaticCanvas(10);
    uikit_testing::FakeGuiManager* manager =
        platform::SceneObject::Create("Managers")->AddComponent<uikit_testing::FakeGuiManager>();
    int opened = 0;
    int closed = 0;

    TestGui* MakeGui(bool withManager = true) {
        auto object = uikit_testing::MakeUiObject("Gui", &staticCanvas->transform());
        auto* group = object->AddComponent<platform::ui::CanvasGroup>();
        auto* gui = object->AddComponent<TestGui>();
        gui->m_CanvasGroup = group;
        gui->OnOpen.Add(platform::Delegate<void()>("GuiTest", "Opened", [this] { ++opened; }));
        gui->OnClose = [this] { ++closed; };
        if (withManager) gui->SetEnvironment(manager);
        return gui;
    }
    static float Alpha(TestGui& gui) { return gui.CanvasGroup()->alpha(); }
};

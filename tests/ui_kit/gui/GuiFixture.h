#pragma once
// The GUI manager's test fixture: a GUI pool whose templates are written here (small GUI classes
// that count their Init and open animations, a template without its class's component and the
// blocker "Modal"), a main pool, the pool manager, a static canvas (sorting order 10) with a fade
// cover, a configuration manager implementing IGuiConfig and the GUI manager itself, set up inside
// one test engine. Journal() collects what the GUIs and the manager's events report, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/gui/IGuiConfig.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/screens/GuiController.h"

namespace guitests {

using Lines = std::vector<std::string>;

Lines& Journal();
Lines TakeJournal();

// A GUI that notes its Init and open animations, and journals its hiding and back-key questions.
template <class Self, GuiController::AnimationType Kind>
class CountingGui : public GuiController {
public:
    CountingGui() { _animationType = Kind; }

    int inits = 0;
    int opens = 0;
    // Answers the back key instead of the default when set.
    std::function<bool()> onBack;

    void AnimateOpen() override {
        ++opens;
        GuiController::AnimateOpen();
    }
    bool OnAndroidBackButton() override {
        Journal().push_back("back " + platform::TypeRegistry::NameOf(typeid(Self)));
        return onBack ? onBack() : GuiController::OnAndroidBackButton();
    }

protected:
    platform::Task<> Init() override {
        ++inits;
        co_return;
    }
    void OnHide(bool hidden) override {
        Journal().push_back((hidden ? "hide " : "unhide ") + platform::TypeRegistry::NameOf(typeid(Self)));
    }
};

using Kind = GuiController::AnimationType;

class TopPanel : public CountingGui<TopPanel, Kind::None> {};
class CheatsPanel : public CountingGui<CheatsPanel, Kind::None> {};
class LobbyScreen : public CountingGui<LobbyScreen, Kind::None> {};
class SpecialLobby : public LobbyScreen {};
class GameScreen : public CountingGui<GameScreen, Kind::None> {};
class IRated {
public:
    virtual ~IRated() = default;
    virtual int Stars() const = 0;
};
class RateUsDialog : public CountingGui<RateUsDialog, Kind::None>, public IRated {
public:
    int Stars() const override { return 5; }
};
class OtherDialog : public CountingGui<OtherDialog, Kind::None> {};
class FadeScreen : public CountingGui<FadeScreen, Kind::CrossFade> {};
class FadeDialog : public CountingGui<FadeDialog, Kind::CrossFade> {};
class NoTemplate : public CountingGui<NoTemplate, Kind::None> {};
class Hollow : public CountingGui<Hollow, Kind::None> {};

// Counts the back presses nobody took.
class TestMGui : public MGui {
protected:
    void OnAndroidBackButtonPressedAndNobodyCares() override { Journal().push_back("nobody cares"); }
};

class TestConfig : public Manager<TestConfig>, public IGuiConfig {
public:
    platform::rx::ReactiveProperty<bool> showUI{true};
    platform::rx::ReadOnlyReactiveProperty<bool>& ShowUI() override { return showUI; }
};

void RegisterGuiTestTypes();

// A template of the GUI pool: a full-screen rectangle with an alpha group and the component.
platform::Ref<platform::Prefab> GuiTemplate(const std::string& name, const std::string& component, bool active = true);

struct GuiTest : ::testing::Test {
    struct Registered {
        Registered() {
            RegisterUiKitTypes();
            RegisterGuiTestTypes();
            Journal().clear();
        }
    } registered;
    // A development build, so that VxLog's information and warning lines are written.
    platform::testing::TestHost host{[] {
        platform::EngineOptions options;
        options.development = true;
        return options;
    }()};

    platform::Ref<platform::SceneObject> guiPoolObject;
    platform::Ref<platform::SceneObject> mainPoolObject;
    platform::SpawnPool* guiPool = nullptr;
    platform::Ref<platform::SceneObject> canvasObject;
    StaticCanvas* staticCanvas = nullptr;
    platform::ui::CanvasGroup* fadeCover = nullptr;
    platform::Ref<platform::SceneObject> managers;
    TestConfig* config = nullptr;
    TestMGui* gui = nullptr;

    static constexpr int kBaseOrder = 10;

    GuiTest();
    ~GuiTest() override;

    // Builds the canvas, pools and managers and steps one frame; `withFadeCover` false leaves the
    // static canvas without a fade cover, and `beforeStart` runs just before the managers start.
    void Build(std::vector<platform::Ref<platform::Prefab>> templates, bool withFadeCover = true,
               const std::function<void()>& beforeStart = {});
    // Build with the default templates; the GUI manager must then be registered.
    void Start();
    static std::vector<platform::Ref<platform::Prefab>> DefaultTemplates();

    // Every line written since the last call, as "<Level>: <text>".
    Lines TakeLog();
    // The stack bottom to top as "Class:Mode".
    Lines Stack() const;
    // The names of the static canvas's children in order, " (Clone)" left out.
    Lines Children() const;
    platform::Transform& Root() const { return canvasObject->transform(); }
    // The blocker's object, or null.
    platform::SceneObject* Blocker() const;
    // Notes TopChanged and OnGuiStackChanged in the journal.
    void FollowEvents();
    static std::string NameOf(const GuiControllerBase* controller);
    static int OrderOf(const GuiControllerBase& controller);
    static bool LayerEnabled(const GuiControllerBase& controller);
};

}  // namespace guitests

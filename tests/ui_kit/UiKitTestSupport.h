/*
 * Builds the common ground of the kit's tests. A test deriving from UiKitTest registers the types,
 * starts a development engine and reads error and warning lines back from its captured log. The
 * builders make scene objects, a complete static canvas, clips and animator controllers from code
 * or JSON text, so they need no asset files. The clip and controller builders report a failure as
 * a non-fatal GoogleTest failure and still return, so the test goes on with whatever was built.
 */
#pragma once
// Shared helpers of the UI kit's tests: an engine host with the kit registered (a development build,
// so that information and warning lines of VxLog are written), a stand-in GUI manager, the static
// canvas, and a few object builders.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/screens/GuiControllerBase.h"

namespace uikit_testing {

using platform::Ref;
using platform::SceneObject;

// Records what a GUI asks of its manager; GetCurrentMaxSortingOrder answers maxSortingOrder.
class FakeGuiManager : public MGui {
public:
    struct CloseCall {
        GuiControllerBase* controller;
        bool animate;
    };
    // Close calls in the order they came. The controllers are plain pointers that are not owned,
    // so compare them but don't follow one after its object is destroyed.
    std::vector<CloseCall> closes;
    int maxSortingOrder = 0;

    // Handlers are dropped, so no event reaches a subscriber through this manager.
    void AddOnBackButton(const BackButtonHandler&) override {}
    void RemoveOnBackButton(const BackButtonHandler&) override {}
    void AddTopChanged(const TopChangedHandler&) override {}
    void RemoveTopChanged(const TopChangedHandler&) override {}
    void AddOnGuiStackChanged(const StackChangedHandler&) override {}
    void RemoveOnGuiStackChanged(const StackChangedHandler&) override {}
    void OnAndroidBackButtonPressed() override {}
    void DisableBackButtonProcessing(bool, int) override {}
    void DisableBackButtonProcessing(bool) override {}
    std::string LastOpenedGui() const override { return {}; }
    const std::vector<std::string>* OpenedGui() const override { return nullptr; }
    std::vector<GuiControllerBase*> StackControllers() const override { return {}; }
    // Lookups and shows find and create nothing, so code under test gets null and must cope with
    // it as with a GUI that isn't there.
    GuiControllerBase* TryGet(std::type_index) override { return nullptr; }
    GuiControllerBase* ShowGeneric(std::type_index, DisplayMode, const InitMethod&) override { return nullptr; }
    GuiControllerBase* Show(std::type_index, DisplayMode) override { return nullptr; }
    GuiControllerBase* TryGetOrCreate(std::type_index, DisplayMode, const InitMethod&) override { return nullptr; }
    GuiControllerBase* GetStackLast() const override { return nullptr; }
    GuiControllerBase* GetStackLast(DisplayMode) const override { return nullptr; }
    std::vector<GuiControllerBase*> GetStack(DisplayMode) const override { return {}; }
    bool HasOpenWindows() const override { return false; }
    bool ModalWindowOpened() const override { return false; }
    int GetCurrentMaxSortingOrder() const override { return maxSortingOrder; }
    void ShowAlert(const std::string&) override {}
    void ShowWarning(const std::string&, float) override {}
    void ShowMessage(const std::string&) override {}
    void ShowConnection(bool, const std::string&) override {}
    void Close(GuiControllerBase* controller, bool animate) override { closes.push_back({controller, animate}); }
    void CloseAll() override {}
    void CloseAll(const std::function<bool(GuiControllerBase&)>&) override {}
    void ImmediatelyCloseAllExcept(const std::vector<std::type_index>&) override {}
    void CloseAllExcept(const std::vector<std::type_index>&) override {}
    void CloseAllDialogs() override {}
};

inline platform::EngineOptions DevelopmentBuild() {
    platform::EngineOptions options;
    options.development = true;
    return options;
}

struct UiKitTest : ::testing::Test {
    // Members are initialised in declaration order, so this must stay above host: the comma
    // expression registers the types before the engine is built and then yields true.
    bool registered = (RegisterUiKitTypes(), true);
    platform::testing::TestHost host{DevelopmentBuild()};

    std::vector<std::string> Errors() { return host.log().Texts(platform::LogType::Error); }
    std::vector<std::string> Warnings() { return host.log().Texts(platform::LogType::Warning); }
};

// "<color=#adadad>text</color>", the form of VxLog's plain lines in grey.
inline std::string Gray(const std::string& text) {
    return "<color=#adadad>" + text + "</color>";
}

// The rectangle is added after the parent is set; a null parent leaves the object a root.
inline Ref<SceneObject> MakeUiObject(const std::string& name, platform::Transform* parent = nullptr) {
    auto object = SceneObject::Create(name);
    if (parent) object->transform().SetParent(parent, false);
    object->AddComponent<platform::ui::RectTransform>();
    return object;
}

// A root canvas with a scaler, an alpha group and the static canvas on it.
inline StaticCanvas* MakeStaticCanvas(int sortingOrder = 0, const std::string& name = "StaticCanvas") {
    auto object = MakeUiObject(name);
    object->AddComponent<platform::ui::Canvas>()->SetSortingOrder(sortingOrder);
    object->AddComponent<platform::ui::CanvasScaler>();
    object->AddComponent<platform::ui::CanvasGroup>();
    // Added last, because the static canvas looks for a scaler as it is created and logs an error
    // when there is none.
    return object->AddComponent<StaticCanvas>();
}

// An animation clip of the given length that keys the root's local scale x linearly from 0 to 1.
inline Ref<platform::AnimationClip> ScaleClip(const std::string& name, float length, bool loop = false) {
    auto clip = platform::AnimationClip::Create(name);
    std::string error;
    // Keys are time, then value, so a clip of length 2 passes 0.5 at 1 s. The empty path addresses
    // the root object itself.
    EXPECT_TRUE(clip->SetCurve("", "Transform", "localScale.x",
                               platform::Curve::Polyline({{0, 0, 0, 0}, {length, 1, 0, 0}}), &error))
        << error;
    clip->SetLength(length);
    clip->SetWrapMode(loop ? platform::WrapMode::Loop : platform::WrapMode::Once);
    return clip;
}

// Clip names in the JSON are looked up in the map; an unknown one gives a null clip and leaves the
// resolver's own error text unset. When loading fails, the loader's message is reported and the
// null controller is returned, so callers that use the result must be ready for it.
inline Ref<platform::AnimatorController> ControllerFromJson(
    const std::string& json, const std::map<std::string, Ref<platform::AnimationClip>>& clips) {
    std::string error;
    auto controller = platform::AnimatorController::LoadFromJson(
        json, "test.controller.json",
        [&](const std::string& reference, std::string&) {
            auto it = clips.find(reference);
            return it == clips.end() ? Ref<platform::AnimationClip>() : it->second;
        },
        error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

}  // namespace uikit_testing

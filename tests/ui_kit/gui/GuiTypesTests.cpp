// The GUI manager, the blocker and the back-key listener as scenes describe them.
#include "platform/assets/SceneFile.h"
#include "tests/ui_kit/gui/GuiFixture.h"
#include "ui_kit/gui/BackButtonListener.h"

using namespace platform;

namespace guitests {
namespace {

// A bare fixture: an engine host and the registered types, without the pools, canvas and managers
// that GuiTest builds, because here the scene text has to supply them.
struct GuiTypes : ::testing::Test {
    // Members are initialised in declaration order, so the types are registered before the host
    // exists. The comma expression makes both calls and yields true.
    bool registered = (RegisterUiKitTypes(), RegisterGuiTestTypes(), true);
    platform::testing::TestHost host;
};

// The argument is spliced in as raw JSON, the value of _staticCanvas, so a test can aim that one
// reference at another object or component while the rest of the scene stays the same.
std::string Scene(const std::string& staticCanvasReference) {
    return R"({"objects": [
      {"id": 1, "name": "StaticCanvas", "components": [
        {"type": "Platform.UI.Canvas", "sortingOrder": 10}, {"type": "Platform.UI.CanvasScaler"},
        {"type": "Platform.UI.CanvasGroup"},
        {"type": "StaticCanvas", "fadeCanvasGroup": {"ref": 2, "component": "Platform.UI.CanvasGroup"}}]},
      {"id": 2, "name": "Fade", "parent": 1, "components": [
        {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.CanvasGroup", "alpha": 0}]},
      {"id": 3, "name": "Back", "parent": 1, "components": [{"type": "BackButtonListener", "DisableProcessing": true}]},
      {"id": 4, "name": "GuiPool", "components": [{"type": "Platform.SpawnPool", "poolName": "GuiPool"}]},
      {"id": 5, "name": "MainPool", "components": [{"type": "Platform.SpawnPool"}]},
      {"id": 6, "name": "Managers", "components": [
        {"type": "MPool", "_spawnPool": {"ref": 5, "component": "Platform.SpawnPool"},
                          "_guiPool": {"ref": 4, "component": "Platform.SpawnPool"}},
        {"type": "TestConfig"},
        {"type": "MGui", "_config": {"ref": 6, "component": "TestConfig"}, "_staticCanvas": )" +
           staticCanvasReference + R"(, "_dynamicCanvas": null}]}]})";
}

TEST_F(GuiTypes, AManagerDescribedInASceneFindsItsReferencesAndTheListener) {
    std::string error;
    auto file = SceneFile::Parse(Scene(R"({"ref": 1, "component": "StaticCanvas"})"), "Gui.scene.json",
                                 SceneFile::Kind::Scene, error);
    ASSERT_TRUE(file) << error;
    file->Create();
    // The managers start in a frame, so the manager can be resolved after this step.
    host.Step();
    Ref<MGui> gui = Managers::Resolve<MGui>();
    ASSERT_TRUE(gui);
    auto* canvas = SceneObject::Find("StaticCanvas").get();
    EXPECT_EQ(gui->_staticCanvas.get(), canvas->GetComponent<StaticCanvas>());
    auto listeners = canvas->GetComponentsInChildren<BackButtonListener>(true);
    // A listener added by the manager next to the scene's own would make two. The flag checked
    // next is the value written in the scene, so starting the manager has not reset it.
    ASSERT_EQ(listeners.size(), 1u) << "the scene's listener is used";
    EXPECT_TRUE(listeners[0]->DisableProcessing);
    EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{});
}

TEST_F(GuiTypes, AReferenceOfTheWrongTypeIsALoadError) {
    std::string error;
    // Object 2 exists and does carry a CanvasGroup, so the reference itself can be resolved; it
    // fails because the field wants a StaticCanvas. Parse gives no file, and the message names the
    // field.
    EXPECT_FALSE(SceneFile::Parse(Scene(R"({"ref": 2, "component": "Platform.UI.CanvasGroup"})"), "Gui.scene.json",
                                  SceneFile::Kind::Scene, error));
    EXPECT_NE(error.find("_staticCanvas"), std::string::npos) << error;
}

}  // namespace
}  // namespace guitests

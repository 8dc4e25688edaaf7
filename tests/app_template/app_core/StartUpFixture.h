#pragma once
// The start-up fixture: a first scene with the loader, and a "GameProd" built by code from the game
// fixture's objects with the application core, its SDK initializer (on a publisher SDK template) and
// the test levels. Journal() collects what a test hooks into the start-up, in order.
#include <functional>
#include <string>

#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/AppLoader.h"
#include "app_template/app_core/CustomSDKInitializer.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace startuptests {

using namespace gametesting;

inline platform::Ref<platform::Prefab> SdkTemplate() {
    std::string error;
    auto prefab = platform::Prefab::Parse(
        R"({"objects": [{"id": 1, "name": "PublisherSdk", "components": [{"type": "Platform.Sdk.PublisherSdk"}]}]})",
        "PublisherSdk.prefab.json", error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
}

struct StartUpTest : GameTest {
    // What "GameProd" is for the running test: the game fixture's objects, an empty scene, or none.
    enum class GameProd { Built, Empty, Unknown };

    explicit StartUpTest(bool development = true) : GameTest(development) {
        Current() = this;
        // Scene sources live as long as the process: one source serves the test that runs.
        static const bool installed = (platform::SceneManager::AddSource([](const std::string& name) {
                                           platform::SceneManager::Prepared prepared;
                                           StartUpTest* test = Current();
                                           if (name != "GameProd" || !test || test->gameProd == GameProd::Unknown)
                                               return prepared;
                                           prepared.known = true;
                                           prepared.build = [test] {
                                               if (test->gameProd == GameProd::Built) test->BuildGameProd();
                                           };
                                           return prepared;
                                       }),
                                       true);
        (void)installed;
    }
    ~StartUpTest() override { Current() = nullptr; }
    static StartUpTest*& Current() {
        static StartUpTest* current = nullptr;
        return current;
    }

    GameProd gameProd = GameProd::Built;

    AppLoader* loader = nullptr;
    platform::ui::Text* label = nullptr;
    AppCore* core = nullptr;
    Lines journal;
    // Runs inside the "GameProd" builder, after its objects exist and before they start.
    std::function<void()> inGameProd;

    // Writes the levels and makes the first scene's loader.
    void Prepare() {
        WriteLevels();
        MakeLoader();
    }
    void BuildGameProd() {
        CreateObjects([this] {
            auto* initializer = managers->AddComponent<Vornek::Quillmore::AppCore::CustomSDKInitializer>();
            initializer->oxlipSDKObject = SdkTemplate();
            core = managers->AddComponent<AppCore>();
            core->customSDKInitializer = initializer;
            if (inGameProd) inGameProd();
        });
    }
    // The loader of the first scene, with its canvas, alpha group and label.
    void MakeLoader() {
        auto object = platform::SceneObject::Create("Loader");
        object->SetActive(false);
        object->AddComponent<platform::ui::RectTransform>();
        object->AddComponent<platform::ui::Canvas>();
        object->AddComponent<platform::ui::CanvasGroup>();
        auto text = platform::SceneObject::Create("LoadingText");
        text->transform().SetParent(&object->transform(), false);
        text->AddComponent<platform::ui::RectTransform>();
        label = text->AddComponent<platform::ui::Text>();
        label->SetText("Loading");
        loader = object->AddComponent<AppLoader>();
        loader->_loadingText = label;
        object->SetActive(true);
        host.engine().FirstSceneLoaded();
    }
    // Steps until the start-up has set AppInitialized or failed.
    bool RunStartUp(double seconds = 10) {
        return StepUntil([] { return AppCore::AppInitialized().Value() || AppCore::StartUpFailed().Value(); }, seconds);
    }
};

}  // namespace startuptests

#pragma once
// The game's test fixture: a development-build engine on a fresh assets folder (the game's layer
// table), every manager of the game scene on one object with configuration assets built here
// (complete tables for Green and Sahara), the GUI pool with templates of the game's screens, a main
// camera, test level templates written into the assets folder, and the static registry M filled once
// the managers have registered. Tests compare log lines whole as "<Level>: <text>".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_template/configs/CameraSettingsConfig.h"
#include "app_template/configs/CoreConfig.h"
#include "app_template/configs/DinoPreferencesConfig.h"
#include "app_template/configs/FXConfig.h"
#include "app_template/configs/LevelsConfig.h"
#include "gameplay/dna/DnaConfig.h"
#include "gameplay/dna/IconsConfig.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestHost.h"
#include "ui_kit/screens/GuiController.h"

class MGame;
class MData;
class MConfig;
class MCamera;
class MTools;
class MArrows;
class MInput;
class MRateUs;
class MGui;
class MPool;
class MSound;
class MVibrations;
class MAdvertising;
class MAnalytics;
class StaticCanvas;
namespace Vornek::Quillmore::AppManagers {
class MWorld;
}

namespace gametesting {

using Lines = std::vector<std::string>;

// Configuration assets whose tables suit every form and region level: Green with `greenLevels`
// levels named "Green_1" ..., Sahara with `saharaLevels` ("Sahara_1" ...), DNA thresholds 100, 200,
// 300 ... per region level.
struct Configs {
    platform::Ref<CoreConfig> core;
    platform::Ref<FXConfig> fx;
    platform::Ref<CameraSettingsConfig> camera;
    platform::Ref<LevelsConfig> levels;
    platform::Ref<DinoPreferencesConfig> diets;
    platform::Ref<Quillmore::Configs::DnaConfig> dna;
    platform::Ref<Quillmore::Configs::IconsConfig> icons;

    static Configs Complete(int greenLevels = 2, int saharaLevels = 3);
};

// A test level template: LevelData (start form 1) and an empty fence-section table on the root, three
// camera points, a start point and a 40 x 40 ground box on the layer "Ground". `rootComponents`
// replaces the root's components when given.
std::string LevelTemplate(const std::string& name, const std::string& rootComponents = "");

// Bare GUI templates for tests of the round flow: GameScreen, GameEndScreen, LobbyScreen, TopPanel,
// CheatsScreen (each a full-screen rectangle with an alpha group and its class, opened with
// `animation`, without the screens' own parts, so those screens log that they are incomplete) and Modal.
std::vector<platform::Ref<platform::Prefab>> ScreenTemplates(
    GuiController::AnimationType animation = GuiController::AnimationType::None);
// The game's own GUI templates, as the GUI pool of the game scene lists them (the screens, the toasts and
// the blocker), loaded from the running engine's assets (GameTest links the repository's GUI templates,
// sprites and fonts into its assets folder).
std::vector<platform::Ref<platform::Prefab>> GameGuiTemplates();

struct GameTest : ::testing::Test {
    struct Registered {
        Registered();
    } registered;
    platform::testing::TempAssets assets;
    // The fonts (which the debug console of development builds loads when the engine starts), and the
    // GUI templates with their sprites.
    bool contentLinked =
        (assets.Link("Resources/Fonts"), assets.Link("Resources/Gui"), assets.Link("Resources/Sprites"), true);
    platform::testing::TestHost host;

    Configs configs = Configs::Complete();
    std::vector<platform::Ref<platform::Prefab>> guiTemplates = GameGuiTemplates();

    platform::Ref<platform::SceneObject> managers;
    platform::Ref<platform::SceneObject> mainCamera;
    StaticCanvas* staticCanvas = nullptr;
    MGame* game = nullptr;
    Vornek::Quillmore::AppManagers::MWorld* world = nullptr;
    MData* data = nullptr;
    MConfig* config = nullptr;
    MCamera* camera = nullptr;
    MTools* tools = nullptr;
    MArrows* arrows = nullptr;
    MInput* input = nullptr;
    MRateUs* rateUs = nullptr;
    MGui* gui = nullptr;
    MPool* pool = nullptr;
    MSound* sound = nullptr;
    MVibrations* vibrations = nullptr;
    MAdvertising* advertising = nullptr;
    MAnalytics* analytics = nullptr;

    // A development build unless `development` is false; headless unless `rendering` (which needs a window);
    // the persisted store in `dataDir` when given (so that two runs of the game can share it), else in a
    // fresh folder.
    explicit GameTest(bool development = true, bool rendering = false, const std::filesystem::path& dataDir = {});
    ~GameTest() override;

    platform::EngineOptions Options(bool development, bool rendering = false,
                                    const std::filesystem::path& dataDir = {}) const;
    // Writes a level template for every level name of configs.levels.
    void WriteLevels();
    // Creates the scene's objects and managers inactive, runs `beforeStart`, activates them, steps one
    // frame and, when `fillRegistry`, fills M with the registered managers (asserting each).
    void Build(const std::function<void()>& beforeStart = {}, bool fillRegistry = true);
    // The objects of Build without the frame and the registry (for a scene built by code).
    void CreateObjects(const std::function<void()>& beforeStart = {});
    // Build after WriteLevels, then clears the log.
    void Start();
    // Steps frames until `done` holds, at most `seconds` of game time; false when it never held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10);

    // Every line written since the last call, as "<Level>: <text>".
    Lines TakeLog();
    // The lines of TakeLog that contain `part`.
    Lines TakeLogWith(const std::string& part);
};

// "<color=#adadad>text</color>" and the red form: VxLog's plain lines.
std::string Gray(const std::string& text);
std::string Red(const std::string& text);

}  // namespace gametesting

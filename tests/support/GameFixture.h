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
#include "tests/support/InputInjector.h"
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
class LevelData;
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}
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
// camera points, a start point and a 40 x 40 ground box on the layer "Ground" (top at y = 0).
// `rootComponents` replaces the root's components when given; `extraObjects` (a comma-separated list
// of objects, ids from 100 up, parented to the root with "parent": 1) is added to the file.
std::string LevelTemplate(const std::string& name, const std::string& rootComponents = "",
                          const std::string& extraObjects = "");
// A food object for LevelTemplate's extra objects: id `id` (its eat effect is id + 1), on "Default",
// a trigger sphere of radius 0.5 around `position`, its kind, DNA and share of the bar (percent).
std::string FoodObject(long long id, const std::string& kind, platform::Vector3 position, int dna = 10,
                       float profitForBar = 10);
// A fence section for LevelTemplate's extra objects: `pieces` breakable pieces with ids `firstId` ...,
// placed along x at z = `z`. FenceTable gives the root component that lists the sections.
std::string FencePieces(long long firstId, int pieces, float z);
std::string FenceTable(const std::vector<std::pair<long long, int>>& sections, float destDelay = 0.1f);
// An enemy for LevelTemplate's extra objects: id `id` (its placeholder id + 1, its ray point id + 2), of
// form `form` at `position`, with the start state ("StartPatrol", "StartIdle", "SuperIdle"), attention
// distance and speeds; an outline (COutlineData) on it. Its form model is Test/Enemy<form>: a trigger box
// 1.5 units wide around an animator of the creature states (Body, scale 0.25: an agent of radius 0.5)
// with a renderer that carries CColorPart.
std::string EnemyObject(long long id, int form, platform::Vector3 position, const std::string& start = "StartIdle",
                        float attention = 6, float follow = 3, float patrol = 2, float radius = 5);
// The root components of a test level with the start form `form` and the given fence table.
std::string LevelRoot(int form, const std::string& fenceTable = "", bool tutorial = false, bool bonus = false);

// The round's test content, written under Resources/Test by GameTest: the player (Test/Player: nine
// forms Form0..Form8, each an animator of the creature states (Test/Creature, states without clips,
// 1 s each) with a 1 x 1 x 1 trigger box on "Player", Form k scaled 1 + 0.1 k; a ray point, a trail,
// the level-up, small-evolution and damage effects, and danger arrows: CArrowPoints with three hidden
// pivots, each with its RotateArrowPivot and an arrow, scales 1 + 0.1 k and offsets 1 + 0.2 k by form),
// the enemies' form models (Test/Enemy0..Enemy8, see EnemyObject), the enemies' death effect and the
// grey material (Test/EnemyDeath, Test/Gray), the region egg (Test/Egg), the finish egg
// (Test/FinishEgg), the pick-up effect (Test/PickUp), the egg's breaking effect (Test/EggBreak) and
// the egg looks Test/Egg0..Egg8. The configuration refers to them.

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
    // When set, Build creates the game's systems (those registered automatically), as the first scene's
    // load does; round tests set it.
    bool withSystems = false;
    std::vector<platform::Ref<platform::Prefab>> guiTemplates = GameGuiTemplates();

    platform::Ref<platform::SceneObject> managers;
    platform::Ref<platform::SceneObject> mainCamera;
    StaticCanvas* staticCanvas = nullptr;
    // The joystick graphics under the static canvas (MInput's alpha group, base and knob).
    platform::Ref<platform::SceneObject> joystick;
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

    // The round on the test content: loads the level of the stored region and region level (asserting
    // it loaded); StartRound (after loading it unless one is loaded) launches the round as the lobby's
    // play button does and steps until the player has spawned and may eat (PlayerWasBorn).
    void LoadLevel();
    void StartRound();
    LevelData* Level() const;
    Vornek::Tuv_Tamplate::Components::CPlayer* Player() const;
    // Touches of the first finger in screen pixels (the mouse is not used); each is taken in at the
    // next frame's input step.
    void TouchDown(platform::Vector2 position);
    void TouchMove(platform::Vector2 position);
    void TouchUp(platform::Vector2 position);
    platform::testing::InputInjector inject;

    // Every line written since the last call, as "<Level>: <text>".
    Lines TakeLog();
    // The lines of TakeLog that contain `part`.
    Lines TakeLogWith(const std::string& part);
};

// "<color=#adadad>text</color>" and the red form: VxLog's plain lines.
std::string Gray(const std::string& text);
std::string Red(const std::string& text);

}  // namespace gametesting

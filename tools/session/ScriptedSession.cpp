/*
 * Plays the game from a script by pushing SDL finger events and running engine frames of a fixed
 * 1/60 s, so waits are counted in game time. The constructor prepares an emptied data folder, an
 * optional window and the engine; StartToLobby, TapPlay, PlayRound and ContinueToLobby then carry
 * the game from loader to round and back, in that order. A touch merely queues an event, and the
 * frames stepped after it let the game react. Outcomes are read from the game's shared state in M,
 * and a step that does not happen shows in the return value.
 */
#include "tools/session/ScriptedSession.h"

#include <SDL.h>

#include <limits>
#include <set>

#include "app_template/AppTemplateTypes.h"
#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/SettingsMenu.h"
#include "app_template/screens/SpecialButton.h"
#include "app_template/screens/TopPanel.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "tests/support/TestHost.h"
#include "ui_kit/gui/MGui.h"

namespace evo::tools {

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;
// The joystick's finger rests here and moves up to kPush pixels from it.
const Vector2 kStick(270, 320);
constexpr float kPush = 120;

Vornek::Tuv_Tamplate::Components::CPlayer* Player() {
    LevelData* level = M::World ? M::World->CurrentLevel.Value().get() : nullptr;
    return level ? level->Player().get() : nullptr;
}

bool ButtonReady(const Ref<SpecialButton>& button) {
    return button && button->sceneObject()->activeInHierarchy() && button->IsInteractable();
}

}  // namespace

// When the window cannot be opened this returns with _ok false and no engine, so callers must
// check for that before stepping the game.
ScriptedSession::ScriptedSession(Options options) : _options(std::move(options)) {
    RegisterGameplayTypes();
    // Deletes whatever the folder held, so progress saved by an earlier run cannot change this
    // one; dataDir must be a folder that may be lost.
    std::filesystem::remove_all(_options.dataDir);
    std::filesystem::create_directories(_options.dataDir);
    if (_options.region != 0 || _options.regionLevel != 0) {
        // The starting region and level are stored before the engine is created on the same
        // folder.
        auto store = KeyValueStore::Open(_options.dataDir / "prefs.sqlite");
        store->SetInt("\xD0\xA1urrentRegionKey", _options.region);
        store->SetInt("\xD0\xA1urrentRegionLevelKey", _options.regionLevel);
    }
    if (_options.windowed) {
        // The final 0 keeps a driver already set in the environment. This has to precede
        // Window::Open for the choice to apply to that window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions window;
        window.width = _options.width;
        window.height = _options.height;
        window.hidden = true;
        window.vsync = false;
        _window = Window::Open(window, _error);
        if (!_window) {
            _ok = false;
            return;
        }
        KeepGlDriversLoaded();
    }
    EngineOptions engine;
    engine.headless = !_options.windowed;
    engine.seed = _options.seed;
    engine.assetsDir = _options.assetsDir.empty() ? platform::testing::AssetsDir() : _options.assetsDir;
    engine.dataDir = _options.dataDir;
    _engine = std::make_unique<Engine>(engine);
}

ScriptedSession::~ScriptedSession() {
    // The engine goes first, while the window it was created after still exists. There is no
    // engine when the window failed to open.
    if (_engine) _engine->Shutdown();
    _engine.reset();
    _window.reset();
}

void ScriptedSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) _engine->RunFrame(kFrame);
}

// Tests before each frame and once more after the last, so a condition already true costs no frame
// and one met by the final frame still counts.
bool ScriptedSession::StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void ScriptedSession::Touch(unsigned type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 0;
    e.tfinger.x = at.x / static_cast<float>(Screen::width());
    // Points here are pixels with y up, while SDL wants fractions measured from the top: on a 540
    // x 960 screen (270, 320) becomes (0.5, 0.667).
    e.tfinger.y = 1.0f - at.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

// Presses the centre of the object's rectangle, midway between two opposite corners, with two
// frames between press and release. True means the touches were sent, not that the object reacted.
bool ScriptedSession::Tap(SceneObject& object) {
    auto* rect = object.GetComponent<ui::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    const Vector2 at((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    Touch(SDL_FINGERDOWN, at);
    Step(2);
    Touch(SDL_FINGERUP, at);
    Step(2);
    return true;
}

bool ScriptedSession::StartToLobby(const std::function<void(int frame)>& onFrame) {
    if (!_engine->LoadFirstScene("Loader")) return false;
    int frame = 0;
    auto loaderGone = [] { return AppCore::AppInitialized().Value() && !SceneObject::Find("Loader"); };
    // Gives up after 1800 frames (30 s of game time), or at once when start-up reports failure.
    // onFrame runs before its frame is stepped, so at frame 2 two frames have been run.
    for (; frame < 30 * 60 && !loaderGone() && !AppCore::StartUpFailed().Value(); ++frame) {
        if (onFrame) onFrame(frame);
        Step();
    }
    if (!loaderGone()) return false;
    for (ui::Button* button : SceneObject::FindObjectsOfType<ui::Button>())
        if (button->objectName() == "Accept") return Tap(*button->sceneObject()) && M::Gui->TryGet<LobbyScreen>();
    return M::Gui->TryGet<LobbyScreen>() != nullptr;
}

bool ScriptedSession::TapPlay() {
    LobbyScreen* lobby = nullptr;
    auto ready = [&lobby] {
        lobby = M::Gui->TryGet<LobbyScreen>();
        return lobby && ButtonReady(lobby->_playBtn);
    };
    if (!StepUntil(ready, 10)) return false;
    // The last check in StepUntil set lobby and no frame has run since, so the pointer is still
    // current.
    Tap(*lobby->_playBtn->sceneObject());
    return StepUntil([] { return M::Tools->PlayerWasBorn.Value(); }, 10);
}

// Writes `at` only when it finds a suitable enemy; without one, or with the player absent or dead,
// it returns false.
bool ScriptedSession::NearestEnemy(Vector3& at) {
    auto* player = Player();
    if (!player || !player->IsAlive.Value()) return false;
    const Vector3 from = player->transform().position();
    float best = std::numeric_limits<float>::infinity();
    // A creature that may eat the player's form: running at it starts a chase.
    for (auto* enemy : SceneObject::FindObjectsOfType<Vornek::Quillmore::Components::CEnemy>()) {
        if (!enemy->AllObjectTypes() || !player->AllObjectTypes() ||
            !MTools::CheckDinoFoodPreference(*enemy->AllObjectTypes(), *player->AllObjectTypes()))
            continue;
        const float d = Vector3::Distance(enemy->transform().position(), from);
        if (d < best) best = d, at = enemy->transform().position();
    }
    return best < std::numeric_limits<float>::infinity();
}

ScriptedSession::Outcome ScriptedSession::PlayRound(const std::function<void(int frame)>& onFrame, double seconds,
                                                    Aim aim) {
    int decided = -1;
    auto end = M::Game->GameEndConditionReached.Subscribe([&decided](bool victory) { decided = victory ? 1 : 0; });
    _chasing = 0;
    auto chaseStart = M::Arrows->EnemyRunToPlayer.Subscribe([this](const auto&) { ++_chasing; });
    // The count stops at 0 because a chase may end whose start came before this subscription.
    auto chaseStop =
        M::Arrows->EnemyStopRunToPlayer.Subscribe([this](const auto&) { _chasing = std::max(0, _chasing - 1); });
    Touch(SDL_FINGERDOWN, kStick);
    Step();
    // The hunters stand beyond the first fence, which falls at the round's first evolution: the
    // player eats until then and runs at a hunter after it.
    const int startForm = M::Game->PlayerDinoLvlInGame.Value();
    _steering.Reset();
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame) && decided < 0; ++frame) {
        const bool hunt = aim == Aim::Enemy && M::Game->PlayerDinoLvlInGame.Value() > startForm;
        Vector3 direction, hunter;
        bool push = false;
        if (hunt && NearestEnemy(hunter)) {
            direction = hunter - Player()->transform().position();
            direction.y = 0;
            direction = direction.magnitude() > 1e-3f ? direction.normalized() : Vector3::zero();
            push = true;
        } else if (Player()) {
            push = _steering.Direction(*Player(), direction);
        }
        // World x and z become the stick's x and y: direction (0.6, 0, 0.8) moves the finger by
        // (72, 96) to (342, 416). Without a push the finger stays where it was.
        if (push) Touch(SDL_FINGERMOTION, kStick + Vector2(direction.x, direction.z) * kPush);
        // Frames the callback steps itself are not counted towards `seconds`.
        if (onFrame) onFrame(frame);
        Step();
    }
    Touch(SDL_FINGERUP, kStick);
    Step();
    // The handlers refer to the local `decided`, so they must be gone before this method returns.
    end.Dispose();
    chaseStart.Dispose();
    chaseStop.Dispose();
    if (decided < 0) return Outcome::TimedOut;
    return decided == 1 ? Outcome::Won : Outcome::Lost;
}

bool ScriptedSession::ContinueToLobby() {
    GameEndScreen* screen = nullptr;
    auto ready = [&screen] {
        screen = M::Gui->TryGet<GameEndScreen>();
        return screen && ButtonReady(screen->_continueButton);
    };
    if (!StepUntil(ready, 20)) return false;
    Tap(*screen->_continueButton->sceneObject());
    return StepUntil(
        [] {
            // The lobby being active is not enough: the end screen must also have gone.
            LobbyScreen* lobby = M::Gui->TryGet<LobbyScreen>();
            return lobby && lobby->sceneObject()->activeInHierarchy() && !M::Gui->TryGet<GameEndScreen>();
        },
        20);
}

// Looks just once, without waiting as TapPlay does, so the panel must already be up.
bool ScriptedSession::TapSettings() {
    TopPanel* panel = M::Gui->TryGet<TopPanel>();
    SettingsMenu* menu = panel ? panel->sceneObject()->GetComponentInChildren<SettingsMenu>() : nullptr;
    if (!menu || !menu->settingsButton) return false;
    return Tap(*menu->settingsButton->sceneObject());
}

}  // namespace evo::tools

#pragma once
// ScriptedSession: the shipped game from its first scene, played by scripted touches as a player's
// finger would: the consent accepted, the lobby's play button tapped, the joystick steered from food
// to food until the round ends, the end screen's continue button tapped. For the benchmarks and the
// picture tools; headless (null renderer) or in an off-screen window (GLES3 through SDL's offscreen
// driver unless SDL_VIDEODRIVER says otherwise).
//
// Decisions:
// - Frames advance a fixed 1/60 s, and the engine's seed is fixed, so a session replays the same way.
// - Touches are SDL events pushed for the next frame's input step, at the middle of the tapped
//   object's rectangle; the joystick is one finger held down and moved.
// - Waits are bounded by seconds of game time; a wait that runs out returns false and the caller
//   says what did not happen.
// - The store lives in the data folder the options name; a region and region level set there before
//   the session starts decide where play begins.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "tools/autoplay/Steering.h"

namespace platform {
class Engine;
class SceneObject;
class Window;
}  // namespace platform

namespace evo::tools {

class ScriptedSession {
public:
    struct Options {
        bool windowed = false;
        int width = 540;
        int height = 960;
        unsigned seed = 11;
        std::filesystem::path assetsDir;  // empty: the assets folder found as the tests find it
        std::filesystem::path dataDir;    // emptied at the start
        int region = 0;                   // stored before the start: 0 Green, 1 Sahara
        int regionLevel = 0;
    };
    enum class Outcome { Won, Lost, TimedOut };
    // What the joystick steers towards: the nearest edible food, or the nearest enemy (to be caught).
    enum class Aim { Food, Enemy };

    explicit ScriptedSession(Options options);
    ~ScriptedSession();
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    // False when the window could not be opened (error() says why).
    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }
    platform::Engine& engine() { return *_engine; }

    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& done, double seconds);

    // Starts the first scene; true once the loader has gone and the lobby is up, the consent accepted.
    // `onFrame` sees every frame before the lobby (the loader's).
    bool StartToLobby(const std::function<void(int frame)>& onFrame = {});
    // Waits until the lobby's play button is ready, taps it and waits until the player is born.
    bool TapPlay();
    // Steers towards the nearest target of `aim` (food when there is no enemy) until the round's end
    // is decided (at most `seconds`); `onFrame` sees every frame.
    Outcome PlayRound(const std::function<void(int frame)>& onFrame = {}, double seconds = 120, Aim aim = Aim::Food);
    // Enemies chasing the player now (between the arrows manager's start and stop of a chase).
    int chasing() const { return _chasing; }
    // Waits for the end screen's continue button, taps it and waits until the lobby is back.
    bool ContinueToLobby();
    // Taps the top panel's settings button (opens the settings panel, or closes it).
    bool TapSettings();

    // A down and up at the middle of the object's rectangle.
    bool Tap(platform::SceneObject& object);

private:
    void Touch(unsigned type, platform::Vector2 at);
    bool NearestEnemy(platform::Vector3& at);

    Options _options;
    bool _ok = true;
    std::string _error;
    std::unique_ptr<platform::Window> _window;
    std::unique_ptr<platform::Engine> _engine;
    int _chasing = 0;
    // Where a round steers for food and away from danger: the scripted player's own choice.
    evo::autoplay::Steering _steering;
};

}  // namespace evo::tools

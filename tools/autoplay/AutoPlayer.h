#pragma once
// AutoPlayer: the scripted player. It plays the real game as a person would, through injected
// touches and the back key only, and reads the game's state only to choose what to do next:
// - start-up: the consent dialog's Accept button, where it is drawn; once the lobby is ready, one line
//   "autoplay: in the lobby: <region> level <n>, level <n>, DNA total <n>, bar <n>" with the stored
//   progress it starts from;
// - the lobby: the rate-us dialog closed by the back key, then the play button tapped once it takes
//   taps (after the lobby's reward effect);
// - the round: a finger held down as the joystick, pushed towards what the form may eat and away
//   from what may eat it (Steering), until the round ends;
// - the end screen: its continue button tapped once it takes taps.
// A round counts as ended when the lobby after it is ready for the next one; then one line is
// written through `out` (RoundLine.h). After `rounds` rounds the game is asked to quit.
//
// Stuck: when no step of that road is reached for `stallSeconds` of game time (unscaled), it
// writes "autoplay: stuck ..." with where it was, asks the game to quit, and Status() is kStuck.
// It runs as an end-of-frame hook of the engine: what it injects there reaches the next frame.
#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "tests/support/EventInjector.h"
#include "tools/autoplay/RoundLine.h"
#include "tools/autoplay/Steering.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace evo::autoplay {

struct AutoPlayOptions {
    int rounds = 10;
    double stallSeconds = 150;
};

class AutoPlayer {
public:
    static constexpr int kDone = 0;
    static constexpr int kStuck = 3;
    static constexpr int kUnfinished = 4;
    static constexpr int kStartUpFailed = 5;

    AutoPlayer(AutoPlayOptions options, std::function<void(const std::string&)> out);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void Attach(platform::Engine& engine);
    void Detach();

    // kDone when every round ended, kStuck, kStartUpFailed, or kUnfinished when the game ended first.
    int Status() const;
    int roundsEnded() const { return _roundsEnded; }

private:
    enum class Phase { StartUp, Lobby, Round, EndScreen, Returning, Done, Failed };

    void Frame();
    void StartUp();
    void Lobby();
    void Round();
    void EndScreen();
    void Returning();
    void Enter(Phase phase);
    void Fail(int status, const std::string& why);
    // A tap on the middle of the object's rectangle: down now, up two frames later. A tap is not
    // repeated for half a second, so a button that ignores it is tried again, not hammered.
    bool Tap(platform::SceneObject& object);
    void ReleaseJoystick();
    static const char* PhaseName(Phase phase);

    AutoPlayOptions _options;
    std::function<void(const std::string&)> _out;
    platform::Engine* _engine = nullptr;
    int _hook = 0;
    platform::testing::EventInjector _inject;
    Steering _steering;
    Phase _phase = Phase::StartUp;
    int _status = kUnfinished;
    double _sincePhase = 0;   // game seconds in the current phase
    double _sinceTap = 1e9;   // game seconds since the last tap
    double _sinceBack = 1e9;  // game seconds since the last back key
    int _tapUpIn = 0;         // frames until the tap's finger lifts
    platform::Vector2 _tapAt;
    bool _joystickDown = false;
    platform::Vector2 _joystickCentre;
    double _readyFor = 0;  // game seconds the lobby has been ready after a round
    int _roundsEnded = 0;
    RoundLine _round;
};

}  // namespace evo::autoplay

/*
 * Plays rounds as a state machine that runs once per engine frame. Frame advances the clocks,
 * lifts a finished tap and calls the handler of the current phase; handlers read the game's state,
 * inject touches or keys and move on through Enter. The usual path is StartUp, Lobby, Round,
 * EndScreen, Returning and back to Lobby, until enough rounds have ended. Touch 0 is the joystick
 * and touch 1 the taps, so the two can overlap. Done and Failed are final, and both ask the
 * application to quit.
 */
#include "tools/autoplay/AutoPlayer.h"

#include <utility>

#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/M.h"
#include "app_template/configs/Regions.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/RateUsScreen.h"
#include "app_template/screens/SpecialButton.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace evo::autoplay {

namespace {

constexpr double kTapInterval = 0.5;
constexpr double kBackInterval = 1.0;
constexpr int kTapFrames = 2;
// How long the lobby's play button must have taken taps before the lobby counts as settled.
constexpr double kSettleSeconds = 0.5;
// How far the finger moves from where it went down to push the joystick fully (pixels at 540 x 960).
constexpr float kPushPixels = 120;

// A button that a tap would press now: alive, shown and taking taps.
bool Pressable(const ui::Button* button) {
    return button && button->IsAlive() && button->sceneObject()->activeInHierarchy() && button->IsInteractable();
}

template <class T>
T* Shown() {
    if (!M::Gui) return nullptr;
    T* screen = M::Gui->TryGet<T>();
    return screen && screen->IsAlive() && screen->sceneObject()->activeInHierarchy() ? screen : nullptr;
}

ui::Button* FindButton(const std::string& name) {
    for (ui::Button* found : SceneObject::FindObjectsOfType<ui::Button>())
        if (found->objectName() == name && Pressable(found)) return found;
    return nullptr;
}

CPlayer* Player() {
    LevelData* level = M::World ? M::World->CurrentLevel.Value().get() : nullptr;
    return level ? level->Player().get() : nullptr;
}

}  // namespace

// The injector's callback captures this, as the frame hook does, so a failure reported by the
// injector ends the run as kStuck, like a stall.
AutoPlayer::AutoPlayer(AutoPlayOptions options, std::function<void(const std::string&)> out)
    : _options(options), _out(std::move(out)), _inject([this](const std::string& why) { Fail(kStuck, why); }) {}

AutoPlayer::~AutoPlayer() {
    Detach();
}

// Detaching first keeps one hook at most, so Frame can't run twice a frame. The engine is
// borrowed: it must still exist when Detach, which the destructor also calls, removes the hook.
void AutoPlayer::Attach(Engine& engine) {
    Detach();
    _engine = &engine;
    _hook = engine.AddFrameHook(FrameSlot::EndOfFrame, [this] { Frame(); });
}

void AutoPlayer::Detach() {
    if (_engine && _hook) _engine->RemoveFrameHook(_hook);
    _engine = nullptr;
    _hook = 0;
}

int AutoPlayer::Status() const {
    return _phase == Phase::Done ? kDone : _status;
}

const char* AutoPlayer::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::StartUp:
            return "the start-up";
        case Phase::Lobby:
            return "the lobby";
        case Phase::Round:
            return "the round";
        case Phase::EndScreen:
            return "the end screen";
        case Phase::Returning:
            return "the way back to the lobby";
        case Phase::Done:
            return "the end";
        case Phase::Failed:
            return "a failure";
    }
    return "?";
}

void AutoPlayer::Enter(Phase phase) {
    _phase = phase;
    _sincePhase = 0;
}

// The first result stands: a failure after Done or Failed is ignored. The message is written
// before Enter, while _phase still names the place of the failure; with two rounds ended in the
// lobby it reads "(round 3, in the lobby)".
void AutoPlayer::Fail(int status, const std::string& why) {
    if (_phase == Phase::Done || _phase == Phase::Failed) return;
    _out(text::Format("autoplay: {0} (round {1}, in {2})", why, _roundsEnded + 1, PhaseName(_phase)));
    _status = status;
    Enter(Phase::Failed);
    Application::Quit();
}

// Returns true when a touch was sent, which doesn't mean that the button reacted. Handlers may
// call it every frame, since it refuses while the finger is down or the interval runs.
bool AutoPlayer::Tap(SceneObject& object) {
    if (_tapUpIn > 0 || _sinceTap < kTapInterval) return false;
    auto* rect = object.GetComponent<ui::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    _tapAt = Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    // A second finger when the joystick's is down, so the tap is not taken for a joystick move.
    _inject.TouchDown(1, _tapAt);
    _tapUpIn = kTapFrames;
    _sinceTap = 0;
    return true;
}

void AutoPlayer::ReleaseJoystick() {
    if (!_joystickDown) return;
    _inject.TouchUp(0, _joystickCentre);
    _joystickDown = false;
}

void AutoPlayer::Frame() {
    const double dt = Time::unscaledDeltaTime();
    _sincePhase += dt;
    _sinceTap += dt;
    _sinceBack += dt;
    // Runs before the handlers: a tap sent in frame 10 sets the counter to 2, frame 11 brings it
    // to 1 and frame 12 lifts the finger.
    if (_tapUpIn > 0 && --_tapUpIn == 0) _inject.TouchUp(1, _tapAt);
    switch (_phase) {
        case Phase::StartUp:
            StartUp();
            break;
        case Phase::Lobby:
            Lobby();
            break;
        case Phase::Round:
            Round();
            break;
        case Phase::EndScreen:
            EndScreen();
            break;
        case Phase::Returning:
            Returning();
            break;
        case Phase::Done:
        case Phase::Failed:
            return;
    }
    // Enter zeroes _sincePhase, so the limit applies to each phase by itself: with the default a
    // single round may last 150 seconds, however much the player moves in it.
    if (_phase != Phase::Done && _phase != Phase::Failed && _sincePhase > _options.stallSeconds)
        Fail(kStuck, text::Format("stuck: nothing happened for {0} s", _options.stallSeconds));
}

void AutoPlayer::StartUp() {
    if (AppCore::StartUpFailed().Value()) {
        Fail(kStartUpFailed, "the game's start-up failed");
        return;
    }
    if (!AppCore::AppInitialized().Value() || !M::World || !M::World->LevelLoaded.Value()) return;
    // A first start asks for consent.
    if (ui::Button* accept = FindButton("Accept")) {
        Tap(*accept->sceneObject());
        return;
    }
    LobbyScreen* lobby = Shown<LobbyScreen>();
    if (!lobby || !Pressable(lobby->_playBtn.get()) || !M::Data) return;
    // Where the stored progress has put the player.
    _out(text::Format("autoplay: in the lobby: {0} level {1}, level {2}, DNA total {3}, bar {4}",
                      Vornek::Quillmore::Enums::RegionName(M::Data->CurrentRegion()), M::Data->CurrentRegionLevel() + 1,
                      M::Data->Level.Value() + 1, M::Data->CollectedDna.Value(), M::Data->DnaBarDinoLvl.Value()));
    Enter(Phase::Lobby);
}

void AutoPlayer::Lobby() {
    if (Shown<RateUsScreen>()) {
        // Not now: the back key closes the dialog.
        if (_sinceBack >= kBackInterval) {
            _inject.KeyDown(KeyCode::Escape);
            _inject.KeyUp(KeyCode::Escape);
            _sinceBack = 0;
        }
        return;
    }
    // Checked before the lobby screen is looked up, as the birth of the player, not the tap, is
    // what starts the round here. Until then the button is tapped again.
    if (M::Tools && M::Tools->PlayerWasBorn.Value()) {
        _steering.Reset();
        Enter(Phase::Round);
        return;
    }
    LobbyScreen* lobby = Shown<LobbyScreen>();
    if (!lobby || !Pressable(lobby->_playBtn.get()) || !M::Data) return;
    if (Tap(*lobby->_playBtn->sceneObject())) {
        // Region and level are taken at the tap, before the round can change the stored progress;
        // a repeated tap just fills them again.
        _round = {};
        _round.number = _roundsEnded + 1;
        _round.region = Vornek::Quillmore::Enums::RegionName(M::Data->CurrentRegion());
        _round.regionLevel = M::Data->CurrentRegionLevel();
    }
}

void AutoPlayer::Round() {
    if (GameEndScreen* end = M::Game ? M::Game->ShownGameEndScreen() : nullptr;
        end && end->IsAlive() && end->sceneObject()->activeInHierarchy()) {
        // The finger must be lifted here, because the later phases never touch the joystick.
        ReleaseJoystick();
        _round.won = M::Game->RoundVictoryResult.Value();
        _round.dna = M::Game->CollectedDnaOnLvl.Value();
        _round.form = M::Game->PlayerDinoLvlInGame.Value();
        Enter(Phase::EndScreen);
        return;
    }
    CPlayer* player = Player();
    Vector3 direction;
    if (!player || !_steering.Direction(*player, direction)) {
        ReleaseJoystick();
        return;
    }
    const float scale = static_cast<float>(Screen::height()) / 960.0f;
    if (!_joystickDown) {
        // The joystick floats: it starts where the finger goes down.
        _joystickCentre = Vector2(Screen::width() * 0.5f, Screen::height() / 3.0f);
        _inject.TouchDown(0, _joystickCentre);
        _joystickDown = true;
        // The press gets a frame of its own; moves start from the next one.
        return;
    }
    // World x and z become screen x and y. On a screen 1920 high the scale is 2, so a full push is
    // 240 pixels; a zero direction brings the finger back to the centre without lifting it.
    _inject.TouchMove(0, _joystickCentre + Vector2(direction.x, direction.z) * (kPushPixels * scale));
}

void AutoPlayer::EndScreen() {
    GameEndScreen* end = M::Game ? M::Game->ShownGameEndScreen() : nullptr;
    if (!end || !end->IsAlive() || !end->sceneObject()->activeInHierarchy()) {
        Enter(Phase::Returning);
        return;
    }
    if (Pressable(end->_continueButton.get())) Tap(*end->_continueButton->sceneObject());
}

void AutoPlayer::Returning() {
    if (Shown<RateUsScreen>()) {
        // Lobby returns right after handling this dialog, so it can't tap the play button from
        // here.
        Lobby();  // closes it
        return;
    }
    LobbyScreen* lobby = Shown<LobbyScreen>();
    if (!lobby || !Pressable(lobby->_playBtn.get()) || !M::Data) {
        // A frame without a pressable play button starts the wait over: 0.4 s, a gap, then 0.3 s
        // is not enough.
        _readyFor = 0;
        return;
    }
    // The play button has taken taps for a moment: the reward has flown into the bar and the progress
    // is stored.
    _readyFor += Time::unscaledDeltaTime();
    if (_readyFor < kSettleSeconds) return;
    _readyFor = 0;
    _round.level = M::Data->Level.Value();
    _round.regionAfter = Vornek::Quillmore::Enums::RegionName(M::Data->CurrentRegion());
    _round.regionLevelAfter = M::Data->CurrentRegionLevel();
    _round.collectedDna = M::Data->CollectedDna.Value();
    _round.barStep = M::Data->DnaBarDinoLvl.Value();
    _out(_round.Format());
    ++_roundsEnded;
    if (_roundsEnded >= _options.rounds) {
        // Done is set before Quit, so Status reports kDone and a later Fail changes nothing.
        Enter(Phase::Done);
        Application::Quit();
        return;
    }
    Enter(Phase::Lobby);
}

}  // namespace evo::autoplay

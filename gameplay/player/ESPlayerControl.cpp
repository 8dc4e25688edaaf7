/*
 * Turns joystick events into player movement through a few shared fields. Registration sets up the
 * state machine and hangs its subscriptions on the player's LifetimeDisposables: the joystick
 * handlers write _vector, _isRun and CanMove, the frame stream calls Move, and the after-update
 * stream calls PinToGround. Move polls the stick position itself, while RotatePlayer takes the
 * facing from _vector, which the hold event last stored. These fields belong to the system, not to
 * the player, so they describe one player at a time.
 */
#include "gameplay/player/ESPlayerControl.h"

#include <limits>

#include "app_template/app_core/M.h"
#include "app_template/level/Layers.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "architecture/Managers.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "gameplay/player/states/RunPlayerState.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Tuv_Tamplate::Components::CPlayer;
using GroundLayers = Vornek::Corvale::_Scripts::Helpers::Utils::Layers;

namespace Vornek::Tuv_Tamplate::Systems {

ESPlayerControl::ESPlayerControl() = default;
ESPlayerControl::~ESPlayerControl() = default;

namespace {

// The normalised vector, or zero when its length is at most 1e-5.
Vector3 Unit(Vector3 v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

}  // namespace

Task<> ESPlayerControl::OnSystemEnable() {
    _mInput = co_await Managers::ResolveAsync<MInput>();
}

void ESPlayerControl::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    Ref<CPlayer> player(entity.EComponent<CPlayer>());
    if (!player) return;
    player->StateMachine = std::make_shared<Vornek::PlayerStateMachine::StateMachineForPlayer>();
    player->StateMachine->UnBlockStateMachine();
    _idle = std::make_shared<Vornek::PlayerStateMachine::IdlePlayerState>(player);
    _run = std::make_shared<Vornek::PlayerStateMachine::RunPlayerState>(player);
    player->StateMachine->Initialize(_idle);
    _isRun = false;
    _speedReported = false;

    player->IsAlive.SetValue(true);
    if (_mInput) {
        _mInput->IsEnabled.SetValue(true);
        _mInput->ResetStick();
    }
    // Gives PinToGround a place to return to before it has found any ground.
    _oldPos = player->transform().position();

    rx::CompositeDisposable& owned = player->LifetimeDisposables;
    SceneObject& mover =
        player->CharacterController() ? *player->CharacterController()->sceneObject() : *player->sceneObject();
    rx::EveryUpdate(mover)
        .Where([player](int64_t) { return player && player->CanMove.Value(); })
        .Subscribe([this, player](int64_t) { Move(*player); })
        .AddTo(owned);
    // Runs for both values of CanMove: starting and stopping alike drop the stored direction, so a
    // new touch does not begin with the last one's.
    player->CanMove
        .Subscribe([this, player](bool) {
            _vector = Vector3::zero();
            _stickInput = Vector3::zero();
            if (player->CharacterController()) player->CharacterController()->Move(Vector3::zero());
        })
        .AddTo(owned);
    if (!_mInput) return;
    _mInput->OnJoystickStart
        .Subscribe([this, player](Vector3) {
            if (!player->IsAlive.Value()) return;
            _isRun = false;
            player->CanMove.SetValue(true);
            _vector = Vector3::zero();
            _stickInput = Vector3::zero();
        })
        .AddTo(owned);
    _mInput->OnJoystickHold.Where([player](Vector3) { return player->CanMove.Value(); })
        .Subscribe([this](Vector3 value) {
            if (M::Tools) M::Tools->isJoystickHold = true;
            _vector = value;
        })
        .AddTo(owned);
    _mInput->OnJoystickEnd
        .Subscribe([this, player](Vector3) {
            InputEnd();
            player->CanMove.SetValue(false);
            _vector = Vector3::zero();
            // ChangeState throws on an empty state, hence the test of _idle. On a blocked machine,
            // as after death, this exits the current state without entering idle.
            if (player->StateMachine && _idle) player->StateMachine->ChangeState(_idle);
            _isRun = false;
            if (M::Tools) M::Tools->isJoystickHold = false;
        })
        .AddTo(owned);
    rx::EveryAfterUpdate().Subscribe([this, player](int64_t) { PinToGround(*player); }).AddTo(owned);
}

void ESPlayerControl::OnEntityUnregistered(Tessaly::Core::Entity& entity) {
    if (CPlayer* player = entity.EComponent<CPlayer>()) player->CanMove.SetValue(false);
    _stickInput = Vector3::zero();
    if (M::Game) M::Game->ActiveGameplay.SetValue(false);
}

void ESPlayerControl::Move(CPlayer& player) {
    if (!M::Game || !M::Game->ActiveGameplay.Value() || M::Game->IsTimeIsOver.Value()) return;
    if (player.StateMachine && player.StateMachine->CurrentPlayerState)
        player.StateMachine->CurrentPlayerState->Update();
    // CanMove is tested again because the state's Update has run since the stream's filter looked
    // at it; IsAlive was not part of that filter.
    if (!player.CanMove.Value() || !player.IsAlive.Value() || !_mInput) return;

    const Vector3 j = _mInput->JoystickValue();
    _stickInput = Vector3(j.x, 0, j.y);
    const float length = _stickInput.magnitude();
    // Inside the dead zone the player stops but stays in the run state, as _isRun is left alone:
    // (0.05, 0.05) has a length of about 0.07 and counts as no input.
    if (length < 0.1f) {
        _stickInput = Vector3::zero();
        return;
    }
    _stickInput = _stickInput / length * std::min(length, 1.0f);
    if (!_isRun) {
        if (player.StateMachine && _run) player.StateMachine->ChangeState(_run);
        _isRun = true;
    }
    // The negated comparison also catches a NaN speed, which a test for Speed <= 0 would let
    // through.
    if (!(player.Speed > 0)) {
        if (!_speedReported)
            VxLog::LogError(text::Format("[ESPlayerControl] The player's speed is {0}; it does not move", player.Speed),
                            DebugColor::Gray);
        _speedReported = true;
        return;
    }
    // Turning comes before the ground test, so at an edge the player still turns to the joystick's
    // direction though it does not step forward.
    const Vector3 probe = RotatePlayer(player, _stickInput);
    RaycastHit hit;
    if (!Physics::Raycast(probe, Vector3::down(), hit, 10, GroundLayers::Ground().value())) return;
    CharacterController* mover = player.CharacterController() ? player.CharacterController().get() : nullptr;
    if (!mover) return;
    const float dt = Time::deltaTime();
    const float v = mover->isGrounded() ? 0.0f : player.Gravity() * dt;
    _stickInput.y = v;
    // Normalising the stick and the gravity rate together fixes the step at Speed * dt, so falling
    // takes its share from the horizontal motion. With a stick of (0.6, 0.8) and v = -0.2 the
    // length is about 1.02 and d is about (0.59, -0.2, 0.78); at Speed 5 and dt 0.02 the step is
    // 0.1 long.
    const Vector3 d = Unit(Vector3(_stickInput.x, v, _stickInput.z));
    mover->Move(d * player.Speed * dt);
}

Vector3 ESPlayerControl::RotatePlayer(CPlayer& player, Vector3 stickInput) {
    const Transform* camera = M::Camera ? M::Camera->CamT() : nullptr;
    const float cameraYaw = camera ? camera->eulerAngles().y : 0.0f;
    // atan2(x, y) measures from the forward axis, in degrees after the factor: stick right (1, 0)
    // gives 90, and with the camera at yaw 30 the target is 120.
    const float target = std::atan2(_vector.x, _vector.y) * 57.29578f + cameraYaw;
    Transform& body = player.transform();
    const float current = body.eulerAngles().y;
    // Takes the shorter way round. From 350 to 10 the difference of -340 wraps to 20; from 10 to
    // 350 it is 340, which becomes -20.
    float delta = Mathf::Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    const float dt = Time::deltaTime();
    // Aims at current + delta rather than target, so the damping does not go the long way across
    // the 360 seam. _smooth carries the turning speed from one frame to the next.
    const float yaw =
        Mathf::SmoothDamp(current, current + delta, _smooth, 0.05f, std::numeric_limits<float>::infinity(), dt);
    body.SetRotation(Quaternion::Euler(0, yaw, 0));
    return player.RayPoint() + Unit(Vector3(stickInput.x, stickInput.y, stickInput.z)) * player.Speed * dt;
}

void ESPlayerControl::PinToGround(CPlayer& player) {
    if (!player.IsAlive.Value()) return;
    Transform& body = player.transform();
    Vector3 position = body.position();
    if (position.y != 0.01f) {
        position.y = 0.01f;
        body.SetPosition(position);
    }
    const Vector3 origin =
        player.CharacterController() ? player.CharacterController()->transform().position() : position;
    RaycastHit hit;
    // No layer mask here: a collider of another layer within 5 units also counts as support, but a
    // hit on the Ground layer alone updates _oldPos.
    if (Physics::Raycast(origin, Vector3::down(), hit, 5)) {
        if (hit.collider && hit.collider->sceneObject()->layer() == LayerMask::NameToLayer("Ground"))
            _oldPos = hit.point;
        return;
    }
    body.SetPosition(_oldPos);
}

}  // namespace Vornek::Tuv_Tamplate::Systems

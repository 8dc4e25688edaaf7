// The player's control: movement at the form's speed whatever the joystick's push (straight or
// diagonal), the facing relative to the camera, the dead zone, the run and idle states, the ground
// probe at the edge, the ground pin, and no movement outside active gameplay.
#include <gtest/gtest.h>

#include <cmath>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "gameplay/player/states/RunPlayerState.h"
#include "platform/camera/CameraBrain.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MathPrinters.h"

using namespace platform;
using namespace gametesting;
using Vornek::PlayerStateMachine::IdlePlayerState;
using Vornek::PlayerStateMachine::RunPlayerState;

namespace {

// Where a touch begins, in screen pixels. Pushes are added to it, so they are offsets from the
// finger's first position.
constexpr Vector2 kCentre{270, 480};

struct PlayerControlTest : GameTest {
    PlayerControlTest() { withSystems = true; }
    void SetUp() override {
        Start();
        StartRound();
        // Drops what starting the round has logged, so that a test which reads the log later sees
        // just its own lines.
        TakeLog();
    }
    // Holds the joystick pushed by `push` (pixels from where the touch began) for `seconds`.
    void Hold(Vector2 push, double seconds) {
        // The press gets a frame of its own before the finger moves. The finger is still down on
        // return, so a test can look at the player mid-run, but it must call Release before the
        // next Hold.
        TouchDown(kCentre);
        host.Step();
        TouchMove(kCentre + push);
        host.Advance(seconds);
    }
    // The first step handles the lifted finger and the second lets the change of state settle, so
    // callers can check the idle state right away.
    void Release() {
        TouchUp(kCentre);
        host.Step();
        host.Step();
    }
    template <class S>
    bool In() const {
        return dynamic_cast<S*>(Player()->StateMachine->CurrentPlayerState.get()) != nullptr;
    }
    // Drops the height so that the pin to the ground does not count as movement.
    Vector3 Flat(Vector3 v) const { return Vector3(v.x, 0, v.z); }
};

TEST_F(PlayerControlTest, MovesAtTheFormsSpeedStraightOrDiagonalAndNotInTheDeadZone) {
    // The joystick's radius is 75 screen pixels here (150 reference pixels, half the reference width).
    struct Case {
        const char* name;
        Vector2 push;
        Vector3 direction;  // world, zero: no movement
    };
    // About 0.707, which makes (d, 0, d) a vector of length 1, as the dot product below needs.
    const float d = std::sqrt(0.5f);
    for (const Case& c : {
             // Against the radius of 75 the pushes are 1, 1, about 1.41, 0.5 and about 0.09 long.
             // The first four must all give the same speed, and the last must give none.
             Case{"up", {0, 75}, {0, 0, 1}},
             Case{"right", {75, 0}, {1, 0, 0}},
             Case{"diagonal, length sqrt 2", {75, 75}, {d, 0, d}},
             Case{"half way down", {0, -37.5f}, {0, 0, -1}},
             Case{"inside the dead zone", {0, 7}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        // Starting again from the middle keeps the ground's edge from cutting the run short.
        Player()->transform().SetPosition(Vector3(0, 0.01f, 0));
        host.Step();
        const Vector3 from = Player()->transform().position();
        const float speed = Player()->Speed;
        Hold(c.push, 1.0);
        const Vector3 moved = Flat(Player()->transform().position() - from);
        Release();
        // A player at rest has no direction to compare, so this case ends after the check on
        // distance.
        if (c.direction == Vector3::zero()) {
            EXPECT_LT(moved.magnitude(), 1e-3f);
            continue;
        }
        // About one second of movement (the first frame of the touch only starts it).
        EXPECT_NEAR(moved.magnitude(), speed * 1.0f, speed * 0.06f);
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 0.999 allows a deviation of about 2.5 degrees.
        EXPECT_NEAR(Vector3::Dot(moved.normalized(), c.direction), 1.0f, 1e-3f);
    }
}

TEST_F(PlayerControlTest, FacesTheJoysticksDirectionRelativeToTheCameraAndMovesInWorldAxes) {
    struct Case {
        float cameraYaw;
        Vector2 push;
        // The camera's yaw plus the push's angle, clockwise from up. With yaw 180 and a push to
        // the left that is 180 - 90 = 90, although the player moves along -x: the camera turns the
        // facing but not the movement.
        float facing;
        Vector3 direction;
    };
    for (const Case& c : {Case{0, {0, 150}, 0, {0, 0, 1}}, Case{0, {150, 0}, 90, {1, 0, 0}},
                          Case{90, {0, 150}, 90, {0, 0, 1}}, Case{180, {-150, 0}, 90, {-1, 0, 0}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.cameraYaw) + " " + ::testing::PrintToString(c.push));
        // The brain is switched off first so that it does not drive the camera away from the yaw
        // set here. The pitch of 30 must have no influence on the facing.
        mainCamera->GetComponent<CameraBrain>()->SetEnabled(false);
        camera->CamT()->SetRotation(Quaternion::Euler(30, c.cameraYaw, 0));
        Player()->transform().SetPosition(Vector3(0, 0.01f, 0));
        host.Step();
        const Vector3 from = Player()->transform().position();
        Hold(c.push, 0.6);
        const Vector3 moved = Flat(Player()->transform().position() - from);
        // DeltaAngle takes the short way round the circle, so 359.8 against 0 counts as 0.2
        // degrees and not as nearly a full turn.
        EXPECT_NEAR(Mathf::DeltaAngle(Player()->transform().eulerAngles().y, c.facing), 0.0f, 0.5f);
        EXPECT_NEAR(Vector3::Dot(moved.normalized(), c.direction), 1.0f, 1e-3f);
        Release();
    }
}

TEST_F(PlayerControlTest, ATouchRunsOnceAndItsEndStandsThePlayer) {
    EXPECT_TRUE(In<IdlePlayerState>());
    TouchDown(kCentre);
    host.Step();
    // 5 of 75 pixels is about 0.07 of the radius and stays in the dead zone, while the 60 used
    // next is 0.8. The finger is not lifted in between, so one touch can go from idle to run.
    TouchMove(kCentre + Vector2(0, 5));
    host.Advance(0.2);
    EXPECT_TRUE(In<IdlePlayerState>()) << "the dead zone keeps the state";
    TouchMove(kCentre + Vector2(0, 60));
    host.Step();
    host.Step();
    ASSERT_TRUE(In<RunPlayerState>());
    // The state object itself is remembered. Finding the same one after 0.3 s of holding shows
    // that the run state was not replaced frame after frame.
    auto* run = Player()->StateMachine->CurrentPlayerState.get();
    host.Advance(0.3);
    EXPECT_EQ(Player()->StateMachine->CurrentPlayerState.get(), run) << "entered once per touch";
    EXPECT_TRUE(tools->isJoystickHold);
    Release();
    EXPECT_TRUE(In<IdlePlayerState>());
    EXPECT_FALSE(Player()->CanMove.Value());
    EXPECT_FALSE(tools->isJoystickHold);
}

TEST_F(PlayerControlTest, TheGroundsEdgeIsAWallAndThePinKeepsThePlayerOnTheGround) {
    // The ground box spans x and z in -20 .. 20; running right stops where the probe (one step ahead
    // of the ray point, 0.5 in front of the player) no longer finds ground.
    Player()->transform().SetPosition(Vector3(17, 0.01f, 0));
    host.Step();
    // The edge is 2.5 units away, so the form's speed must be above 1.25 units per second to reach
    // it within the 2 s.
    Hold({150, 0}, 2.0);
    const float x = Player()->transform().position().x;
    // The distance covered in one frame at 60 frames per second. The probe looks one step ahead,
    // so the player may stop a little short of 20 - 0.5 = 19.5; two steps of slack are allowed.
    const float step = Player()->Speed / 60.0f;
    EXPECT_GT(x, 19.5f - 2 * step);
    EXPECT_LE(x, 19.5f);
    // The finger is lifted before the placements below, so that a running player does not blur the
    // positions.
    Release();

    struct Case {
        const char* name;
        Vector3 placed;
        Vector3 expected;
    };
    // The order matters: x = 40 is beyond the ground, so the player goes back to the last good
    // position, which is the one left by the "sunk" case. The other two keep x and z and get the
    // height 0.01.
    for (const Case& c : {Case{"raised", {3, 0.7f, 2}, {3, 0.01f, 2}}, Case{"sunk", {-2, -0.3f, 1}, {-2, 0.01f, 1}},
                          Case{"off the ground", {40, 0.01f, 0}, {-2, 0.01f, 1}}}) {
        SCOPED_TRACE(c.name);
        Player()->transform().SetPosition(c.placed);
        host.Step();
        host.Step();
        EXPECT_NEAR(Vector3::Distance(Player()->transform().position(), c.expected), 0.0f, 1e-3f)
            << ::testing::PrintToString(Player()->transform().position());
    }
}

TEST_F(PlayerControlTest, ASpeedOfZeroMovesNothingAndSaysSoOnce) {
    Player()->Speed = 0;
    const Vector3 from = Player()->transform().position();
    Hold({150, 0}, 0.5);
    EXPECT_NEAR(Vector3::Distance(Player()->transform().position(), from), 0.0f, 1e-3f);
    Release();
    // A second touch in another direction meets the same zero speed, yet the log must hold the
    // message once.
    Hold({0, 150}, 0.2);
    Release();
    EXPECT_EQ(TakeLogWith("[ESPlayerControl]"),
              Lines{"Error: " + Gray("[ESPlayerControl] The player's speed is 0; it does not move")});
}

TEST_F(PlayerControlTest, NothingMovesOutsideActiveGameplayOrAfterTimeIsOver) {
    // The order matters here too: time over is not reset, so if it came first it would also apply
    // to the other case.
    for (const char* when : {"not active", "time over"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "not active") {
            game->ActiveGameplay.SetValue(false);
        } else {
            // Gameplay is made active again so that time being over is the one thing left that can
            // stop the player.
            game->ActiveGameplay.SetValue(true);
            game->IsTimeIsOver.SetValue(true);
        }
        const Vector3 from = Player()->transform().position();
        const float yaw = Player()->transform().eulerAngles().y;
        Hold({150, 0}, 0.5);
        EXPECT_NEAR(Vector3::Distance(Player()->transform().position(), from), 0.0f, 1e-3f);
        // The push to the right would turn the player to 90 degrees, so an unchanged yaw shows
        // that the facing is held as well as the position.
        EXPECT_NEAR(Player()->transform().eulerAngles().y, yaw, 1e-3f);
        Release();
    }
}

}  // namespace

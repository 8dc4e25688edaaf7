// The wrapping scroller: drags, coasting, the magnet along the shorter arc, flicks, taps, and the
// screens and settings that would divide by zero. Pointer events are handed to it directly, as the
// UI event system does; the last test goes through injected touches.
#include "ui_kit/widgets/CustomHorizontalScroller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "tests/support/InputInjector.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Exact in binary, and two frames make 0.25 s, the tap time set below, so the tap test can land
// right on the limit.
constexpr double kDt = 0.125;

class ScrollerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the types are registered before
    // the host, the canvas and the scroller are made.
    bool registered_ = (RegisterUiKitTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    CustomHorizontalScroller* scroller = nullptr;
    std::vector<float> flicks;
    std::vector<Vector3> clicks;

    ScrollerTest() {
        // 1920 / (160 dpi * 480 px): 40 px of drag is a scaled step of 1.
        Screen::SetSize(480, 800);
        Screen::SetDpi(160);
        Ref<SceneObject> o = MakeRect(*canvas, "Scroller", {0, 0, 480, 800});
        o->AddComponent<ui::Image>();
        scroller = o->AddComponent<CustomHorizontalScroller>();
        scroller->_sensitivity = 1;
        scroller->_inertia = 1;
        // High enough that a 40 px drag, with velocity 1, counts as slow, while an 800 px drag,
        // with velocity 20, counts as fast. Tests that need a fast release at low speed lower it.
        scroller->_highVelocityThreshold = 10;
        scroller->_dragForce = 1;
        // Compared with the squared distance in pixels, so 100 allows a move of 10 px.
        scroller->_clickThreshold = 100;
        scroller->_clickTime = 0.25f;
        scroller->ScrollToNext += Delegate<void(float)>("Tests", "Flick", [this](float d) { flicks.push_back(d); });
        scroller->Click += Delegate<void(Vector3)>("Tests", "Click", [this](Vector3 p) { clicks.push_back(p); });
        host.Step(kDt);
    }

    static ui::PointerEventData At(Vector2 position, Vector2 delta = {}) {
        ui::PointerEventData e;
        e.position = position;
        e.delta = delta;
        return e;
    }
    // Press, one drag step, then the frame that applies it.
    void PressAndDrag(Vector2 delta) {
        auto down = At({100, 100});
        scroller->OnPointerDown(down);
        auto drag = At({100, 100}, delta);
        scroller->OnDrag(drag);
        host.Step(kDt);
    }
    // The pointer goes up before the drag ends. The default position is where PressAndDrag
    // pressed, so the distance moved is 0 unless a test passes another point.
    void Release(Vector2 position = {100, 100}) {
        auto e = At(position);
        scroller->OnPointerUp(e);
        scroller->OnEndDrag(e);
    }
};

TEST_F(ScrollerTest, DragsMoveTheValueByTheirScaledLengthAndWrap) {
    struct Case {
        const char* name;
        float start;
        Vector2 delta;
        float expectedValue, expectedVelocity;
    };
    // Dragging right lowers the value. 40 px give a velocity of -1, and one frame moves the value
    // by -1 * 0.125, from 0.5 to 0.375. For {30, 40} just 30 px count, a step of 0.75; for {40,
    // 30} the full length of 50 px does, a step of 1.25. From 0.05 the value would reach -0.075,
    // which wraps to 0.925.
    const std::vector<Case> cases = {
        {"right", 0.5f, {40, 0}, 0.375f, -1},
        {"left, the same length", 0.5f, {-40, 0}, 0.625f, 1},
        {"mostly down: only dx counts", 0.5f, {30, 40}, 0.40625f, -0.75f},
        {"mostly across: the whole length", 0.5f, {40, 30}, 0.34375f, -1.25f},
        {"across 0 to just below 1", 0.05f, {40, 0}, 0.925f, -1},
        {"across 1 to just above 0", 0.95f, {-40, 0}, 0.075f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroller->NormalizedValue = c.start;
        PressAndDrag(c.delta);
        EXPECT_NEAR(scroller->NormalizedValue, c.expectedValue, 1e-6);
        EXPECT_FLOAT_EQ(scroller->Velocity(), c.expectedVelocity);
        EXPECT_FALSE(scroller->HighVelocity()) << "not while the pointer is down";
        host.Step(kDt);
        EXPECT_FLOAT_EQ(scroller->Velocity(), 0) << "each drag event counts once";
        Release();
    }
}

TEST_F(ScrollerTest, AReleasedScrollerCoastsWithExponentialDecay) {
    // Makes the release count as fast, so no flick engages the magnet, whose pull would disturb
    // the pure decay measured here.
    scroller->_highVelocityThreshold = 0.5f;
    scroller->_dragForce = 2;
    scroller->NormalizedValue = 0.5f;
    PressAndDrag({-40, 0});  // velocity 1
    Release();
    EXPECT_FLOAT_EQ(scroller->Velocity(), 2) << "the drag force applies at release";
    EXPECT_TRUE(scroller->HighVelocity());
    EXPECT_TRUE(flicks.empty()) << "too fast for a flick";
    float value = scroller->NormalizedValue;
    // A frame first decays the velocity by dt / inertia, 2 * (1 - 0.125) = 1.75, and then moves
    // the value by the decayed velocity.
    host.Step(kDt);
    EXPECT_FLOAT_EQ(scroller->Velocity(), 1.75f);
    EXPECT_FLOAT_EQ(scroller->NormalizedValue, value + 0.125f * 1.75f);
}

TEST_F(ScrollerTest, TheMagnetPullsAlongTheShorterArc) {
    struct Case {
        float magnet, value, power, offset;
    };
    // The offset is the signed way from the value to the magnet, wrapped to the shorter side and
    // limited to the magnet's power: 0.95 - 0.05 = 0.9 becomes -0.1, and a power of 0.04 cuts that
    // to -0.04. At exactly half a turn the direction is opposite to the plain difference, so 0.5
    // from 0 gives -0.5.
    const std::vector<Case> cases = {
        {0.95f, 0.05f, 1, -0.1f},  // backwards across 0, not forwards by 0.9
        {0.05f, 0.95f, 1, 0.1f},  {0.95f, 0.05f, 0.04f, -0.04f}, {0.5f, 0, 1, -0.5f}, {0.25f, 0.75f, 1, 0.5f},
        {0.3f, 0.3f, 1, 0},       {1.5f, 0.75f, 1, 0.25f},  // clamped to 1
    };
    EXPECT_EQ(scroller->CalculateMagneticOffset(), 0) << "magnet off";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.magnet << " from " << c.value);
        scroller->SetMagnetPosition(c.magnet);
        scroller->NormalizedValue = c.value;
        scroller->_magnetPower = c.power;
        EXPECT_NEAR(scroller->CalculateMagneticOffset(), c.offset, 1e-6);
    }

    scroller->_magnetPower = 1;
    scroller->SetMagnetPosition(0.95f);
    scroller->NormalizedValue = 0.05f;
    // The velocity starts at 0, takes the pull of -0.1 and moves the value by -0.1 * 0.125, from
    // 0.05 to 0.0375.
    host.Step(kDt);
    EXPECT_NEAR(scroller->Velocity(), -0.1f, 1e-6) << "the pull is added once, unscaled";
    EXPECT_NEAR(scroller->NormalizedValue, 0.0375f, 1e-6);
    host.Step(kDt);
    // Eight times faster decay (inertia 1 * 0.125 = one frame) leaves only the new pull.
    EXPECT_NEAR(scroller->Velocity(), -0.0875f, 1e-6);
    // Each frame closes an eighth of the gap, which shrinks from 0.1 to 0.0875 and so on, so after
    // 200 frames it is far below the tolerance.
    host.StepFrames(200, kDt);
    EXPECT_NEAR(scroller->NormalizedValue, 0.95f, 1e-4) << "it settles on the magnet";

    auto down = At({0, 0});
    scroller->OnPointerDown(down);
    EXPECT_FALSE(scroller->_useMagnet) << "a press lets go of the magnet";
}

TEST_F(ScrollerTest, AFlickIsAQuickSlowRelease) {
    struct Case {
        const char* name;
        int framesHeld;  // before the last drag step
        Vector2 delta;
        std::optional<float> flick;
    };
    // The reported number is a direction, not a speed, and a release without movement counts as 1.
    // Four frames held plus the drag's own make 0.625 s, too long for a flick.
    const std::vector<Case> cases = {
        {"quick, to the right", 0, {40, 0}, -1.0f},   {"quick, to the left", 0, {-40, 0}, 1.0f},
        {"quick, no movement", 0, {0, 0}, 1.0f},      {"quick but fast", 0, {800, 0}, std::nullopt},
        {"slow and fast", 4, {800, 0}, std::nullopt}, {"held too long", 4, {40, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flicks.clear();
        auto down = At({100, 100});
        scroller->OnPointerDown(down);
        host.StepFrames(c.framesHeld, kDt);
        auto drag = At({100, 100}, c.delta);
        scroller->OnDrag(drag);
        host.Step(kDt);
        // Letting go 300 px from the press keeps the release from being a tap as well.
        Release({400, 100});
        // Comparing whole lists also shows that the two events of a release raise no more than one
        // flick.
        EXPECT_EQ(flicks, c.flick ? std::vector<float>{*c.flick} : std::vector<float>{});
        EXPECT_EQ(scroller->_useMagnet, c.flick.has_value()) << "a flick engages the magnet";
    }
}

TEST_F(ScrollerTest, ATapIsAShortPressThatStaysNearItsStart) {
    struct Case {
        const char* name;
        int framesHeld;
        Vector2 moved;
        bool clicks;
    };
    // Both limits are inclusive: 6 * 6 + 8 * 8 = 100 and two frames of 0.125 s still make a tap,
    // while 8 * 8 + 8 * 8 = 128 does not. The click carries the position of the release, not of
    // the press.
    const std::vector<Case> cases = {
        {"short and still", 1, {0, 0}, true},
        {"at both limits", 2, {6, 8}, true},  // 0.25 s, 100 px squared
        {"moved too far", 1, {8, 8}, false},
        {"held too long, however still", 3, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        auto down = At({200, 300});
        scroller->OnPointerDown(down);
        host.StepFrames(c.framesHeld, kDt);
        auto up = At(Vector2(200, 300) + c.moved);
        scroller->OnPointerUp(up);
        EXPECT_EQ(clicks, c.clicks ? std::vector<Vector3>{Vector3(200 + c.moved.x, 300 + c.moved.y, 0)}
                                   : std::vector<Vector3>{});
    }
}

TEST_F(ScrollerTest, AnUnknownDpiAndANonPositiveInertiaAreReportedOnceAndStayFinite) {
    Screen::SetDpi(0);
    scroller->NormalizedValue = 0.5f;
    PressAndDrag({40, 0});
    EXPECT_FLOAT_EQ(scroller->NormalizedValue, 0.375f) << "as at 160 dpi";
    PressAndDrag({40, 0});
    EXPECT_FLOAT_EQ(scroller->NormalizedValue, 0.25f);

    scroller->_inertia = 0;
    // The velocity of -1 must count as fast here; a flick would engage the magnet and move the
    // value after the release.
    scroller->_highVelocityThreshold = 0.5f;
    Release();
    EXPECT_FLOAT_EQ(scroller->Velocity(), -1);
    host.StepFrames(2, kDt);
    EXPECT_EQ(scroller->Velocity(), 0) << "no decay time: it stops at once";
    EXPECT_FLOAT_EQ(scroller->NormalizedValue, 0.25f);

    // The pull is 0.5 - 0.25 = 0.25. With no inertia nothing of an earlier velocity is carried
    // into the frame.
    scroller->SetMagnetPosition(0.5f);
    host.Step(kDt);
    EXPECT_FLOAT_EQ(scroller->Velocity(), 0.25f) << "only the pull is left";
    EXPECT_EQ(host.log().Texts(LogType::Error),
              (std::vector<std::string>{
                  "<color=#adadad>CustomHorizontalScroller on 'Scroller': the screen reports no dpi; drags assume "
                  "160 dpi</color>",
                  "<color=#adadad>CustomHorizontalScroller on 'Scroller': _inertia must be positive; the scroller "
                  "stops without coasting</color>"}));
}

TEST_F(ScrollerTest, TouchesReachItThroughTheEventSystem) {
    InputInjector inject;
    scroller->NormalizedValue = 0.5f;
    inject.TouchDown(1, {120, 200});
    host.Step(kDt);
    inject.TouchUp(1, {120, 200});
    host.Step(kDt);
    EXPECT_EQ(clicks, std::vector<Vector3>{Vector3(120, 200, 0)});

    inject.TouchDown(1, {120, 200});
    host.Step(kDt);
    inject.TouchMove(1, {240, 200});
    host.Step(kDt);
    // The velocity of -3 is below the threshold of 10, so this release is a flick, and it is
    // reported as -1. The earlier tap raised none.
    EXPECT_FLOAT_EQ(scroller->NormalizedValue, 0.5f - 0.125f * 3) << "120 px is a scaled step of 3";
    inject.TouchUp(1, {240, 200});
    host.Step(kDt);
    EXPECT_EQ(clicks.size(), 1u) << "a drag is no tap";
    EXPECT_EQ(flicks, std::vector<float>{-1}) << "released quickly and slower than the threshold";
}

}  // namespace

/*
 * Pins down what one engine frame does: the order of its slots, how many physics steps it takes,
 * how the clocks advance and what happens when a hook throws. Tests drive a TestHost with explicit
 * frame lengths, so results follow from the numbers passed in and not from the wall clock. Order
 * is observed by letting hooks and Recorder behaviours append names to a shared journal. That
 * journal is declared before the host or made static, because behaviours hold a pointer to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(Frame, StepsRunInTheDesignedOrder) {
    Journal journal;
    TestHost host;
    auto o = SceneObject::Create("o");
    o->AddComponent<Recorder>(&journal, "b")->recordPhysics = true;
    // A zero-length frame gets the start callbacks out of the way, so the journal cleared next
    // holds just one ordinary frame.
    host.Step(0.0);  // start
    journal.clear();
    // Each hook writes the integer value of its slot, so the expected list also ties the enum
    // values to the running order. The slot is captured by value because the loop variable
    // changes.
    for (auto slot : {FrameSlot::Input, FrameSlot::PhysicsStreams, FrameSlot::PhysicsWorld, FrameSlot::PhysicsTriggers,
                      FrameSlot::AfterPhysics, FrameSlot::UpdateStreams, FrameSlot::UiEvents, FrameSlot::Resumptions,
                      FrameSlot::Navigation, FrameSlot::Animators, FrameSlot::Tweens, FrameSlot::AfterUpdateStreams,
                      FrameSlot::CameraBrain, FrameSlot::Render, FrameSlot::EndOfFrame})
        host.engine().AddFrameHook(slot, [&journal, slot] { journal.push_back("hook" + std::to_string(int(slot))); });
    // 0.02 s is exactly one physics step, so the physics slots appear once each.
    host.Step(0.02);
    EXPECT_EQ(journal, (Journal{"hook0", "b.OnPhysicsStep", "hook1", "hook2", "hook3", "hook4", "b.OnUpdate", "hook5",
                                "hook6", "hook7", "hook8", "hook9", "hook10", "b.OnAfterUpdate", "hook11", "hook12",
                                "hook13", "hook14"}));
}

TEST(Frame, FixedStepsFollowScaledTime) {
    struct Case {
        double delta;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Steps are scaled time divided by 0.02. Two frames of 0.05 s give 0.1 s and 5 steps, which
    // works only if the 0.01 s left after the first frame is carried over. At scale 0.5, ten
    // frames of 0.02 s give 0.1 s and again 5. Scale 0 gives none, and a single 1 s frame stops at
    // the per-frame maximum.
    for (const Case& k : std::vector<Case>{{0.02, 1, 10, 10},
                                           {1.0 / 60, 1, 60, 50},
                                           {0.05, 1, 2, 5},
                                           {0.1, 0, 10, 0},
                                           {0.02, 0.5f, 10, 5},
                                           {1.0, 1, 1, Time::maximumPhysicsStepsPerFrame}}) {
        SCOPED_TRACE(k.delta);
        TestHost host;
        int steps = 0;
        host.engine().AddFrameHook(FrameSlot::PhysicsWorld, [&] {
            ++steps;
            // Inside a physics step deltaTime is the fixed step, whatever the frame length or time
            // scale.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
            EXPECT_TRUE(Time::inPhysicsStep());
        });
        Time::SetTimeScale(k.timeScale);
        host.StepFrames(k.frames, k.delta);
        EXPECT_EQ(steps, k.expectedSteps);
    }
}

TEST(Frame, TimeFieldsAdvance) {
    TestHost host;
    Time::SetTimeScale(0.5f);
    // Four frames of 0.1 s add up to 0.4 s unscaled and 0.2 s at half speed. All frames are
    // equally long, so the smoothed delta equals the plain one.
    host.StepFrames(4, 0.1);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.4, 1e-6);
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
}

TEST(Frame, HookErrorsAreLoggedAndTheFrameGoesOn) {
    TestHost host;
    bool later = false;
    host.engine().AddFrameHook(FrameSlot::Tweens, [] { throw std::runtime_error("hook failed"); });
    // Render comes after Tweens in the frame, so this hook runs only if the exception above did
    // not end the frame.
    int id = host.engine().AddFrameHook(FrameSlot::Render, [&] { later = true; });
    host.Step();
    EXPECT_TRUE(later);
    EXPECT_EQ(host.log().Texts(LogType::Exception), std::vector<std::string>{"hook failed"});
    later = false;
    host.engine().RemoveFrameHook(id);
    host.Step();
    EXPECT_FALSE(later);
}

TEST(Frame, DelayedDestroyCountsScaledTime) {
    TestHost host;
    auto o = SceneObject::Create("o");
    Object::Destroy(o.get(), 0.5f);
    // At 0.45 s the 0.5 s delay is still running; the next 0.05 s completes it.
    host.Advance(0.45, 0.05);
    EXPECT_TRUE(o);
    host.Step(0.05);
    EXPECT_TRUE(o == none);
}

TEST(Frame, ModuleHooksRunAroundTheFirstScene) {
    // Module hooks are added through a static Engine call and outlive any one host, so they write
    // to a static vector. The flag stops a repeated run in the same process from adding them
    // twice.
    static std::vector<std::string> order;
    order.clear();
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) { order.push_back("before"); });
        Engine::AddModuleHook(ModuleHook::AfterFirstSceneLoaded, [](Engine&) { order.push_back("after"); });
    }
    SceneManager::RegisterScene("FrameFirst", [] {
        auto o = SceneObject::Create("first");
        o->AddComponent<Recorder>(&order, "first");
    });
    TestHost host({}, false);
    ASSERT_TRUE(host.engine().LoadFirstScene("FrameFirst"));
    host.Step();
    // Drops whatever the frame recorded after OnStart. Had fewer than five entries arrived, the
    // padding would be empty strings and the comparison would fail.
    order.resize(5);
    EXPECT_EQ(order,
              (std::vector<std::string>{"before", "first.OnCreate", "first.OnEnable", "after", "first.OnStart"}));
}

}  // namespace

#pragma once
// Shared helpers of the task and routine tests: a fixture with a registered engine, and a probe
// that writes "<frame> <step>: <what>" so that tests can state where a flow ran.
//
// Steps are tracked by frame hooks added after the module's own: "update" (behaviour updates,
// until the per-frame streams), "resumptions" (the Resumptions step), "late update" (after
// it), "physics" (inside a physics step, until the after-physics waits), "after physics", "end
// of frame", and "outside" between frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/async/AsyncTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

using Journal = std::vector<std::string>;

struct AsyncRegistered {
    AsyncRegistered() {
        RegisterCoreTypes();
        RegisterAsyncTypes();
    }
};

struct Probe {
    Journal journal;
    std::string step = "outside";

    void Mark(const std::string& what) { journal.push_back(Where() + ": " + what); }
    std::string Where() const { return std::to_string(Time::frameCount()) + " " + step; }
    Journal Take() { return std::exchange(journal, {}); }
};

// Runs queued actions from its callbacks, to start flows at a chosen step.
struct Driver : Behaviour {
    Probe* probe = nullptr;
    std::vector<std::function<void()>> onUpdate, onPhysics;
    void OnPhysicsStep() override {
        probe->step = "physics";
        Run(onPhysics);
    }
    void OnUpdate() override {
        probe->step = "update";
        Run(onUpdate);
    }
    static void Run(std::vector<std::function<void()>>& actions) {
        auto now = std::move(actions);
        actions.clear();
        for (auto& a : now) a();
    }
};

struct AsyncTest : AsyncRegistered, ::testing::Test {
    TestHost host;
    Probe probe;
    Driver* driver = nullptr;

    AsyncTest() {
        Engine& e = host.engine();
        e.AddFrameHook(FrameSlot::PhysicsTriggers, [this] { probe.step = "after physics"; });
        e.AddFrameHook(FrameSlot::UiEvents, [this] { probe.step = "resumptions"; });
        e.AddFrameHook(FrameSlot::Resumptions, [this] { probe.step = "late update"; });
        e.AddFrameHook(FrameSlot::Render, [this] { probe.step = "end of frame"; });
        e.AddFrameHook(FrameSlot::EndOfFrame, [this] { probe.step = "outside"; });
        driver = SceneObject::Create("driver")->AddComponent<Driver>();
        driver->probe = &probe;
        host.Step(0.0);  // the driver starts; frame 1
        probe.step = "outside";
    }
    // Runs `action` in the next frame's update step and steps that frame.
    void InUpdate(std::function<void()> action, double delta = 0.0) {
        driver->onUpdate.push_back(std::move(action));
        host.Step(delta);
    }
    std::vector<std::string> Exceptions() { return host.log().Texts(LogType::Exception); }
};

// Destroyed with the frame that holds it: shows when a frame goes.
struct Sentinel {
    Probe* probe;
    std::string name;
    ~Sentinel() {
        if (probe) probe->Mark(name + " destroyed");
    }
};

}  // namespace platform::testing

#pragma once
// Journal: the lines the tests' recorders write, compared whole. Recorder: a behaviour that writes
// "<name>.<Callback>" into a shared journal for every lifecycle callback (TriggerRecorder.h and
// PointerRecorder.h do the same for trigger contacts and pointer events).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform::testing {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    Recorder() = default;
    Recorder(Journal* into, std::string name) : journal(into), tag(std::move(name)) {}
    Journal* journal = nullptr;
    std::string tag;
    bool recordPhysics = false;
    std::function<void()> onCreate, onEnable, onStart, onUpdate, onAfterUpdate, onPhysics, onDisable, onDestroy;

    void OnCreate() override { Note("OnCreate", onCreate); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void OnStart() override { Note("OnStart", onStart); }
    void OnPhysicsStep() override {
        if (recordPhysics) Note("OnPhysicsStep", onPhysics);
    }
    void OnUpdate() override { Note("OnUpdate", onUpdate); }
    void OnAfterUpdate() override { Note("OnAfterUpdate", onAfterUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Note("OnApplicationQuit", nullptr); }

private:
    void Note(const char* what, const std::function<void()>& then) {
        if (journal) journal->push_back(tag + "." + what);
        if (then) {
            auto call = then;  // the callback may replace itself
            call();
        }
    }
};

}  // namespace platform::testing

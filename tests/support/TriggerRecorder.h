#pragma once
// A behaviour that writes "<object>.<Phase>(<other>)" into a shared journal for every trigger
// callback it receives, then hands the contact to `react` when one is set.
#include <functional>
#include <string>
#include <utility>

#include "platform/physics/Collider.h"
#include "tests/support/Recorder.h"

namespace platform::testing {

struct TriggerRecorder : Behaviour {
    explicit TriggerRecorder(Journal* into, std::function<void(TriggerPhase, Collider&)> onContact = {})
        : journal(into), react(std::move(onContact)) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", TriggerPhase::Enter, other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", TriggerPhase::Stay, other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", TriggerPhase::Exit, other); }

    Journal* journal;
    std::function<void(TriggerPhase, Collider&)> react;

private:
    void Note(const char* phase, TriggerPhase p, Collider& other) {
        journal->push_back(objectName() + "." + phase + "(" + other.objectName() + ")");
        if (react) react(p, other);
    }
};

}  // namespace platform::testing

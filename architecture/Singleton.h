#pragma once
// Singleton<T>: the find-or-create component singleton under the managers, systems and entities
// containers. Instance() returns the cached component when it still lives, else the first T found in
// the loaded scenes (which stays where it is, not persistent), else a T on a new persistent scene
// object named after T's short name.
//
// Once any T is destroyed, or the application quits, the shutting-down flag of T is set and Instance()
// returns none with a warning for the rest of that engine's life, even if another T exists; the
// containers' users test IsShuttingDown() first, so that their clean-up at quit is silent. The state is
// per engine: the instance is let go when the engine shuts down and the flag is cleared when the next
// engine starts up, so tests can run one engine after another.
// The lock of the find-or-create step is a plain mutex: everything runs on the main thread, so it is
// never contended.
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace singleton_detail {
// Runs `reset` when the next engine starts up and `release` when an engine shuts down, after its
// objects are destroyed (registered once per singleton class).
void ResetAtNextEngine(void (*reset)(), void (*release)());
// The short name of a class: its registered short name, else the last part of its C++ name.
std::string ShortName(std::type_index type);
}  // namespace singleton_detail

template <class T>
class Singleton : public platform::Behaviour {
public:
    static T* Instance() {
        if (State().shuttingDown) {
            platform::Log::Warning("[Singleton] Instance '" + platform::TypeRegistry::NameOf(typeid(T)) +
                                   "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(State().lock);
        if (!State().instance) {
            if (T* found = platform::SceneObject::FindObjectOfType<T>()) {
                State().instance = found;
            } else {
                auto object = platform::SceneObject::Create(singleton_detail::ShortName(typeid(T)));
                State().instance = object->template AddComponent<T>();
                object->SetPersistent(true);
            }
        }
        return State().instance.get();
    }
    static bool IsShuttingDown() { return State().shuttingDown; }

protected:
    Singleton() = default;
    void OnDestroy() final { State().shuttingDown = true; }
    void OnApplicationQuit() final { State().shuttingDown = true; }

private:
    struct StaticState {
        bool shuttingDown = false;
        std::mutex lock;
        platform::Ref<T> instance;
    };
    static StaticState& State() {
        static StaticState state;
        static const bool tracked = [] {
            singleton_detail::ResetAtNextEngine(
                [] {
                    State().shuttingDown = false;
                    State().instance = platform::none;
                },
                // The destroyed instance lets go of what it holds while the engine's services still
                // stand, not at the process's exit.
                [] { State().instance = platform::none; });
            return true;
        }();
        (void)tracked;
        return state;
    }
};

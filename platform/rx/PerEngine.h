#pragma once
// PerEngine<State>: one State for the engine that is running, for services that keep
// per-engine bookkeeping (frame-stream lists, wait queues). The state is made on first use
// (Get) or by a module's start-up hook, and dropped by the module's shutdown hook (Drop), so a
// test that makes one engine after another never sees the previous engine's state. Get returns
// null while no engine runs or once the engine has begun shutting down. State is constructed
// from the Engine&.
#include <memory>

#include "platform/core/Engine.h"

namespace platform::rx::detail {

template <class State>
class PerEngine {
public:
    static State* Get() {
        Engine* engine = Engine::TryInstance();
        if (!engine || engine->isShutDown()) return nullptr;
        auto& slot = Slot();
        if (slot && slot->engine != engine) slot.reset();
        if (!slot) slot = std::make_unique<State>(*engine);
        return slot.get();
    }
    // The state of the running engine when it has one; never creates.
    static State* Find() {
        auto& slot = Slot();
        Engine* engine = Engine::TryInstance();
        return slot && engine && slot->engine == engine ? slot.get() : nullptr;
    }
    static void Drop(Engine& engine) {
        auto& slot = Slot();
        if (slot && slot->engine == &engine) {
            std::unique_ptr<State> old = std::move(slot);
            old.reset();
        }
    }

private:
    static std::unique_ptr<State>& Slot() {
        static std::unique_ptr<State> slot;
        return slot;
    }
};

}  // namespace platform::rx::detail

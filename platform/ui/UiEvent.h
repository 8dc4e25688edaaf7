#pragma once
// UiEvent<A...>: the events of UI components (a button's click, a toggle's value change, an
// event-trigger entry). Two kinds of listeners:
// - persistent calls, saved with the component in scenes and templates: BoundCalls (the calls
//   module), a target object and the name of one of its type's named parameterless methods.
//   The event's arguments are not passed to them. Adding one whose target's type lacks the
//   method raises std::invalid_argument (a file naming one fails to load).
// - run-time listeners added by code; AddListener returns an id for RemoveListener.
// Invoke makes the persistent calls first, in list order, then calls the run-time listeners in
// the order they were added, over a snapshot (adding or removing during an invocation is safe and
// takes effect from the next one). An exception escapes to whoever invoked: the UI event
// dispatcher catches it per handler. A persistent call whose target has been destroyed writes an
// error line and is skipped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/calls/BoundCall.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace platform::ui {

template <class... A>
class UiEvent {
public:
    int AddListener(std::function<void(A...)> listener) {
        int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void AddPersistentCall(Ref<Object> target, std::string method) {
        _calls.emplace_back(std::move(target), std::move(method));
    }
    const std::vector<BoundCall>& persistentCalls() const { return _calls; }
    void ClearPersistentCalls() { _calls.clear(); }

    void Invoke(A... args) const {
        auto calls = _calls;
        auto listeners = _listeners;
        for (const BoundCall& call : calls) call.Invoke();
        for (auto& [id, listener] : listeners) listener(args...);
    }

    void VisitFields(FieldVisitor& v) { v("persistentCalls", _calls); }

private:
    std::vector<BoundCall> _calls;
    std::vector<std::pair<int, std::function<void(A...)>>> _listeners;
    int _nextId = 1;
};

}  // namespace platform::ui

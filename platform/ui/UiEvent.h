#pragma once
// UiEvent<A...>: the events of UI components (a button's click, a toggle's value change, an
// event-trigger entry). Two kinds of listeners:
// - persistent calls, saved with the component in scenes and templates: a target object and the
//   name of one of its type's named parameterless methods (RegisterType<T>().Method, found with
//   TypeInfo::FindMethod, base types included). The event's arguments are not passed to them.
// - run-time listeners added by code; AddListener returns an id for RemoveListener.
// Invoke calls the persistent calls first, in list order, then the run-time listeners in the
// order they were added, over a snapshot (adding or removing during an invocation is safe and
// takes effect from the next one). An exception escapes to whoever invoked: the UI event
// dispatcher catches it per handler. A persistent call without a live target, or naming a method
// the target's type does not have, writes an error naming both and is skipped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace platform::ui {

struct PersistentCall {
    Ref<Object> target;
    std::string method;

    void VisitFields(FieldVisitor& v) {
        v("target", target);
        v("method", method);
    }
    // Calls the named method on the target; an error line when it cannot.
    void Invoke() const;
};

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
        _calls.push_back({std::move(target), std::move(method)});
    }
    const std::vector<PersistentCall>& persistentCalls() const { return _calls; }
    void ClearPersistentCalls() { _calls.clear(); }

    void Invoke(A... args) const {
        auto calls = _calls;
        auto listeners = _listeners;
        for (const PersistentCall& call : calls) call.Invoke();
        for (auto& [id, listener] : listeners) listener(args...);
    }

    void VisitFields(FieldVisitor& v) { v("persistentCalls", _calls); }

private:
    std::vector<PersistentCall> _calls;
    std::vector<std::pair<int, std::function<void(A...)>>> _listeners;
    int _nextId = 1;
};

}  // namespace platform::ui

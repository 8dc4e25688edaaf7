#include "platform/ui/EventTrigger.h"

#include "platform/core/FieldVisitor.h"

namespace platform::ui {

UiEvent<BaseEventData&>& EventTrigger::Add(EventTriggerType type) {
    _entries.push_back({type, {}});
    return _entries.back().callback;
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
    // Entries may be added by a callback: walk by index over the count at the start.
    size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].eventID != type) continue;
        UiEvent<BaseEventData&> callback = _entries[i].callback;
        callback.Invoke(data);
    }
}

void EventTrigger::VisitFields(EventTrigger& t, FieldVisitor& v) {
    v("triggers", t._entries);
}

}  // namespace platform::ui

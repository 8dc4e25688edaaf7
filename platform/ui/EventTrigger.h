#pragma once
// EventTrigger: a component that passes every UI event its object receives to the entries
// listening for that kind, in entry order. An entry's callback is a UiEvent taking the event's
// data, so it can hold persistent calls (bound by method name, saved in templates) and
// run-time listeners. Because it handles every kind, an object with an event trigger takes
// presses, clicks and drags that would otherwise go to an ancestor.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect,
    Submit,
    Cancel
};

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public ISubmitHandler,
                           public ICancelHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<BaseEventData&> callback;
        void VisitFields(FieldVisitor& v) {
            v("eventID", eventID);
            v("callback", callback);
        }
    };

    std::vector<Entry>& triggers() { return _entries; }
    // Appends an entry of that kind and returns its callback.
    UiEvent<BaseEventData&>& Add(EventTriggerType type);

    void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Raise(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
    void OnSelect(BaseEventData& e) override { Raise(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Raise(EventTriggerType::Deselect, e); }
    void OnSubmit(BaseEventData& e) override { Raise(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Raise(EventTriggerType::Cancel, e); }

    static void VisitFields(EventTrigger& t, FieldVisitor& v);

private:
    void Raise(EventTriggerType type, BaseEventData& data);
    std::vector<Entry> _entries;
};

}  // namespace platform::ui

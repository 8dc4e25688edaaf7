#pragma once
// The UI's pointer events. Each frame, in the update step's UI event slot (after the per-frame
// streams), every touch of the frame (Input; the left mouse button counts as a touch) is hit
// tested against the UI (RaycastAll) and turned into events for the components on the hit object,
// or above it, that implement the handler interfaces below; each interface says when it is called.
// pointerId is the touch's fingerId; positions are screen pixels, origin bottom left; delta is the
// change since the previous frame. Handlers are behaviours that are active and enabled; every call
// goes through the engine's guard, so a handler's exception is logged and the other handlers still
// run. Objects destroyed by a handler get no further events.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace platform::ui {

class Graphic;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Graphic* graphic = nullptr;  // valid during the frame it was found in
    Vector2 screenPosition;
    int sortingOrder = 0;  // of the canvas that drew it
    int depth = 0;         // drawing position in the frame (higher is drawn later)
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }
    // The object the current call goes to.
    Ref<SceneObject> selectedObject;

private:
    bool _used = false;
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData final : public BaseEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;  // unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<SceneObject> pointerEnter;     // the deepest object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> pointerDrag;      // the drag target
    Ref<SceneObject> lastPress;
    std::vector<Ref<SceneObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// Handler interfaces: a component implements those it wants.
//
// Enter/exit: when the object under a touch changes (including at its press), the objects from the
// old one up to (not including) the first ancestor they share with the new one get exit, child
// first; those from the new one up to that ancestor get enter, also child first. When a touch ends
// or is canceled, everything it was over gets exit.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// At a touch's press, to the first object from the hit one upwards with a down handler (or, without
// one, the first with a click handler): that object is the pressed one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
// To the pressed object when the touch ends or is canceled, or earlier when a drag begins on another
// object than the pressed one (the press then cannot click any more).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// When a touch ends (not when it is canceled: the app went to the background), to the pressed object
// if the first object upwards with a click handler under the release point is that same object (so
// pressing one button and releasing on another clicks neither).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// At a touch's press, to the drag target: the first object from the hit one upwards with a drag handler.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
// To the drag target once the touch has moved more than pixelDragThreshold pixels from its press;
// then drag on every later frame that moves, and end drag when the touch ends or is canceled.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Selection: pressing selects the pressed object's selectable (a Button, Toggle or input field; what
// handles select events) and deselects the previous one; pressing on nothing selectable deselects.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};
// Return (or keypad enter) sends submit, and Escape (the device's back key) cancel, to the selected
// object, except while an input field is being typed in.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& e) = 0;
};

// Calls the handlers of one interface on objects.
class ExecuteEvents {
public:
    // Calls every handler of H on the object; false when it has none.
    template <class H, class Data, class Call>
    static bool Execute(SceneObject* object, Data& data, Call call);
    // The first object from `object` upwards that has a handler of H, or null.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object);
    // Execute on the first object upwards that has a handler; returns that object or null.
    template <class H, class Data, class Call>
    static SceneObject* ExecuteHierarchy(SceneObject* object, Data& data, Call call);
    template <class H>
    static bool CanHandle(const SceneObject& object);
};

class EventSystem {
public:
    // The pixels a touch must move from its press before a drag begins (default 10).
    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);

    static SceneObject* currentSelectedGameObject();
    // Sends deselect to the old selection and select to the new one (none deselects).
    static void SetSelectedGameObject(SceneObject* object);
    static bool alreadySelecting();

    // Everything under the screen point that takes hits, frontmost first: the graphics with
    // raycastTarget set, active and enabled, on a canvas with an enabled GraphicRaycaster, every
    // CanvasGroup above letting hits through, whose rectangle holds the point, in reverse drawing
    // order (see Canvas.h: higher sorting order first, then later in the hierarchy first). A touch
    // hits the first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // True while the touch with that finger id is over a UI object that takes hits.
    static bool IsPointerOverGameObject(int pointerId);
    // The state of a touch being tracked, or null.
    static const PointerEventData* GetPointerData(int pointerId);

    // Internal: one frame of events (the UI event step).
    static void Process();
    // Internal: drops every pointer and the selection (engine start and shutdown).
    static void Reset();
};

// ----- implementation of the templates -----

namespace detail {
bool IsLiveHandler(const Component& component);
}

template <class H, class Data, class Call>
bool ExecuteEvents::Execute(SceneObject* object, Data& data, Call call) {
    if (!object || !object->IsAlive()) return false;
    Ref<SceneObject> keep(object);
    std::vector<Ref<Component>> components = object->components();
    bool any = false;
    for (const Ref<Component>& c : components) {
        auto* handler = dynamic_cast<H*>(c.get());
        if (!handler || !detail::IsLiveHandler(*c)) continue;
        any = true;
        data.selectedObject = keep;
        CallGuarded([&] { call(*handler, data); });
        if (!object->IsAlive()) break;
    }
    return any;
}

template <class H>
bool ExecuteEvents::CanHandle(const SceneObject& object) {
    for (const Ref<Component>& c : object.components())
        if (dynamic_cast<H*>(c.get()) && detail::IsLiveHandler(*c)) return true;
    return false;
}

template <class H>
SceneObject* ExecuteEvents::GetEventHandler(SceneObject* object) {
    if (!object || !object->IsAlive()) return nullptr;
    for (Transform* t = &object->transform(); t; t = t->parent())
        if (CanHandle<H>(*t->ownerOrNull())) return t->ownerOrNull();
    return nullptr;
}

template <class H, class Data, class Call>
SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject* object, Data& data, Call call) {
    SceneObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, data, call);
    return target;
}

}  // namespace platform::ui

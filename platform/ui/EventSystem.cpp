/*
 * Turns each frame's touches into pointer, drag and selection events. Process() hit tests every
 * touch with RaycastAll(), stores the front hit in that finger's PointerEventData, and passes it
 * to Press(), Drag() or Release() according to the touch's phase. These find receivers with
 * ExecuteEvents and leave enter and exit to HandleEnterExit(). Pointer records, the selection and
 * the drag threshold share one State, and a record lives from a finger's first appearance until
 * its touch ends or vanishes. Handlers may destroy objects or change the selection, so stored
 * references are read again through Live() between calls.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

namespace detail {
bool IsLiveHandler(const Component& component) {
    if (!component.IsAlive()) return false;
    // Being enabled is a notion of behaviours, so other components need only be alive. The
    // static_cast is valid only because IsBehaviour() was tested first.
    return !component.IsBehaviour() || static_cast<const Behaviour&>(component).isActiveAndEnabled();
}
}  // namespace detail

namespace {

struct State {
    // Keyed by fingerId. A std::map keeps references to its other entries valid across inserts and
    // erases, which matters because Process() holds one while handlers run.
    std::map<int, PointerEventData> pointers;
    Ref<SceneObject> selected;
    // True while select and deselect handlers run; it makes SetSelectedGameObject() ignore nested
    // calls.
    bool selecting = false;
    int dragThreshold = 10;
};

State& S() {
    static State state;
    return state;
}

SceneObject* Live(const Ref<SceneObject>& ref) {
    return ref ? ref.get() : nullptr;
}

bool IsChildOrSelf(SceneObject* object, SceneObject* ancestor) {
    if (!object || !ancestor) return false;
    return object == ancestor || object->transform().IsChildOf(ancestor->transform());
}

// Returns the nearest object at or above a that also contains b. Two buttons in one panel give the
// panel; if b lies beneath a the result is a itself; objects in separate trees give null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (IsChildOrSelf(b, t->ownerOrNull())) return t->ownerOrNull();
    return nullptr;
}

// Moves the pointer from d.pointerEnter to target. Going from button A to button B in the same
// panel sends exit to A and enter to B, while the panel, being the common root, gets neither. A
// null target leaves everything.
void HandleEnterExit(PointerEventData& d, SceneObject* target) {
    auto exit = [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); };
    auto enter = [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); };
    if (!target || !Live(d.pointerEnter)) {
        // Everything the pointer was over: from the deepest object up, then any left over.
        auto hovered = d.hovered;
        // Emptied before any handler runs; the loops below work on the local copy, so nothing a
        // handler does to d.hovered disturbs them.
        d.hovered.clear();
        if (SceneObject* deepest = Live(d.pointerEnter)) {
            // The reference is held across the loop because a handler may destroy the object, and
            // IsAlive() is still asked of it afterwards.
            Ref<SceneObject> keep(deepest);
            for (Transform* t = &deepest->transform(); t && deepest->IsAlive(); t = t->parent()) {
                SceneObject* o = t->ownerOrNull();
                auto it = std::find_if(hovered.begin(), hovered.end(),
                                       [o](const Ref<SceneObject>& h) { return h.get() == o; });
                if (it == hovered.end()) continue;
                hovered.erase(it);
                ExecuteEvents::Execute<IPointerExitHandler>(o, d, exit);
            }
        }
        // Reaches objects the walk above missed: those no longer on the parent chain, or the rest
        // of the chain when the deepest object died midway. Execute ignores null.
        for (const Ref<SceneObject>& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(Live(h), d, exit);
        if (!target) {
            d.pointerEnter = none;
            return;
        }
    }
    if (Live(d.pointerEnter) == target) return;
    SceneObject* root = CommonRoot(Live(d.pointerEnter), target);
    if (SceneObject* old = Live(d.pointerEnter)) {
        Ref<SceneObject> keep(old);
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            SceneObject* o = t->ownerOrNull();
            if (o == root) break;
            ExecuteEvents::Execute<IPointerExitHandler>(o, d, exit);
            std::erase_if(d.hovered, [o](const Ref<SceneObject>& h) { return h.get() == o; });
            if (!old->IsAlive()) break;
        }
    }
    // Stored before the enter handlers run, so they already see the new object as the one under
    // the pointer.
    d.pointerEnter = Ref<SceneObject>(target);
    Ref<SceneObject> keep(target);
    for (Transform* t = &target->transform(); t; t = t->parent()) {
        SceneObject* o = t->ownerOrNull();
        if (o == root) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(o, d, enter);
        // Recorded whether or not the object has an enter handler, so that a later exit can find
        // it.
        d.hovered.emplace_back(o);
        if (!target->IsAlive()) break;
    }
}

void DeselectIfSelectionChanged(SceneObject* over, BaseEventData& data) {
    // Compares the nearest select handler, not the hit object itself, so pressing a label inside
    // the selected button keeps the selection. This only clears; selecting the new object is not
    // done here.
    SceneObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != Live(S().selected)) EventSystem::SetSelectedGameObject(nullptr);
    (void)data;
}

void Press(PointerEventData& d, SceneObject* over) {
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    // Set before OnInitializePotentialDrag is sent below, so that handler can turn it off and let
    // the drag begin at the first movement.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, d);
    if (Live(d.pointerEnter) != over) HandleEnterExit(d, over);
    // An enter handler may just have destroyed the object. As null it makes the lookups below find
    // no receiver.
    if (over && !over->IsAlive()) over = nullptr;
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, d, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    // An object that handles clicks but not presses still becomes the pressed one; otherwise
    // Release() could never match it for a click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    if (pressed && pressed == Live(d.lastPress)) {
        d.clickCount = now - d.clickTime < 0.3f ? d.clickCount + 1 : 1;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = Ref<SceneObject>(pressed);
    d.rawPointerPress = Ref<SceneObject>(over && over->IsAlive() ? over : nullptr);
    d.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (SceneObject* drag = Live(d.pointerDrag))
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, d, [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
}

// Sends up, click and end drag in that order, then clears the press state and finally sends the
// exits, so the first three handlers still see the press and drag fields.
void Release(PointerEventData& d, SceneObject* over, bool canceled) {
    SceneObject* pressed = Live(d.pointerPress);
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, d,
                                              [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read again because the up handler may have destroyed the pressed object.
    pressed = Live(d.pointerPress);
    // If Drag() gave up the press, pressed is null and no click follows. When the drag target is
    // the pressed object itself, the press survives, and releasing over it still clicks.
    if (!canceled && pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, d, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
    if (SceneObject* drag = Live(d.pointerDrag); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d,
                                                [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    d.lastPress = d.pointerPress;
    d.eligibleForClick = false;
    d.pointerPress = none;
    d.rawPointerPress = none;
    d.dragging = false;
    d.pointerDrag = none;
    HandleEnterExit(d, nullptr);
}

void Drag(PointerEventData& d) {
    SceneObject* drag = Live(d.pointerDrag);
    if (!d.IsPointerMoving() || !drag) return;
    if (!d.dragging) {
        float threshold = float(S().dragThreshold);
        // Distance is measured from the press, not per frame, so slow movement adds up: at 3
        // pixels a frame along one axis and a threshold of 10, the drag begins at 12, on the
        // fourth frame. Exactly 10 is enough. Comparing squares avoids a square root.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                drag, d, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A drag on another object takes the touch away from the pressed one, for instance when a list
    // scrolls under a button. The button gets its up event now, and clearing pointerPress keeps
    // this block and Release() from sending it a second one.
    if (Live(d.pointerPress) != Live(d.pointerDrag)) {
        ExecuteEvents::Execute<IPointerUpHandler>(Live(d.pointerPress), d,
                                                  [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
        d.eligibleForClick = false;
        d.pointerPress = none;
        d.rawPointerPress = none;
    }
    // Runs in the same frame as begin drag, and reads the target again in case an earlier handler
    // destroyed it.
    ExecuteEvents::Execute<IDragHandler>(Live(d.pointerDrag), d,
                                         [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

}  // namespace

int EventSystem::pixelDragThreshold() {
    return S().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    // Drag() squares the threshold, so a negative value would otherwise act like its positive
    // counterpart.
    S().dragThreshold = std::max(0, pixels);
}

SceneObject* EventSystem::currentSelectedGameObject() {
    return Live(S().selected);
}

bool EventSystem::alreadySelecting() {
    return S().selecting;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    State& s = S();
    // A call made from inside a select or deselect handler is dropped, not queued, which prevents
    // endless recursion.
    if (s.selecting) return;
    if (object && !object->IsAlive()) object = nullptr;
    if (object == Live(s.selected)) return;
    s.selecting = true;
    BaseEventData data;
    if (SceneObject* old = Live(s.selected))
        ExecuteEvents::Execute<IDeselectHandler>(old, data,
                                                 [](IDeselectHandler& h, BaseEventData& e) { h.OnDeselect(e); });
    // Assigned between the two events: OnDeselect still sees the old object as current, while
    // OnSelect sees the new one.
    s.selected = Ref<SceneObject>(object);
    if (object)
        ExecuteEvents::Execute<ISelectHandler>(object, data,
                                               [](ISelectHandler& h, BaseEventData& e) { h.OnSelect(e); });
    s.selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> out;
    std::vector<detail::DrawItem> items;
    detail::DrawList(items);
    // Walks the draw list backwards so the last drawn comes first. The decrement inside the
    // condition suits the unsigned index: three items give 2, 1, 0, and an empty list never enters
    // the loop.
    for (size_t i = items.size(); i-- > 0;) {
        const detail::DrawItem& item = items[i];
        if (!item.hittable || !item.graphic || !item.graphic->raycastTarget() || !item.graphic->Raycast(screenPosition))
            continue;
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(item.graphic->ownerOrNull());
        r.graphic = item.graphic;
        r.screenPosition = screenPosition;
        r.sortingOrder = item.canvas ? item.canvas->sortingOrder() : 0;
        // The position in the whole draw list, not among the hits, so depths in the result fall
        // but may skip numbers.
        r.depth = static_cast<int>(i);
        out.push_back(std::move(r));
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto it = S().pointers.find(pointerId);
    // Reports what the last event step recorded and does no hit test of its own; once the touch
    // has ended its record is gone and the answer is false.
    return it != S().pointers.end() && Live(it->second.pointerEnter);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) {
    auto it = S().pointers.find(pointerId);
    // Points into the map, so it must not be kept past the end of the touch, when the record is
    // erased.
    return it == S().pointers.end() ? nullptr : &it->second;
}

void EventSystem::Reset() {
    // Sends no exit, up or deselect events, and also puts the drag threshold back to 10.
    S() = State{};
}

void EventSystem::Process() {
    State& s = S();
    std::vector<int> seen;
    int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        seen.push_back(touch.fingerId);
        // Creates the record on a finger's first appearance; later frames find the same one with
        // its press and drag state.
        PointerEventData& d = s.pointers[touch.fingerId];
        d.pointerId = touch.fingerId;
        d.button = PointerButton::Left;
        d.position = touch.position;
        d.delta = touch.deltaPosition;
        // Clears only the used flag, so an event consumed last frame starts fresh.
        d.Reset();
        std::vector<RaycastResult> hits = RaycastAll(touch.position);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        SceneObject* over = Live(d.pointerCurrentRaycast.gameObject);
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(d, over);
                // Press() has zeroed the delta, so this returns at the movement test unless a
                // handler changed it.
                Drag(d);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Checked for stationary touches as well, since the UI can move or disappear
                // beneath a still finger.
                if (Live(d.pointerEnter) != over) HandleEnterExit(d, over);
                Drag(d);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(d, over, touch.phase == TouchPhase::Canceled);
                // Ends the life of d, which must not be used after this.
                s.pointers.erase(touch.fingerId);
                break;
        }
    }
    // Touches that vanished without ending (an engine pause) end without a click.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            // With no object under it and canceled set, this still sends up, end drag and exit.
            Release(it->second, nullptr, true);
            it = s.pointers.erase(it);
        } else {
            ++it;
        }
    }

    // Read after the touches, so a key goes to the selection as this frame's presses left it.
    SceneObject* selected = Live(s.selected);
    if (selected && !InputField::anyFocused()) {
        BaseEventData data;
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
            ExecuteEvents::Execute<ISubmitHandler>(selected, data,
                                                   [](ISubmitHandler& h, BaseEventData& e) { h.OnSubmit(e); });
        // Looked up again because the submit handler may have changed or destroyed the selection.
        if (Live(s.selected) && Input::GetKeyDown(KeyCode::Escape))
            ExecuteEvents::Execute<ICancelHandler>(Live(s.selected), data,
                                                   [](ICancelHandler& h, BaseEventData& e) { h.OnCancel(e); });
    }
}

}  // namespace platform::ui

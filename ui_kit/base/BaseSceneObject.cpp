/*
 * Implements the sibling getters, the mark broadcast and the delayed actions. OnCreate and
 * OnDestroy forward to OnCreated and OnDestructed, which add and remove this instance's handler on
 * one shared event, and Trigger invokes that event. The delayed actions share one shape: test
 * CanRunRoutines, run the action directly when it fails, otherwise start a coroutine that waits
 * and then runs it. WaitingForInitialize alone skips that test.
 */
#include "ui_kit/base/BaseSceneObject.h"

#include "platform/animation/Animator.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

using MarkHandler = Delegate<void(TriggerMark)>;

// A function-local static is built on first use, so the event exists however early the first
// subscriber or Trigger call comes.
Event<void(TriggerMark)>& MarkBroadcast() {
    static Event<void(TriggerMark)> broadcast = [] {
        Event<void(TriggerMark)> event;
        event.Add(MarkHandler("BaseSceneObject", "NoHandler", [](TriggerMark) {}));
        return event;
    }();
    return broadcast;
}

// The null test must come first because typeid dereferences the object; in return it sees the
// run-time class rather than Object.
std::string TextForm(const Ref<Object>& object) {
    if (!object) return "null";
    return object->name() + " (" + TypeRegistry::NameOf(typeid(*object.get())) + ")";
}

}  // namespace

// The owner is tested for null and for being alive before its active state is read, so this also
// answers false while the component has no owner.
bool BaseSceneObject::CanRunRoutines() const {
    const SceneObject* owner = ownerOrNull();
    return IsAlive() && enabled() && owner && owner->IsAlive() && owner->activeInHierarchy();
}

// The slot is an untyped reference and the cast is unchecked, so a slot must be used with the same
// T each time. A failed search leaves the slot empty, and the next call searches again.
template <class T>
T* BaseSceneObject::Cached(Ref<Object>& slot) {
    if (slot) return static_cast<T*>(slot.get());
    const SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return nullptr;
    T* found = owner->GetComponent<T>();
    slot = found;
    return found;
}

SceneObject* BaseSceneObject::ThisSceneObject() {
    if (!_sceneObject) _sceneObject = ownerOrNull();
    return _sceneObject ? _sceneObject.get() : nullptr;
}

Transform* BaseSceneObject::ThisTransform() {
    if (!_transform) {
        SceneObject* owner = ownerOrNull();
        if (!owner || !owner->IsAlive()) return nullptr;
        _transform = &owner->transform();
    }
    return _transform.get();
}

// Goes through ThisTransform, so a missing or destroyed owner gives null here too, unless the
// transform was already cached.
ui::RectTransform* BaseSceneObject::ThisUiRect() {
    Transform* transform = ThisTransform();
    return transform ? ui::RectTransform::Of(*transform) : nullptr;
}

CharacterController* BaseSceneObject::ChController() {
    return Cached<CharacterController>(_characterController);
}

Rigidbody* BaseSceneObject::ThisPhysicsBody() {
    return Cached<Rigidbody>(_physicsBody);
}

Animator* BaseSceneObject::ThisAnimator() {
    return Cached<Animator>(_animator);
}

void BaseSceneObject::Trigger(TriggerMark mark) {
    MarkBroadcast().Invoke(mark);
}

void BaseSceneObject::OnCreate() {
    OnCreated();
}

void BaseSceneObject::OnDestroy() {
    OnDestructed();
}

void BaseSceneObject::OnCreated() {
    if (Animator* animator = ThisAnimator()) animator->SetLogWarnings(false);
    // Handlers are identified by target, method and name; the removal in OnDestructed builds the
    // same three, and a change to one must be made in both.
    MarkBroadcast().Add(
        MarkHandler(Ref<BaseSceneObject>(this), &BaseSceneObject::HandleTriggerMark, "HandleTriggerMark"));
}

void BaseSceneObject::OnDestructed() {
    MarkBroadcast().Remove(
        MarkHandler(Ref<BaseSceneObject>(this), &BaseSceneObject::HandleTriggerMark, "HandleTriggerMark"));
}

void BaseSceneObject::HandleTriggerMark(TriggerMark) {}

// The guard stands before the action is moved into the routine, so exactly one of the two paths
// owns and runs it. The empty handle tells the caller there is nothing left to stop.
RoutineHandle BaseSceneObject::Call(float seconds, Action action) {
    if (!CanRunRoutines()) {
        if (action) action();
        return {};
    }
    return StartRoutine(*this, DelayedActionRoutine(seconds, std::move(action)));
}

RoutineHandle BaseSceneObject::OnNextFrame(Action action) {
    if (!CanRunRoutines()) {
        if (action) action();
        return {};
    }
    return StartRoutine(*this, NextFrameActionRoutine(std::move(action)));
}

RoutineHandle BaseSceneObject::OnEndOfFrame(Action action) {
    if (!CanRunRoutines()) {
        if (action) action();
        return {};
    }
    return StartRoutine(*this, WaitForFrameEnd(std::move(action)));
}

RoutineHandle BaseSceneObject::OnPhysicsStep(Action action) {
    if (!CanRunRoutines()) {
        if (action) action();
        return {};
    }
    return StartRoutine(*this, WaitForPhysicsStep(std::move(action)));
}

RoutineHandle BaseSceneObject::WaitForFrames(int count, Action action) {
    if (!CanRunRoutines()) {
        if (action) action();
        return {};
    }
    return StartRoutine(*this, WaitForFramesRoutine(count, std::move(action)));
}

RoutineHandle BaseSceneObject::WaitingForInitialize(Ref<Object> object, Action action) {
    return StartRoutine(*this, WaitingForInit(std::move(object), std::move(action)));
}

// The action is taken by value, as in the other routines here: a coroutine keeps such parameters
// in its own frame, whereas a reference could dangle after the first suspension.
Routine BaseSceneObject::DelayedActionRoutine(float seconds, Action action) {
    co_yield nullptr;
    // The engine's wait of 0 s would add a second frame; the delay counts from the frame after the call.
    // A delay that is not a number still reaches the wait, which refuses it.
    if (!(seconds <= 0)) co_yield platform::WaitForSeconds(seconds);
    if (action) action();
}

// Both waits are needed: the first moves on to the next frame, the second to that frame's end.
// Without the first, this would act like WaitForFrameEnd.
Routine BaseSceneObject::NextFrameActionRoutine(Action action) {
    co_yield nullptr;
    co_yield platform::WaitForEndOfFrame();
    if (action) action();
}

Routine BaseSceneObject::WaitForFrameEnd(Action action) {
    co_yield platform::WaitForEndOfFrame();
    if (action) action();
}

Routine BaseSceneObject::WaitForPhysicsStep(Action action) {
    co_yield platform::WaitForPhysicsStep();
    if (action) action();
}

Routine BaseSceneObject::WaitForFramesRoutine(int count, Action action) {
    co_yield platform::WaitFrames(count);
    if (action) action();
}

// The text form is logged once, before the wait. An object that is already present runs the action
// without suspending in the loop.
Routine BaseSceneObject::WaitingForInit(Ref<Object> object, Action action) {
    VxLog::Log(TextForm(object), DebugColor::Gray);
    while (!object) co_yield nullptr;
    if (action) action();
}

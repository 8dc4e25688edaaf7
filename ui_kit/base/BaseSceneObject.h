#pragma once
// BaseSceneObject: the component base of the UI kit (every GUI derives from it). It gives
// - cached getters of sibling components, looked up once and kept while the found one is alive
//   (a destroyed one counts as absent and is looked up again; an absent one yields null);
// - a process-wide broadcast of trigger marks (Trigger), received by every live instance in
//   HandleTriggerMark, in creation order, from its creation to its destruction (disabling does not
//   unsubscribe). The broadcast always holds one do-nothing handler, so raising it is always safe;
// - delayed actions run by routines on this component (Call, OnNextFrame, OnEndOfFrame,
//   OnPhysicsStep, WaitForFrames). On an object that is not active in the hierarchy the action
//   runs at once, before the call returns, and no handle is returned; so it does on a disabled
//   component, which cannot run routines here either (the engine would refuse the routine and the
//   action would be lost). A missing action is skipped.
//   The routines belong to the component: deactivating or destroying its object ends them and
//   their actions never run.
// The engine's creation and destruction callbacks are final here; subclasses override OnCreated
// and OnDestructed and call the base version first (an override that does not leaves its object
// without the broadcast and, for OnCreated, with its animator's warnings on).
#include <functional>

#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "ui_kit/base/TriggerMark.h"

namespace platform {
class Animator;
class CharacterController;
class Rigidbody;
namespace ui {
class RectTransform;
}
}  // namespace platform

class BaseSceneObject : public platform::Behaviour {
public:
    platform::SceneObject* ThisSceneObject();
    platform::Transform* ThisTransform();
    // The UI rectangle beside the own transform, or null when the object has none (not cached).
    platform::ui::RectTransform* ThisUiRect();
    platform::CharacterController* ChController();
    platform::Rigidbody* ThisPhysicsBody();
    platform::Animator* ThisAnimator();

    // Raises the mark to every live instance.
    static void Trigger(TriggerMark mark);

    using Action = std::function<void()>;
    // Waits one frame, then `seconds` of scaled time, then runs the action. With 0 seconds (or less)
    // the action runs in the next frame: the one-frame wait is the whole delay then.
    platform::RoutineHandle Call(float seconds, Action action);
    // Waits one frame, then until the end of that frame.
    platform::RoutineHandle OnNextFrame(Action action);
    // Waits until the end of the current frame.
    platform::RoutineHandle OnEndOfFrame(Action action);
    // Waits until after the next physics step.
    platform::RoutineHandle OnPhysicsStep(Action action);
    // Waits `count` frames; with count <= 0 the action runs while the routine starts.
    platform::RoutineHandle WaitForFrames(int count, Action action);
    // Logs the object's text form ("name (Type)", or "null"), then resumes once a frame until
    // `object` is present, then runs the action. Started whether or not the object is active (the
    // engine refuses it on an inactive one). An absent reference is never filled in by anyone, so
    // for one the routine waits until the component's routines end.
    platform::RoutineHandle WaitingForInitialize(platform::Ref<platform::Object> object, Action action);

    platform::Routine DelayedActionRoutine(float seconds, Action action);
    platform::Routine NextFrameActionRoutine(Action action);
    platform::Routine WaitForFrameEnd(Action action);
    platform::Routine WaitForPhysicsStep(Action action);
    platform::Routine WaitForFramesRoutine(int count, Action action);
    platform::Routine WaitingForInit(platform::Ref<platform::Object> object, Action action);

protected:
    void OnCreate() final;
    void OnDestroy() final;

    // At creation: switches off the animator's warnings and subscribes to the broadcast.
    virtual void OnCreated();
    // At destruction: unsubscribes from the broadcast.
    virtual void OnDestructed();
    virtual void HandleTriggerMark(TriggerMark mark);

private:
    // The engine runs routines only for an enabled component on an object active in the hierarchy.
    bool CanRunRoutines() const;
    template <class T>
    T* Cached(platform::Ref<platform::Object>& slot);

    platform::Ref<platform::SceneObject> _sceneObject;
    platform::Ref<platform::Transform> _transform;
    platform::Ref<platform::Object> _characterController;
    platform::Ref<platform::Object> _animator;
    platform::Ref<platform::Object> _physicsBody;
};

#pragma once
// Component is anything attached to a scene object; Behaviour adds the enabled flag and the
// engine callbacks. The engine calls the callbacks in the frame order of the design (see
// Engine.h); within one step, behaviours are called in the order they were created, and a
// behaviour enabled during a step first takes part in the next step.
//
// Callback rules: OnCreate runs once, the first time the object is active in the hierarchy
// (whether or not the behaviour is enabled); OnEnable/OnDisable follow the behaviour's enabled
// flag and the object's activity; OnStart runs once before the first update or after-update
// call; OnDestroy runs only for behaviours that had OnCreate. An exception escaping a callback
// is logged and ends only that call.
//
// The engine visits a behaviour in a step only when its type has that step's callback
// (OnPhysicsStep, OnUpdate, OnAfterUpdate): behaviours made by AddComponent<T> or by a registered
// type's factory carry what their type declares; any other behaviour is visited in every step.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class SceneObject;
class Transform;
class Collider;

namespace detail {
struct StepCallbacks;
}

class Component : public Object {
public:
    // The owning scene object; raises MissingObjectError once the component is destroyed.
    Ref<SceneObject> sceneObject() const;
    Transform& transform() const;
    // Name of the owning object (components have no name of their own).
    const std::string& objectName() const;
    // The owner as a raw pointer, null once detached; never raises.
    SceneObject* ownerOrNull() const { return _owner; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool CompareTag(const std::string& tag) const;
    bool IsBehaviour() const { return _isBehaviour; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;
    SceneObject* _owner = nullptr;  // set while attached
    Ref<Object> _ownerKeep;         // keeps the owner alive as long as the component
    bool _isBehaviour = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, created and its object active in the hierarchy: OnEnable has run and OnDisable not since.
    bool isActiveAndEnabled() const { return _live; }
    bool started() const { return _started; }
    bool created() const { return _created; }

    // Engine callbacks; every one is optional.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    Behaviour() { _isBehaviour = true; }

private:
    friend class Engine;
    friend class SceneObject;
    friend struct detail::StepCallbacks;
    static constexpr uint32_t kNotInStep = UINT32_MAX;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    uint8_t _stepCallbacks = 0b111;  // bit per step list (physics, update, after-update) it belongs to
    uint32_t _stepIndex[3] = {kNotInStep, kNotInStep, kNotInStep};  // its entry in each step list
    uint64_t _liveSerial = 0;                                       // step serial at which OnEnable last ran
    size_t _slot = SIZE_MAX;                                        // index in the engine's behaviour list
};

namespace detail {

// Which of the step callbacks a behaviour type T has: a step's bit is clear only when T inherits
// that callback from Behaviour unchanged (no class from Behaviour down to T declares it). A
// callback that cannot be named from here (declared private or protected) counts as declared.
struct StepCallbacks {
    template <class T>
    static constexpr bool InheritsOnPhysicsStep = requires {
        requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
    };
    template <class T>
    static constexpr bool InheritsOnUpdate = requires {
        requires std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>;
    };
    template <class T>
    static constexpr bool InheritsOnAfterUpdate = requires {
        requires std::is_same_v<decltype(&T::OnAfterUpdate), void (Behaviour::*)()>;
    };

    template <class T>
    static constexpr uint8_t Of() {
        return static_cast<uint8_t>((InheritsOnPhysicsStep<T> ? 0 : 1) | (InheritsOnUpdate<T> ? 0 : 2) |
                                    (InheritsOnAfterUpdate<T> ? 0 : 4));
    }
    // Marks a new component of type T (before it is attached) with its type's step callbacks.
    template <class T>
    static T* Declare(T* component) {
        if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(component)->_stepCallbacks = Of<T>();
        return component;
    }
};

}  // namespace detail

}  // namespace platform

#pragma once
// The engine: owns every live scene object and behaviour, runs the frame and the lifecycle.
//
// One frame, in order (within a step behaviours are called in creation order; one enabled
// during a step takes part from the next step on):
//  1. Input hooks (window events), then asynchronous scene loads that have fallen due;
//  2. pending OnStarts (repeated until none is pending);
//  3. once per fixed step due by scaled time (at most Time::maximumPhysicsStepsPerFrame):
//     OnPhysicsStep, then the hooks PhysicsStreams, PhysicsWorld, PhysicsTriggers, AfterPhysics;
//  4. pending OnStarts;  5. OnUpdate, then UpdateStreams, UiEvents, Resumptions, Navigation,
//     Animators, Tweens;  6. pending OnStarts;  7. OnAfterUpdate, AfterUpdateStreams, then (7b)
//     deferred destruction;  8. CameraBrain, Render;  9. EndOfFrame.
// Services plug into the steps with AddFrameHook. Every callback and hook runs behind a guard
// (CallGuarded). Steps 3, 5 and 7 walk a list per step of the behaviours whose type has that
// step's callback (see Component.h); a behaviour takes part from the first step that begins after
// it became both enabled and started, and drops out of the walks at once when it is disabled or
// destroyed.
// Services that keep per-engine state live in the engine's service slots (below).
//
// The implementation: Engine.cpp (lifetime, hooks, services, the frame), EngineLifecycle.cpp
// (registration, enabling and disabling, activation, destruction).
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {

class SceneObject;
class Scene;

enum class FrameSlot {
    Input,
    PhysicsStreams,
    PhysicsWorld,
    PhysicsTriggers,
    AfterPhysics,
    UpdateStreams,
    UiEvents,
    Resumptions,
    Navigation,
    Animators,
    Tweens,
    AfterUpdateStreams,
    CameraBrain,
    Render,
    EndOfFrame,
    Count
};

enum class ModuleHook { BeforeFirstScene, AfterFirstSceneLoaded, Shutdown };

struct RunOptions {
    int frames = -1;                   // stop after this many frames; -1 runs until quit
    std::optional<double> fixedDelta;  // every frame advances this much; otherwise wall clock
};

struct EngineOptions {
    bool headless = true;
    // Whether the mixer opens an audio device. Unset: a windowed engine opens one and a headless
    // engine none (its mixer runs silent and nothing initialises or probes the sound system).
    // Tests that read what SDL's disk driver receives ask for one while headless.
    std::optional<bool> audioDevice;
    bool development = false;
    std::optional<uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
};

namespace detail {
size_t NextServiceIndex();
// A number per service type, the index of its slot in every engine.
template <class T>
size_t ServiceIndex() {
    static const size_t index = NextServiceIndex();
    return index;
}
}  // namespace detail

// Runs f; an exception is written to the log with its message and ends only that call. Returns
// false when f threw.
template <class F>
bool CallGuarded(F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("Unknown exception");
    }
    return false;
}

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One engine exists at a time (tests make one per test through the test host).
    static Engine& Instance();
    static Engine* TryInstance();

    // Runs the BeforeFirstScene module hooks. Called once, before the first scene loads.
    void StartUp();
    // Loads the first scene and runs the AfterFirstSceneLoaded hooks. False for an unknown scene.
    bool LoadFirstScene(const std::string& name);
    // Runs the AfterFirstSceneLoaded hooks for a first scene built by code.
    void FirstSceneLoaded();

    // One frame with the given unscaled delta (seconds), used as given.
    void RunFrame(double unscaledDelta);
    // The main loop: frames until Application::Quit or the frame limit. With a fixed delta every
    // frame advances by it and nothing sleeps; otherwise the measured frame time (capped at
    // Time::maximumDeltaTime) is used and the loop sleeps to the frame-rate target.
    void Run(const RunOptions& options);
    // Shuts down: OnApplicationQuit to every live behaviour, then every object is destroyed in
    // reverse order of creation. Also done by the destructor.
    void Shutdown();
    bool isShutDown() const { return _shutDown; }

    // The app went to the background (true) or came back; tells behaviours and the hooks.
    void SetPaused(bool paused);
    int AddPauseListener(std::function<void(bool)> listener);
    void RemovePauseListener(int id);

    // Lifecycle listeners for services that keep per-object state (routines, streams tied to an
    // object, pools): told after a behaviour's OnDisable and after an object (scene object,
    // component or asset) has been destroyed. Return an id for RemoveLifecycleListener.
    int AddBehaviourDisabledListener(std::function<void(Behaviour&)> listener);
    int AddObjectDestroyedListener(std::function<void(Object&)> listener);
    void RemoveLifecycleListener(int id);

    int AddFrameHook(FrameSlot slot, std::function<void()> hook);
    void RemoveFrameHook(int id);
    // Module hooks are process-wide and run in every engine: BeforeFirstScene at StartUp,
    // AfterFirstSceneLoaded after the first scene's objects had OnCreate and OnEnable and before any
    // OnStart, Shutdown at shutdown before the services are destroyed.
    static void AddModuleHook(ModuleHook when, std::function<void(Engine&)> hook);

    // Service slots, so that no per-engine state outlives its engine or reaches the next one: at
    // most one object of each type T per engine (the physics world, navigation,
    // tweens, the mixer, the console, the reactive and task runtimes). EmplaceService makes one,
    // replacing any earlier one; Service<T>() returns it, constructing T from the Engine& on first
    // use, and null once shutdown has begun; FindService never makes one. A service is destroyed by
    // RemoveService, or at shutdown after the Shutdown module hooks, newest first; it leaves its
    // slot before its destructor runs, so it is not found while it is being destroyed.
    template <class T, class... Args>
    T& EmplaceService(Args&&... args);
    template <class T>
    T* Service();
    template <class T>
    T* FindService() const;
    template <class T>
    void RemoveService() {
        DestroyService(detail::ServiceIndex<T>());
    }

    // Steps and serials for services that need to know where the frame is.
    uint64_t stepSerial() const { return _stepSerial; }
    bool inAfterUpdate() const { return _inAfterUpdate; }
    const EngineOptions& options() const { return _options; }

    size_t liveObjectCount() const { return _objectCount; }
    size_t behaviourCount() const { return _behaviourCount; }

    // Lifecycle entry points used by SceneObject and Object (not for game code).
    void RegisterObject(SceneObject& object);
    void RegisterBehaviour(Behaviour& behaviour);
    void ComponentAttached(SceneObject& object, Component& component);
    void Activated(const std::vector<SceneObject*>& objects);
    void Deactivated(const std::vector<SceneObject*>& objects);
    void BehaviourEnabledChanged(Behaviour& behaviour);
    void QueueDestroy(Object& object, float delay);
    void DestroyNow(Object& object);
    void DestroyAllNonPersistent();
    void ForEachLiveObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit);
    void QueueAsyncSceneLoad(std::function<void()> load);

private:
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    void RunHooks(FrameSlot slot);
    void DrainStarts();
    // Behaviours whose type has one step's callback, in creation order. `joined` is the step serial
    // at which the behaviour last became enabled and started, 0 while it is not (or is gone).
    // The entry's Ref keeps the behaviour alive while a walk may be inside its callback: one
    // destroyed during a walk is released when the walk ends.
    struct StepEntry {
        Ref<Behaviour> behaviour;
        uint64_t joined;
    };
    struct StepList {
        std::vector<StepEntry> entries;
        size_t gone = 0;  // entries of destroyed behaviours, dropped by CompactLists
    };
    enum Step { kPhysicsStep, kUpdate, kAfterUpdate, kStepCount };
    template <class Call>
    void RunStep(Step step, Call call);
    template <class Call>
    void RunBehaviourStep(Call call);
    void JoinSteps(Behaviour& b);
    void LeaveSteps(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void PhysicsTick();
    void ProcessDestroyQueue();
    void DestroySceneObjectNow(SceneObject& object);
    // Disables every live behaviour, newest object first, destroying nothing.
    void DisableEveryBehaviour();
    void DestroyComponentNow(Component& component);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void CompactLists();
    void RunModuleHooks(ModuleHook when);
    void DestroyService(size_t index);
    void DestroyServices();

    EngineOptions _options;
    std::vector<Ref<SceneObject>> _objects;  // creation order, nulls where destroyed
    size_t _objectCount = 0;
    std::vector<Behaviour*> _behaviours;  // creation order, nulls where destroyed
    size_t _behaviourCount = 0;
    StepList _steps[kStepCount];
    int _walkingSteps = 0;
    std::vector<Ref<Behaviour>> _releasedInStep;
    std::vector<Ref<Behaviour>> _pendingStarts;
    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<PendingDestroy> _destroyQueue;
    struct AsyncLoad {
        int frame;
        std::function<void()> load;
    };
    std::vector<AsyncLoad> _asyncLoads;
    std::vector<std::unique_ptr<Hook>> _hooks[static_cast<int>(FrameSlot::Count)];
    bool _hooksRemoved = false;
    std::vector<std::pair<int, std::function<void(bool)>>> _pauseListeners;
    std::vector<std::pair<int, std::function<void(Behaviour&)>>> _disabledListeners;
    std::vector<std::pair<int, std::function<void(Object&)>>> _destroyedListeners;
    void NotifyDestroyed(Object& object);
    struct ServiceSlot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
        uint64_t order = 0;  // of creation
    };
    std::vector<ServiceSlot> _services;  // by detail::ServiceIndex<T>()
    uint64_t _nextServiceOrder = 1;
    int _nextHookId = 1;
    uint64_t _stepSerial = 1;
    double _physicsAccumulator = 0;
    bool _inAfterUpdate = false;
    bool _shutDown = false;
    bool _startedUp = false;
    bool _paused = false;
};

template <class T, class... Args>
T& Engine::EmplaceService(Args&&... args) {
    const size_t index = detail::ServiceIndex<T>();
    DestroyService(index);
    auto made = std::make_unique<T>(std::forward<Args>(args)...);  // may make services of its own
    if (_services.size() <= index) _services.resize(index + 1);
    T* service = made.release();
    _services[index] = {service, [](void* p) { delete static_cast<T*>(p); }, _nextServiceOrder++};
    return *service;
}

template <class T>
T* Engine::Service() {
    if (T* found = FindService<T>()) return found;
    if (_shutDown) return nullptr;
    return &EmplaceService<T>(*this);
}

template <class T>
T* Engine::FindService() const {
    const size_t index = detail::ServiceIndex<T>();
    return index < _services.size() ? static_cast<T*>(_services[index].object) : nullptr;
}

// The running engine's service T, made on first use (see Engine::Service); null without a running
// engine or once it has begun shutting down.
template <class T>
T* CurrentService() {
    Engine* engine = Engine::TryInstance();
    return engine ? engine->Service<T>() : nullptr;
}

// The running engine's service T if it has one; never makes one.
template <class T>
T* FindCurrentService() {
    Engine* engine = Engine::TryInstance();
    return engine ? engine->FindService<T>() : nullptr;
}

}  // namespace platform

#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

Engine* g_engine = nullptr;

std::vector<std::pair<ModuleHook, std::function<void(Engine&)>>>& ModuleHooks() {
    static std::vector<std::pair<ModuleHook, std::function<void(Engine&)>>> hooks;
    return hooks;
}

// Objects of the subtree, children before their parents (with a stack of its own: any depth).
void CollectPostOrder(SceneObject& object, std::vector<SceneObject*>& out) {
    std::vector<std::pair<SceneObject*, size_t>> stack{{&object, 0}};
    while (!stack.empty()) {
        auto& [o, next] = stack.back();
        const auto& children = o->transform().children();
        if (next < children.size()) {
            SceneObject* child = children[next++]->ownerOrNull();
            stack.emplace_back(child, 0);
        } else {
            out.push_back(o);
            stack.pop_back();
        }
    }
}

template <class F>
void ForEachBehaviour(SceneObject& object, F&& f) {
    auto components = object.components();  // a callback may add or remove components
    for (auto& c : components)
        if (c->IsBehaviour() && c->IsAlive()) f(static_cast<Behaviour&>(*c));
}

}  // namespace

size_t detail::NextServiceIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    if (g_engine) throw std::logic_error("An engine is already running");
    g_engine = this;
    Time::s = Time::State{};
    Application::Reset();
    Application::SetDevelopmentBuild(_options.development);
    Application::SetHeadless(_options.headless);
    Application::SetPersistentDataPath(_options.dataDir);
    Application::SetAssetsPath(_options.assetsDir);
    Screen::Reset();
    Random::InitState(_options.seed
                          ? *_options.seed
                          : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    SceneManager::ResetScenes();
}

Engine::~Engine() {
    Shutdown();
    DestroyServices();  // any made after shutdown
    SceneManager::ResetScenes();
    g_engine = nullptr;
}

Engine& Engine::Instance() {
    if (!g_engine) throw std::logic_error("No engine is running");
    return *g_engine;
}

Engine* Engine::TryInstance() {
    return g_engine;
}

void Engine::AddModuleHook(ModuleHook when, std::function<void(Engine&)> hook) {
    ModuleHooks().emplace_back(when, std::move(hook));
}

void Engine::RunModuleHooks(ModuleHook when) {
    auto hooks = ModuleHooks();
    for (auto& [w, hook] : hooks)
        if (w == when) CallGuarded([&] { hook(*this); });
}

void Engine::StartUp() {
    if (_startedUp) return;
    _startedUp = true;
    RunModuleHooks(ModuleHook::BeforeFirstScene);
}

bool Engine::LoadFirstScene(const std::string& name) {
    StartUp();
    if (!SceneManager::LoadScene(name)) return false;
    FirstSceneLoaded();
    return true;
}

void Engine::FirstSceneLoaded() {
    StartUp();
    RunModuleHooks(ModuleHook::AfterFirstSceneLoaded);
}

int Engine::AddFrameHook(FrameSlot slot, std::function<void()> hook) {
    int id = _nextHookId++;
    _hooks[static_cast<int>(slot)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (auto& list : _hooks)
        for (auto& h : list)
            if (h->id == id) {
                h->fn = nullptr;
                _hooksRemoved = true;
            }
}

void Engine::RunHooks(FrameSlot slot) {
    auto& list = _hooks[static_cast<int>(slot)];
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Hook* hook = list[i].get();
        if (hook->fn) CallGuarded(hook->fn);
    }
}

// ---- registration and lifecycle ----

void Engine::RegisterObject(SceneObject& object) {
    object._slot = _objects.size();
    _objects.emplace_back(&object);
    ++_objectCount;
}

void Engine::RegisterBehaviour(Behaviour& behaviour) {
    behaviour._slot = _behaviours.size();
    _behaviours.push_back(&behaviour);
    ++_behaviourCount;
    for (int step = 0; step < kStepCount; ++step) {
        if (!(behaviour._stepCallbacks & (1u << step))) continue;
        auto& entries = _steps[step].entries;
        behaviour._stepIndex[step] = static_cast<uint32_t>(entries.size());
        entries.push_back({Ref<Behaviour>(&behaviour), 0});
    }
}

void Engine::UnregisterBehaviour(Behaviour& b) {
    b._live = false;
    if (b._slot < _behaviours.size() && _behaviours[b._slot] == &b) {
        _behaviours[b._slot] = nullptr;
        --_behaviourCount;
    }
    for (int step = 0; step < kStepCount; ++step) {
        const uint32_t index = std::exchange(b._stepIndex[step], Behaviour::kNotInStep);
        if (index == Behaviour::kNotInStep) continue;
        StepEntry& entry = _steps[step].entries[index];
        entry.joined = 0;
        if (_walkingSteps > 0) {
            _releasedInStep.push_back(std::move(entry.behaviour));
        } else {
            entry.behaviour.Reset();
        }
        ++_steps[step].gone;
    }
}

// A behaviour takes part in steps while it is enabled and started; from the next step on, since
// _stepSerial is the serial of the step running now (or of the last one).
void Engine::JoinSteps(Behaviour& b) {
    for (int step = 0; step < kStepCount; ++step)
        if (b._stepIndex[step] != Behaviour::kNotInStep) _steps[step].entries[b._stepIndex[step]].joined = _stepSerial;
}

void Engine::LeaveSteps(Behaviour& b) {
    for (int step = 0; step < kStepCount; ++step)
        if (b._stepIndex[step] != Behaviour::kNotInStep) _steps[step].entries[b._stepIndex[step]].joined = 0;
}

void Engine::Enable(Behaviour& b) {
    b._live = true;
    b._liveSerial = _stepSerial;
    if (b._started) JoinSteps(b);
    if (!b._started && !b._startQueued) {
        b._startQueued = true;
        _pendingStarts.emplace_back(&b);
    }
    CallGuarded([&] { b.OnEnable(); });
}

void Engine::Disable(Behaviour& b) {
    b._live = false;
    LeaveSteps(b);
    CallGuarded([&] { b.OnDisable(); });
    for (size_t i = 0; i < _disabledListeners.size(); ++i) {
        auto listener = _disabledListeners[i].second;
        CallGuarded([&] { listener(b); });
    }
}

void Engine::NotifyDestroyed(Object& object) {
    for (size_t i = 0; i < _destroyedListeners.size(); ++i) {
        auto listener = _destroyedListeners[i].second;
        CallGuarded([&] { listener(object); });
    }
}

int Engine::AddBehaviourDisabledListener(std::function<void(Behaviour&)> listener) {
    int id = _nextHookId++;
    _disabledListeners.emplace_back(id, std::move(listener));
    return id;
}

int Engine::AddObjectDestroyedListener(std::function<void(Object&)> listener) {
    int id = _nextHookId++;
    _destroyedListeners.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemoveLifecycleListener(int id) {
    std::erase_if(_disabledListeners, [id](auto& l) { return l.first == id; });
    std::erase_if(_destroyedListeners, [id](auto& l) { return l.first == id; });
}

void Engine::ComponentAttached(SceneObject& object, Component& component) {
    if (!component.IsBehaviour()) return;
    auto& b = static_cast<Behaviour&>(component);
    RegisterBehaviour(b);
    if (!object.activeInHierarchy()) return;
    Ref<Behaviour> keep(&b);
    b._created = true;
    CallGuarded([&] { b.OnCreate(); });
    if (b.IsAlive() && b._enabled && !b._live && b._owner && b._owner->activeInHierarchy()) Enable(b);
}

void Engine::Activated(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<SceneObject>> keep(objects.begin(), objects.end());
    for (auto& o : keep) {
        if (!o || !o->activeInHierarchy()) continue;
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._created) return;
            b._created = true;
            CallGuarded([&] { b.OnCreate(); });
        });
    }
    for (auto& o : keep) {
        if (!o || !o->activeInHierarchy()) continue;
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._created && b._enabled && !b._live && o->activeInHierarchy() && !b._destroying) Enable(b);
        });
    }
}

void Engine::Deactivated(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<SceneObject>> keep(objects.begin(), objects.end());
    for (auto& o : keep) {
        if (!o) continue;
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._live && !o->activeInHierarchy()) Disable(b);
        });
    }
}

void Engine::BehaviourEnabledChanged(Behaviour& b) {
    SceneObject* owner = b.ownerOrNull();
    if (!owner || !owner->activeInHierarchy() || !b._created || b._destroying) return;
    if (b._enabled && !b._live) {
        Enable(b);
    } else if (!b._enabled && b._live) {
        Disable(b);
    }
}

void Engine::QueueDestroy(Object& object, float delay) {
    if (!object.IsAlive() || object._destroying) return;
    double due = Time::timeAsDouble() + std::max(0.0f, delay);
    if (delay <= 0.0f) {
        if (object._destroyPending) return;
        object._destroyPending = true;
    }
    _destroyQueue.push_back({Ref<Object>(&object), delay <= 0.0f ? -1.0 : due});
}

void Engine::DestroyNow(Object& object) {
    if (!object.IsAlive() || object._destroying) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroySceneObjectNow(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Destroying a Transform is not permitted; destroy its scene object '" + component->objectName() +
                       "' instead.");
            return;
        }
        DestroyComponentNow(*component);
    } else {
        object._destroying = true;
        object.MarkDestroyed();
        CallGuarded([&] { object.OnObjectDestroyed(); });
        NotifyDestroyed(object);
    }
}

void Engine::DestroySceneObjectNow(SceneObject& root) {
    Ref<SceneObject> keepRoot(&root);
    std::vector<SceneObject*> order;
    CollectPostOrder(root, order);
    std::vector<Ref<SceneObject>> keep(order.begin(), order.end());
    for (auto& o : keep) {
        o->_destroying = true;
        for (auto& c : o->_components) c->_destroying = true;
    }
    for (auto& o : keep)
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._live) Disable(b);
        });
    for (auto& o : keep)
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._created) CallGuarded([&] { b.OnDestroy(); });
        });

    Transform& t = *root._transform;
    if (t._parent) {
        t._parent->RemoveChild(t);
        t._parent = nullptr;
    } else if (root._scene) {
        root._scene->RemoveRoot(root);
    }
    std::vector<Ref<Component>> components;
    for (auto& o : keep) {
        for (auto& c : o->_components) {
            if (!_destroyedListeners.empty()) components.push_back(c);
            if (c->IsBehaviour()) UnregisterBehaviour(static_cast<Behaviour&>(*c));
            c->MarkDestroyed();
            c->_owner = nullptr;
            c->_ownerKeep.Reset();
        }
        o->_components.clear();
        o->_transform = nullptr;
        o->_activeInHierarchy = false;
        o->_scene = nullptr;
        o->MarkDestroyed();
        if (o->_slot < _objects.size() && _objects[o->_slot].get() == o.get()) {
            _objects[o->_slot] = nullptr;
            --_objectCount;
        }
    }
    if (!_destroyedListeners.empty()) {
        for (auto& c : components) NotifyDestroyed(*c);
        for (auto& o : keep) NotifyDestroyed(*o);
    }
}

void Engine::DestroyComponentNow(Component& component) {
    Ref<Component> keep(&component);
    component._destroying = true;
    if (component.IsBehaviour()) {
        auto& b = static_cast<Behaviour&>(component);
        if (b._live) Disable(b);
        if (b._created) CallGuarded([&] { b.OnDestroy(); });
        UnregisterBehaviour(b);
    }
    if (SceneObject* owner = component.ownerOrNull()) {
        Ref<SceneObject> keepOwner(owner);
        std::erase_if(owner->_components, [&](const Ref<Component>& c) { return c.get() == &component; });
    }
    component.MarkDestroyed();
    component._owner = nullptr;
    component._ownerKeep.Reset();
    NotifyDestroyed(component);
}

void Engine::DestroyAllNonPersistent() {
    Scene* persistent = &SceneManager::PersistentScene();
    for (size_t i = _objects.size(); i-- > 0;) {
        Ref<SceneObject> o = i < _objects.size() ? _objects[i] : Ref<SceneObject>();
        if (!o || o->_destroying) continue;
        if (o->_transform->parent()) continue;  // children go with their root
        if (o->_scene == persistent) continue;
        DestroySceneObjectNow(*o);
    }
}

void Engine::ProcessDestroyQueue() {
    while (true) {
        std::vector<Ref<Object>> due;
        double now = Time::timeAsDouble();
        for (auto it = _destroyQueue.begin(); it != _destroyQueue.end();) {
            if (it->dueTime <= now) {
                due.push_back(std::move(it->object));
                it = _destroyQueue.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        for (auto& o : due) {
            o->_destroyPending = false;
            DestroyNow(*o);
        }
    }
}

void Engine::ForEachLiveObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    size_t count = _objects.size();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* o = _objects[i].get();
        if (!o || !o->IsAlive()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (!visit(*o)) return;
    }
}

void Engine::QueueAsyncSceneLoad(std::function<void()> load) {
    _asyncLoads.push_back({Time::frameCount(), std::move(load)});
}

// ---- the frame ----

void Engine::DrainStarts() {
    while (!_pendingStarts.empty()) {
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (auto& b : batch) {
            b->_startQueued = false;
            if (!b || !b->_live || b->_started) continue;
            b->_started = true;
            JoinSteps(*b);
            CallGuarded([&] { b->OnStart(); });
        }
    }
}

template <class Call>
void Engine::RunStep(Step step, Call call) {
    const uint64_t serial = ++_stepSerial;
    const std::vector<StepEntry>& entries = _steps[step].entries;  // may grow during the walk
    const size_t count = entries.size();
    ++_walkingSteps;  // the list's Ref keeps each behaviour alive through its call
    for (size_t i = 0; i < count; ++i) {
        const uint64_t joined = entries[i].joined;
        if (joined == 0 || joined == serial) continue;
        Behaviour& b = *entries[i].behaviour.get();
        CallGuarded([&] { call(b); });
    }
    if (--_walkingSteps == 0) _releasedInStep.clear();
}

template <class Call>
void Engine::RunBehaviourStep(Call call) {
    uint64_t serial = ++_stepSerial;
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_live || !b->_started || b->_liveSerial == serial) continue;
        Ref<Behaviour> keep(b);
        CallGuarded([&] { call(*b); });
    }
}

void Engine::PhysicsTick() {
    Time::s.inPhysicsStep = true;
    RunStep(kPhysicsStep, [](Behaviour& b) { b.OnPhysicsStep(); });
    RunHooks(FrameSlot::PhysicsStreams);
    RunHooks(FrameSlot::PhysicsWorld);
    RunHooks(FrameSlot::PhysicsTriggers);
    RunHooks(FrameSlot::AfterPhysics);
    Time::s.inPhysicsStep = false;
}

void Engine::RunFrame(double unscaledDelta) {
    if (_shutDown) return;
    if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
    Time::State& t = Time::s;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    t.deltaTime = static_cast<float>(unscaledDelta * t.timeScale);
    t.unscaledTime += unscaledDelta;
    t.realtimeSinceStartup += unscaledDelta;
    t.time += static_cast<double>(t.deltaTime);
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + 0.2f * (t.deltaTime - t.smoothDeltaTime);

    // 1. input, then scene loads queued on earlier frames
    RunHooks(FrameSlot::Input);
    if (!_asyncLoads.empty()) {
        std::vector<AsyncLoad> due, later;
        for (auto& load : _asyncLoads) (load.frame < t.frameCount ? due : later).push_back(std::move(load));
        _asyncLoads = std::move(later);
        for (auto& load : due) CallGuarded(load.load);
    }
    // 2.
    DrainStarts();
    // 3. fixed steps
    _physicsAccumulator += t.deltaTime;
    double step = t.fixedDeltaTime;
    int steps = 0;
    while (_physicsAccumulator + 1e-7 >= step && steps < Time::maximumPhysicsStepsPerFrame) {
        _physicsAccumulator -= step;
        t.fixedTime += step;
        PhysicsTick();
        ++steps;
    }
    if (_physicsAccumulator >= step) _physicsAccumulator = 0;  // over the cap: the excess is dropped
    if (_physicsAccumulator < 0) _physicsAccumulator = 0;
    // 4.
    DrainStarts();
    // 5.
    RunStep(kUpdate, [](Behaviour& b) { b.OnUpdate(); });
    RunHooks(FrameSlot::UpdateStreams);
    RunHooks(FrameSlot::UiEvents);
    RunHooks(FrameSlot::Resumptions);
    RunHooks(FrameSlot::Navigation);
    RunHooks(FrameSlot::Animators);
    RunHooks(FrameSlot::Tweens);
    // 6.
    DrainStarts();
    // 7.
    _inAfterUpdate = true;
    RunStep(kAfterUpdate, [](Behaviour& b) { b.OnAfterUpdate(); });
    RunHooks(FrameSlot::AfterUpdateStreams);
    _inAfterUpdate = false;
    ProcessDestroyQueue();
    // 8.
    RunHooks(FrameSlot::CameraBrain);
    RunHooks(FrameSlot::Render);
    // 9.
    RunHooks(FrameSlot::EndOfFrame);
    ++_stepSerial;
    CompactLists();
}

void Engine::Run(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Application::quitRequested() || _shutDown) break;
        double delta;
        if (options.fixedDelta) {
            delta = *options.fixedDelta;
        } else {
            auto now = Clock::now();
            delta = std::min<double>(std::chrono::duration<double>(now - last).count(), Time::maximumDeltaTime);
            last = now;
            if (frame == 0) delta = 0;
        }
        RunFrame(delta);
        if (!options.fixedDelta && Application::targetFrameRate() > 0) {
            auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / Application::targetFrameRate()));
            std::this_thread::sleep_until(frameEnd);
        }
    }
}

void Engine::CompactLists() {
    for (int step = 0; step < kStepCount; ++step) {
        StepList& list = _steps[step];
        if (list.entries.size() <= 64 || list.gone * 2 < list.entries.size()) continue;
        size_t kept = 0;
        for (size_t i = 0; i < list.entries.size(); ++i) {
            Behaviour* b = list.entries[i].behaviour.get();
            if (!b) continue;
            b->_stepIndex[step] = static_cast<uint32_t>(kept);
            if (kept != i) list.entries[kept] = std::move(list.entries[i]);
            ++kept;
        }
        list.entries.resize(kept);
        list.gone = 0;
    }
    if (_behaviours.size() > 64 && _behaviourCount * 2 < _behaviours.size()) {
        std::vector<Behaviour*> compact;
        compact.reserve(_behaviourCount);
        for (Behaviour* b : _behaviours)
            if (b) {
                b->_slot = compact.size();
                compact.push_back(b);
            }
        _behaviours = std::move(compact);
    }
    if (_objects.size() > 64 && _objectCount * 2 < _objects.size()) {
        std::vector<Ref<SceneObject>> compact;
        compact.reserve(_objectCount);
        for (auto& o : _objects)
            if (o.get()) {
                o->_slot = compact.size();
                compact.push_back(std::move(o));
            }
        _objects = std::move(compact);
    }
    if (_hooksRemoved) {
        for (auto& list : _hooks) std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return !h->fn; });
        _hooksRemoved = false;
    }
}

void Engine::DestroyService(size_t index) {
    if (index >= _services.size() || !_services[index].object) return;
    const ServiceSlot slot = std::exchange(_services[index], {});
    slot.destroy(slot.object);
}

void Engine::DestroyServices() {
    while (true) {
        size_t newest = _services.size();
        for (size_t i = 0; i < _services.size(); ++i)
            if (_services[i].object && (newest == _services.size() || _services[i].order > _services[newest].order))
                newest = i;
        if (newest == _services.size()) return;
        DestroyService(newest);
    }
}

void Engine::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    Application::s.focused = !paused;
    RunBehaviourStep([paused](Behaviour& b) { b.OnApplicationPause(paused); });
    auto listeners = _pauseListeners;
    for (auto& [id, listener] : listeners) CallGuarded([&] { listener(paused); });
}

int Engine::AddPauseListener(std::function<void(bool)> listener) {
    int id = _nextHookId++;
    _pauseListeners.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemovePauseListener(int id) {
    std::erase_if(_pauseListeners, [id](auto& l) { return l.first == id; });
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_created) continue;
        Ref<Behaviour> keep(b);
        CallGuarded([&] { b->OnApplicationQuit(); });
    }
    // Every behaviour is disabled before anything is destroyed, as a scene unloads (a child made after
    // its parent is destroyed first, and must not find the parent still live).
    for (size_t i = _objects.size(); i-- > 0;) {
        Ref<SceneObject> o = i < _objects.size() ? _objects[i] : Ref<SceneObject>();
        if (!o || !o->IsAlive() || o->_destroying) continue;
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._live) Disable(b);
        });
    }
    for (size_t i = _objects.size(); i-- > 0;) {
        Ref<SceneObject> o = i < _objects.size() ? _objects[i] : Ref<SceneObject>();
        if (o && o->IsAlive() && !o->_destroying) DestroySceneObjectNow(*o);
    }
    for (auto& pending : _destroyQueue)
        if (pending.object && pending.object->IsAlive()) DestroyNow(*pending.object);
    _destroyQueue.clear();
    _pendingStarts.clear();
    _asyncLoads.clear();
    RunModuleHooks(ModuleHook::Shutdown);
    DestroyServices();
    for (auto& list : _hooks) list.clear();
    _objects.clear();
    _behaviours.clear();
    for (auto& list : _steps) list = {};
}

}  // namespace platform

/*
 * Drives the program frame by frame: Run picks each delta, RunFrame turns it into clock values,
 * physics ticks, behaviour callbacks and hooks, and Shutdown takes everything down once. Callbacks
 * and hooks go through CallGuarded, so one that throws does not stop the frame. Removed hooks and
 * destroyed behaviours leave empty entries behind, which keeps the indices of a running walk
 * valid, and CompactLists closes the gaps at the end of a frame. The step serial, raised by each
 * walk, keeps a behaviour enabled during a step out of that same step.
 */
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

// A function-local static is built on first use, so a hook added during another source file's
// static initialisation finds the list ready.
std::vector<std::pair<ModuleHook, std::function<void(Engine&)>>>& ModuleHooks() {
    static std::vector<std::pair<ModuleHook, std::function<void(Engine&)>>> hooks;
    return hooks;
}

}  // namespace

size_t detail::NextServiceIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    // Throwing before g_engine is assigned leaves the running engine registered; the destructor
    // does not run for an object whose constructor threw.
    if (g_engine) throw std::logic_error("An engine is already running");
    g_engine = this;
    Time::s = Time::State{};
    // Reset must precede the setters, as it would wipe the options they apply.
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
    // Cleared last, so Instance() still answers while services and scenes are torn down.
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
    // Walks a copy, because a hook may add another and make the list reallocate. The added one
    // first runs at a later call.
    auto hooks = ModuleHooks();
    for (auto& [w, hook] : hooks)
        if (w == when) CallGuarded([&] { hook(*this); });
}

void Engine::StartUp() {
    if (_startedUp) return;
    // Set before the hooks run, so a hook that calls StartUp returns at once instead of recursing.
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
    // The count is fixed up front: a hook added to this slot during the walk waits for the slot's
    // next run.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Each Hook has its own heap allocation, so this pointer stays good when the list
        // reallocates.
        Hook* hook = list[i].get();
        if (hook->fn) CallGuarded(hook->fn);
    }
}

// ---- the frame ----

void Engine::DrainStarts() {
    while (!_pendingStarts.empty()) {
        // The batch is taken out whole because an OnStart may queue further starts. Those land in
        // the emptied member and run in the next turn of the loop.
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (auto& b : batch) {
            b->_startQueued = false;
            if (!b || !b->_live || b->_started) continue;
            // Marked before the call, so an OnStart that throws is not tried again.
            b->_started = true;
            JoinSteps(*b);
            CallGuarded([&] { b->OnStart(); });
        }
    }
}

// Calls the behaviours that joined before this walk began. If the walk raises the serial to 8, a
// behaviour joining during it is stamped 8 and skipped; the next walk has serial 9 and calls it.
// The stamp is read on each turn, so one set to 0 by an earlier callback is skipped too.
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
    // Walks can nest, so the held references are let go only when the outermost one ends.
    if (--_walkingSteps == 0) _releasedInStep.clear();
}

// Walks the full behaviour list, for callbacks that have no step list of their own. That list
// holds raw pointers, so a Ref is taken around each call in case the callback destroys its own
// behaviour.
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
    // The negated comparison also catches NaN, which fails every ordering test, and turns it into
    // 0 like a negative delta.
    if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
    Time::State& t = Time::s;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    t.deltaTime = static_cast<float>(unscaledDelta * t.timeScale);
    t.unscaledTime += unscaledDelta;
    t.realtimeSinceStartup += unscaledDelta;
    t.time += static_cast<double>(t.deltaTime);
    // Moves a fifth of the way to the new delta: from 0.010 with a delta of 0.020 it becomes
    // 0.012. The first frame has no history and takes its delta as it is.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + 0.2f * (t.deltaTime - t.smoothDeltaTime);

    // 1. input, then scene loads queued on earlier frames
    RunHooks(FrameSlot::Input);
    if (!_asyncLoads.empty()) {
        std::vector<AsyncLoad> due, later;
        for (auto& load : _asyncLoads) (load.frame < t.frameCount ? due : later).push_back(std::move(load));
        // The queue is replaced before the due loads run, so a load that queues another adds to
        // the new queue. A load stamped with frame 5 is due from frame 6.
        _asyncLoads = std::move(later);
        for (auto& load : due) CallGuarded(load.load);
    }
    // 2.
    DrainStarts();
    // 3. fixed steps
    _physicsAccumulator += t.deltaTime;
    double step = t.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two ticks run and about 0.01 carries over to the
    // next frame. The small tolerance lets a sum that rounding left just short of a step still
    // tick.
    while (_physicsAccumulator + 1e-7 >= step && steps < Time::maximumPhysicsStepsPerFrame) {
        _physicsAccumulator -= step;
        t.fixedTime += step;
        PhysicsTick();
        ++steps;
    }
    if (_physicsAccumulator >= step) _physicsAccumulator = 0;  // over the cap: the excess is dropped
    // A tick taken within the tolerance can leave a remainder slightly below zero.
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
    // Compaction rewrites the indices that walks use, so it waits until the frame's steps and
    // hooks are done.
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
            // No earlier frame has been measured yet, so the first one advances by nothing.
            if (frame == 0) delta = 0;
        }
        RunFrame(delta);
        if (!options.fixedDelta && Application::targetFrameRate() > 0) {
            // The deadline counts from the frame's start, so work time is included: at 50 frames
            // per second, a frame that took 5 ms sleeps about 15 ms. A late frame does not sleep.
            auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / Application::targetFrameRate()));
            std::this_thread::sleep_until(frameEnd);
        }
    }
}

// Lists of up to 64 entries are left alone, and longer ones wait until about half is empty, so the
// cost of moving entries is spread over many removals. A step list of 100 is compacted at 50 gone
// entries, not at 49.
void Engine::CompactLists() {
    for (int step = 0; step < kStepCount; ++step) {
        StepList& list = _steps[step];
        if (list.entries.size() <= 64 || list.gone * 2 < list.entries.size()) continue;
        size_t kept = 0;
        for (size_t i = 0; i < list.entries.size(); ++i) {
            Behaviour* b = list.entries[i].behaviour.get();
            if (!b) continue;
            // Each behaviour stores its own position in the list, which must follow the entry when
            // it moves.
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
    // The slot is copied out, since a destructor that makes a service may resize the vector.
    const ServiceSlot slot = std::exchange(_services[index], {});
    slot.destroy(slot.object);
}

void Engine::DestroyServices() {
    // The search starts afresh after each destruction, because a destructor may itself make or
    // remove services. A result equal to the size means no slot is filled.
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
    // Works on a copy, so listeners may add or remove listeners; one removed during this round is
    // still called in it.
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
    // Set first, so a nested Shutdown or RunFrame returns at once and Service makes nothing new.
    _shutDown = true;
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        // Only creation is tested, so a disabled behaviour that had OnCreate is told as well.
        if (!b || !b->_created) continue;
        Ref<Behaviour> keep(b);
        CallGuarded([&] { b->OnApplicationQuit(); });
    }
    // Every behaviour is disabled before anything is destroyed, as a scene unloads (a child made after
    // its parent is destroyed first, and must not find the parent still live).
    for (size_t i = _objects.size(); i-- > 0;) {
        // The index is checked again because callbacks may have changed the list's length.
        Ref<SceneObject> o = i < _objects.size() ? _objects[i] : Ref<SceneObject>();
        if (!o || !o->IsAlive() || o->_destroying) continue;
        auto components = o->components();  // disabling may add or remove components
        for (auto& c : components)
            if (c->IsBehaviour() && c->IsAlive() && static_cast<Behaviour&>(*c)._live)
                Disable(static_cast<Behaviour&>(*c));
    }
    for (size_t i = _objects.size(); i-- > 0;) {
        Ref<SceneObject> o = i < _objects.size() ? _objects[i] : Ref<SceneObject>();
        if (o && o->IsAlive() && !o->_destroying) DestroySceneObjectNow(*o);
    }
    // Destructions still waiting for their delay are carried out now, whatever their due time.
    for (auto& pending : _destroyQueue)
        if (pending.object && pending.object->IsAlive()) DestroyNow(*pending.object);
    _destroyQueue.clear();
    _pendingStarts.clear();
    _asyncLoads.clear();
    RunModuleHooks(ModuleHook::Shutdown);
    DestroyServices();
    // Cleared after the services, whose destructors can therefore still remove their hooks by id.
    for (auto& list : _hooks) list.clear();
    _objects.clear();
    _behaviours.clear();
    for (auto& list : _steps) list = {};
}

}  // namespace platform

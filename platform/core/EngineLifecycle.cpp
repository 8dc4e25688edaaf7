#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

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

void Engine::DisableEveryBehaviour() {
    for (size_t i = _objects.size(); i-- > 0;) {
        Ref<SceneObject> o = i < _objects.size() ? _objects[i] : Ref<SceneObject>();
        if (!o || !o->IsAlive() || o->_destroying) continue;
        ForEachBehaviour(*o, [&](Behaviour& b) {
            if (b._live) Disable(b);
        });
    }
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

}  // namespace platform

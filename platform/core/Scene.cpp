/*
 * Keeps the set of loaded scenes and swaps them by name. A load first asks Prepare for a builder,
 * then clears out the old scenes if it is a single load, makes the new scene active, runs the
 * builder and tells the listeners. The scene list owns the scenes, while the active and persistent
 * pointers only point into it. Both are created by ResetScenes, which the getters call on first
 * use.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> listeners;
    // ResetScenes leaves this counter alone, so an id handed out before a reset cannot remove a
    // listener added after it.
    int nextListener = 1;
};

// Builders and sources are registered by modules once per process; scenes belong to the engine.
std::map<std::string, SceneManager::Builder>& Builders() {
    // A static inside the function is built on first call, so registration works even from another
    // file's static initializers.
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
std::vector<SceneManager::Source>& Sources() {
    static std::vector<SceneManager::Source> sources;
    return sources;
}
SceneState& State() {
    static SceneState state;
    return state;
}

// A registered builder wins over the sources, which are asked in the order they were added until
// one knows the name.
SceneManager::Prepared Prepare(const std::string& name) {
    if (auto it = Builders().find(name); it != Builders().end()) return {true, it->second};
    for (auto& source : Sources()) {
        SceneManager::Prepared prepared = source(name);
        if (prepared.known) return prepared;
    }
    return {};
}

}  // namespace

void SceneManager::ResetScenes() {
    SceneState& s = State();
    s.scenes.clear();
    s.listeners.clear();
    auto persistent = std::make_unique<Scene>();
    auto untitled = std::make_unique<Scene>();
    // The raw pointers are taken before the moves below; moving a unique_ptr leaves the scene at
    // the same address.
    s.persistent = persistent.get();
    s.active = untitled.get();
    persistent->_name = "Persistent";
    untitled->_name = "Untitled";
    s.scenes.push_back(std::move(persistent));
    s.scenes.push_back(std::move(untitled));
}

void Scene::RemoveRoot(SceneObject& object) {
    auto it = std::find(_roots.rbegin(), _roots.rend(), &object);
    // A reverse iterator's base() is one element further on, hence the next: with roots A, B, C
    // and B found, base() is C and next(it).base() is B.
    if (it != _roots.rend()) _roots.erase(std::next(it).base());
}

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* o : _roots) roots.emplace_back(o);
    return roots;
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_done) {
        CallGuarded(callback);
    } else {
        _callbacks.push_back(std::move(callback));
    }
}

void AsyncOperation::Complete(bool succeeded) {
    // Set before the callbacks run, so that one added from inside a callback runs at once instead
    // of waiting in the emptied list.
    _done = true;
    _succeeded = succeeded;
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& c : callbacks) CallGuarded(c);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

void SceneManager::AddSource(Source source) {
    Sources().push_back(std::move(source));
}

bool SceneManager::HasScene(const std::string& name) {
    if (Builders().count(name)) return true;
    return Prepare(name).known;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Prepared prepared = Prepare(name);
    if (!prepared.known) {
        Log::Error("Scene '" + name + "' couldn't be loaded: there is no scene of that name.");
        return false;
    }
    // Both early returns come before anything is destroyed, so a failed load leaves the current
    // scenes as they were.
    if (!prepared.build) return false;
    SceneState& s = State();
    Engine& engine = Engine::Instance();
    if (mode == LoadSceneMode::Single) {
        engine.DestroyAllNonPersistent();
        std::erase_if(s.scenes, [&](const std::unique_ptr<Scene>& scene) { return scene.get() != s.persistent; });
    }
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    Scene* previous = s.active;
    // SceneObject::Create puts objects in the active scene, so an additive load also needs the new
    // scene active while its builder runs.
    s.active = raw;
    CallGuarded(prepared.build);
    if (mode == LoadSceneMode::Additive && previous) s.active = previous;
    // Works on a copy, so listeners may add or remove entries meanwhile; one removed during this
    // round is still called in it.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) CallGuarded([&] { listener(*raw, mode); });
    return true;
}

Ref<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Ref<AsyncOperation> operation = New<AsyncOperation>();
    // The queued closure holds the operation and its own copy of the name, so the caller may drop
    // both.
    Engine::Instance().QueueAsyncSceneLoad([operation, name, mode] { operation->Complete(LoadScene(name, mode)); });
    return operation;
}

Scene& SceneManager::GetActiveScene() {
    if (!State().active) ResetScenes();
    return *State().active;
}

Scene& SceneManager::PersistentScene() {
    if (!State().persistent) ResetScenes();
    return *State().persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : State().scenes) out.push_back(s.get());
    return out;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    Scene* raw = scene.get();
    State().scenes.push_back(std::move(scene));
    return *raw;
}

void SceneManager::SetActiveScene(Scene& scene) {
    // Stores only the address, so the scene must outlive its time as the active one.
    State().active = &scene;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    int id = State().nextListener++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(State().listeners, [id](auto& l) { return l.first == id; });
}

}  // namespace platform

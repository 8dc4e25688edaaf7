#pragma once
// Scenes and scene loading. A scene is a named set of root objects. Scenes come from sources:
// code registers builders by name (RegisterScene), and the assets service registers a source
// that reads assets/Scenes/<name>.scene.json. Loading a scene as the single scene destroys every
// object that is not persistent (with their callbacks) and makes the new scene active; an
// additive load keeps them. LoadSceneAsync completes on a later frame, never inside the call.
// An unknown scene name logs an error and loads nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class SceneObject;

class Scene {
public:
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    std::vector<Ref<SceneObject>> GetRootObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Engine;
    friend class Transform;
    // Searches from the back: objects leave mostly in reverse order of creation (teardown, loads).
    void RemoveRoot(SceneObject& object);
    std::string _name;
    bool _loaded = true;
    std::vector<SceneObject*> _roots;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load; done on a later frame.
class AsyncOperation : public Object {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    bool succeeded() const { return _succeeded; }
    // Runs at completion (at once if already done).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    friend class Engine;
    void Complete(bool succeeded);
    bool _done = false;
    bool _succeeded = false;
    std::vector<std::function<void()>> _callbacks;
};

class SceneManager {
public:
    // A builder fills the (already active) new scene with objects.
    using Builder = std::function<void()>;
    // A source prepares a scene by name before anything is unloaded: `known` is false when the
    // source has no such scene; a known scene with an empty `build` failed to load (the source
    // has logged why) and nothing changes.
    struct Prepared {
        bool known = false;
        Builder build;
    };
    using Source = std::function<Prepared(const std::string& name)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static void AddSource(Source source);
    static bool HasScene(const std::string& name);

    // Loads at once; false (and an error line) for an unknown scene.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();
    static std::vector<Scene*> LoadedScenes();
    static Scene& CreateScene(const std::string& name);
    static void SetActiveScene(Scene& scene);

    // Called after each load with the scene and the mode.
    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static void RemoveSceneLoadedListener(int id);

    // Engine only: a fresh untitled scene and the persistent one, no listeners.
    static void ResetScenes();
};

}  // namespace platform

#pragma once
// Resources: the assets code loads by path, relative to assets/Resources and without extension
// ("Levels/Green_1"). Each loader serves one type and a list of extensions; modules register
// theirs (textures, meshes, clips, controllers) next to the built-in ones: object templates
// (".prefab.json", Prefab), configuration assets (".asset.json", {"type": "...", <fields>}, any
// registered type that is not a scene object or component) and text (".txt", ".json", TextAsset).
//
// Decisions:
// - A typed load tries the files of that path in loader order and returns the first asset that
//   is of the asked type; an asset of another type counts as absent (none, no log line). A file
//   that exists but is broken logs an error naming the file and the problem, and counts as absent.
//   A path that is absolute or climbs out with ".." is refused the same way.
// - Loaded assets are cached by file and shared; an asset is named after its file (the last
//   path segment without extension). UnloadUnusedAssets destroys every cached asset that nothing
//   but the cache holds (repeating while that frees more) and returns how many it destroyed. An
//   asset destroyed by code is dropped from the cache and loads anew next time.
// - References between assets are loaded with them; a loop of references is a load error.
// - A sub-asset is named "path#name": an asset held inside the asset at "path" (a model's mesh or
//   material by name). The module of the holding type registers how it answers (RegisterSubAssets);
//   a name it does not hold counts as absent, an empty name or a path with a second '#' is refused.
//   Sub-assets are cached by file and name like any asset.
// - LoadAsync loads on a later frame (never inside the call) and then completes its request.
// - The cache belongs to the running engine: it is emptied (assets destroyed) at engine shutdown.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace platform {

// An asynchronous load; done on a later frame, with the asset or none.
class ResourceRequest : public Object {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    const Ref<Object>& asset() const { return _asset; }
    // Runs at completion (at once when already done).
    void OnCompleted(std::function<void()> callback);

private:
    friend class Resources;
    void Complete(Ref<Object> asset);
    bool _done = false;
    Ref<Object> _asset;
    std::vector<std::function<void()>> _callbacks;
};

template <class T>
ReferenceTarget TargetOf() {
    return {typeid(T), [](const Object& o) {
                if constexpr (std::is_base_of_v<T, Object>) {
                    return true;
                } else {
                    return dynamic_cast<const T*>(&o) != nullptr;
                }
            }};
}

class Resources {
public:
    // Makes an asset from a file; returns none and sets `error` when the file is broken.
    using Loader = std::function<Ref<Object>(const std::filesystem::path& file, std::string& error)>;
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    // The asset held by `container` under `name` that `target` accepts, or none.
    using SubAssetResolver =
        std::function<Ref<Object>(Object& container, std::string_view name, const ReferenceTarget& target)>;
    static void RegisterSubAssets(std::type_index containerType, SubAssetResolver resolver);

    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Load(path, TargetOf<T>()).template As<T>();
    }
    static Ref<Object> Load(std::string_view path, const ReferenceTarget& target);
    // As Load, and says why nothing was found: absent, of another type, or broken (no log line).
    static Ref<Object> Find(std::string_view path, const ReferenceTarget& target, std::string& error);

    template <class T>
    static Ref<ResourceRequest> LoadAsync(std::string_view path) {
        return LoadAsync(path, TargetOf<T>());
    }
    static Ref<ResourceRequest> LoadAsync(std::string_view path, const ReferenceTarget& target);

    static int UnloadUnusedAssets();
    // The path a cached asset was loaded by; empty for anything else.
    static std::string PathOf(const Object& asset);
    // Destroys every cached asset (engine shutdown).
    static void Clear();
    static std::filesystem::path Root();
};

}  // namespace platform

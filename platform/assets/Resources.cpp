#include "platform/assets/Resources.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/assets/Prefab.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

struct LoaderEntry {
    std::type_index type;
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct SubAssetEntry {
    std::type_index type;
    Resources::SubAssetResolver resolve;
};

struct CacheEntry {
    // Tests as empty once the asset has been destroyed elsewhere. Such entries stay until Search
    // or UnloadUnusedAssets meets them.
    Ref<Object> asset;
    std::string path;
};

struct State {
    std::vector<LoaderEntry> loaders;
    std::vector<SubAssetEntry> subAssets;
    std::unordered_map<std::string, CacheEntry> cache;  // by file
    // Keyed by address, so an entry has to go together with its cache entry; otherwise a new
    // object at the same address could be given the old path.
    std::unordered_map<const Object*, std::string> paths;
    // The files whose loader is running now, used to detect reference loops.
    std::set<std::string> loading;
};

State& S() {
    static State state;
    return state;
}

bool ValidPath(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p(path);
    // The root name test covers Windows paths such as "C:foo", which name a drive without being
    // absolute.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Looks at whole path segments: "a/../b" is refused although it stays inside the folder, while
    // "a..b" is accepted.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// True only when both types are registered and neither derives from the other. An unregistered
// type gives false, so the file is still tried and the target decides.
bool Unrelated(std::type_index a, std::type_index b) {
    if (!TypeRegistry::Find(a) || !TypeRegistry::Find(b)) return false;
    return !TypeRegistry::IsAssignable(a, b) && !TypeRegistry::IsAssignable(b, a);
}

Ref<Object> LoadFile(const LoaderEntry& loader, const std::filesystem::path& file, const std::string& key,
                     std::string_view path, std::string& error) {
    State& s = S();
    // If A refers to B and B back to A, loading A starts B, which asks for A again. A is not
    // cached yet but is still in `loading`, so the inner request fails here instead of recursing
    // without end.
    if (s.loading.count(key)) {
        error = "a loop of references leads back to '" + std::string(path) + "'";
        return {};
    }
    s.loading.insert(key);
    Ref<Object> asset;
    try {
        asset = loader.load(file, error);
    } catch (const std::exception& e) {
        asset = none;
        error = e.what();
    }
    // Reached after an exception from the loader too, since the catch above swallows it. A key
    // left behind would make each later load of this file look like a loop.
    s.loading.erase(key);
    if (!asset) {
        if (error.empty()) error = "its loader made nothing";
        return {};
    }
    asset->SetName(AssetName(file.filename().string()));
    // Only a successful load is cached, so a broken file is read again the next time it is asked
    // for.
    s.cache[key] = {asset, std::string(path)};
    s.paths[asset.get()] = std::string(path);
    return asset;
}

enum class Found { Asset, Absent, OtherType, Broken, BadPath };

Found Search(std::string_view path, const ReferenceTarget& target, Ref<Object>& out, std::string& error);

bool AnyObject(const Object&) {
    return true;
}

// "container#name": the container is found as any asset, then asked for the sub-asset.
Found SearchSubAsset(std::string_view path, size_t hash, const ReferenceTarget& target, Ref<Object>& out,
                     std::string& error) {
    const std::string_view containerPath = path.substr(0, hash);
    const std::string_view name = path.substr(hash + 1);
    if (name.empty() || name.find('#') != std::string_view::npos || containerPath.empty()) {
        error = "'" + std::string(path) + "' is not a sub-asset path (\"path#name\")";
        return Found::BadPath;
    }
    Ref<Object> container;
    const Found found = Search(containerPath, ReferenceTarget{typeid(Object), &AnyObject}, container, error);
    if (found != Found::Asset) return found;
    State& s = S();
    const std::string key = Resources::PathOf(*container) + "#" + std::string(name);
    if (auto it = s.cache.find(key); it != s.cache.end() && it->second.asset) {
        if (target.accepts(*it->second.asset)) {
            out = it->second.asset;
            return Found::Asset;
        }
    }
    bool held = false;
    for (const SubAssetEntry& entry : s.subAssets) {
        const std::type_index type = typeid(*container);
        if (type != entry.type && !(TypeRegistry::Find(type) && TypeRegistry::Find(entry.type) &&
                                    TypeRegistry::IsAssignable(type, entry.type)))
            continue;
        Ref<Object> sub = entry.resolve(*container, name, target);
        if (!sub) {
            if (entry.resolve(*container, name, ReferenceTarget{typeid(Object), &AnyObject})) held = true;
            continue;
        }
        s.cache[key] = {sub, std::string(path)};
        s.paths[sub.get()] = std::string(path);
        out = sub;
        return Found::Asset;
    }
    if (held) {
        error = "the asset '" + std::string(path) + "' is not a " + TypeRegistry::NameOf(target.type);
        return Found::OtherType;
    }
    error = "no asset '" + std::string(path) + "'";
    return Found::Absent;
}

Found Search(std::string_view path, const ReferenceTarget& target, Ref<Object>& out, std::string& error) {
    if (const size_t hash = path.find('#'); hash != std::string_view::npos)
        return SearchSubAsset(path, hash, target, out, error);
    if (!ValidPath(path)) {
        error = "'" + std::string(path) + "' is not a path inside assets/Resources";
        return Found::BadPath;
    }
    State& s = S();
    std::filesystem::path root = Resources::Root();
    bool exists = false;
    std::string broken;
    for (size_t l = 0; l < s.loaders.size(); ++l) {
        const LoaderEntry& loader = s.loaders[l];
        bool unrelated = Unrelated(loader.type, target.type);
        for (const std::string& extension : loader.extensions) {
            std::filesystem::path file = root / (std::string(path) + extension);
            std::string key = file.string();
            Ref<Object> asset;
            if (auto it = s.cache.find(key); it != s.cache.end()) {
                if (it->second.asset) {
                    asset = it->second.asset;
                } else {
                    s.paths.erase(it->second.asset.get());
                    s.cache.erase(it);
                }
            }
            if (!asset) {
                std::error_code ec;
                if (!std::filesystem::is_regular_file(file, ec)) continue;
                exists = true;
                if (unrelated) continue;
                std::string loadError;
                asset = LoadFile(loader, file, key, path, loadError);
                // A broken file that could have been the answer ends the search: a later file of
                // the same path (a template's controller beside it) must not stand in for it.
                if (!asset) {
                    broken = loadError;
                    break;
                }
            }
            exists = true;
            if (target.accepts(*asset)) {
                out = asset;
                return Found::Asset;
            }
        }
        if (!broken.empty()) break;
    }
    if (!broken.empty()) {
        error = broken;
        return Found::Broken;
    }
    if (exists) {
        error = "the asset '" + std::string(path) + "' is not a " + TypeRegistry::NameOf(target.type);
        return Found::OtherType;
    }
    error = "no asset '" + std::string(path) + "'";
    return Found::Absent;
}

}  // namespace

// A callback added after completion runs at once, so callers need not check whether the request
// has finished.
void ResourceRequest::OnCompleted(std::function<void()> callback) {
    if (_done) {
        CallGuarded(callback);
    } else {
        _callbacks.push_back(std::move(callback));
    }
}

void ResourceRequest::Complete(Ref<Object> asset) {
    _asset = std::move(asset);
    _done = true;
    // The callbacks are moved to a local list because one of them may call OnCompleted again. As
    // _done is already true, such a new callback runs at once and the list being walked doesn't
    // change.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& c : callbacks) CallGuarded(c);
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    S().loaders.push_back({type, std::move(extensions), std::move(loader)});
}

void Resources::RegisterSubAssets(std::type_index containerType, SubAssetResolver resolver) {
    S().subAssets.push_back({containerType, std::move(resolver)});
}

Ref<Object> Resources::Load(std::string_view path, const ReferenceTarget& target) {
    Ref<Object> asset;
    std::string error;
    // Absent and OtherType are not logged; the caller only sees the empty result.
    Found found = Search(path, target, asset, error);
    if (found == Found::Broken) Log::Error("Couldn't load the asset '" + std::string(path) + "': " + error);
    if (found == Found::BadPath) Log::Error("Couldn't load an asset: " + error);
    return asset;
}

// Logs nothing. A broken asset's own error is wrapped, so a chain of references reads from the
// outer asset to the inner cause.
Ref<Object> Resources::Find(std::string_view path, const ReferenceTarget& target, std::string& error) {
    Ref<Object> asset;
    if (Search(path, target, asset, error) == Found::Broken)
        error = "the asset '" + std::string(path) + "' cannot be loaded: " + error;
    return asset;
}

Ref<ResourceRequest> Resources::LoadAsync(std::string_view path, const ReferenceTarget& target) {
    Ref<ResourceRequest> request = New<ResourceRequest>();
    // The lambda holds a Ref to the request, which keeps it alive if the caller drops theirs, and
    // its own copy of the path, since the text behind a string_view may be gone by then.
    Engine::Instance().QueueAsyncSceneLoad(
        [request, path = std::string(path), target] { request->Complete(Load(path, target)); });
    return request;
}

int Resources::UnloadUnusedAssets() {
    State& s = S();
    int count = 0;
    // Repeats until a pass unloads nothing, because freeing one asset can free another. If A
    // refers to B, B's count is 2 (the cache and A) and drops to 1 only when A has gone; if B was
    // visited before A, the next pass takes it.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            if (!it->second.asset) {
                s.paths.erase(it->second.asset.get());
                it = s.cache.erase(it);
            } else if (it->second.asset->refCount() == 1) {
                // The entry is removed before the asset is destroyed, so code that runs during the
                // destruction cannot find it in the cache.
                Ref<Object> asset = std::move(it->second.asset);
                s.paths.erase(asset.get());
                it = s.cache.erase(it);
                Object::DestroyImmediate(asset.get());
                ++count;
                changed = true;
            } else {
                ++it;
            }
        }
    }
    return count;
}

// Gives an empty string for an object that is not in the cache.
std::string Resources::PathOf(const Object& asset) {
    auto it = S().paths.find(&asset);
    return it == S().paths.end() ? std::string() : it->second;
}

void Resources::Clear() {
    State& s = S();
    std::vector<Ref<Object>> assets;
    // Takes all assets out and empties both maps before destroying the first one, so nothing that
    // runs during the destruction sees a half-cleared cache.
    for (auto& [key, entry] : s.cache) assets.push_back(std::move(entry.asset));
    s.cache.clear();
    s.paths.clear();
    for (auto& asset : assets)
        if (asset) Object::DestroyImmediate(asset.get());
}

std::filesystem::path Resources::Root() {
    return Application::assetsPath() / "Resources";
}

}  // namespace platform

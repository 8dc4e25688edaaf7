#pragma once
// AssetSingleton<T>: the base of configuration-like data assets of which one instance per class
// exists, stored in the resources under the class's short name (FileName, without namespace: the
// registered short name, or the C++ name's last part for a type nobody registered).
//
// Instance loads the asset on first use and caches it; when there is none of type T under that
// name (an asset of another type counts as absent), it writes the warning "No instance of " +
// FileName + " found, using default values", makes a default instance in memory, calls its
// OnCreate once and caches that. The cache is refilled when the engine destroys the cached
// asset, and it belongs to the running engine: the shutdown hook (RegisterUtilitiesTypes) empties
// every class's cache, as the resource cache is emptied then too.
#include <string>
#include <typeindex>

#include "platform/assets/Resources.h"
#include "platform/core/Object.h"
#include "utilities/logger/VxLog.h"

namespace asset_singleton_detail {
std::string ShortName(std::type_index type);
// Remembers a class's cache so that ResetAll can empty it.
void Track(void (*reset)());
void ResetAll();
}  // namespace asset_singleton_detail

template <class T>
class AssetSingleton : public platform::Object {
public:
    static std::string FileName() { return asset_singleton_detail::ShortName(typeid(T)); }
    static std::string ResourcePath() { return FileName(); }

    static platform::Ref<T> Instance() {
        platform::Ref<T>& cache = Cache();
        if (!cache) cache = platform::Resources::Load<T>(ResourcePath());
        if (!cache) {
            VxLog::LogWarning("No instance of " + FileName() + " found, using default values");
            cache = platform::New<T>();
            static_cast<AssetSingleton&>(*cache).OnCreate();
        }
        return cache;
    }

protected:
    // Called once on an instance made with default values.
    virtual void OnCreate() {}

private:
    static platform::Ref<T>& Cache() {
        static platform::Ref<T> cache;
        static const bool tracked = (asset_singleton_detail::Track([] { Cache() = nullptr; }), true);
        (void)tracked;
        return cache;
    }
};

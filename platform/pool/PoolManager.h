#pragma once
// PoolManager: the registry of live pools by name. Pools add and remove themselves (SpawnPool.h);
// a look-up of a name nobody registered yields null.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SpawnPool;

class PoolRegistry {
public:
    SpawnPool* TryGet(std::string_view name) const;
    bool Contains(std::string_view name) const { return TryGet(name) != nullptr; }
    std::vector<std::string> Names() const;

private:
    friend class SpawnPool;
    bool Add(const std::string& name, SpawnPool& pool);
    void Remove(const std::string& name, const SpawnPool& pool);
    std::map<std::string, SpawnPool*, std::less<>> _pools;
};

class PoolManager {
public:
    static PoolRegistry& Pools();
};

}  // namespace platform

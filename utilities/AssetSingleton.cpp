/*
 * Keeps the process-wide list of functions that empty each tracked cache, and works out the names
 * used as resource paths.
 */
#include "utilities/AssetSingleton.h"

#include <vector>

#include "platform/core/TypeRegistry.h"

namespace asset_singleton_detail {

namespace {
std::vector<void (*)()>& Caches() {
    static std::vector<void (*)()> caches;
    return caches;
}
}  // namespace

std::string ShortName(std::type_index type) {
    if (const platform::TypeInfo* info = platform::TypeRegistry::Find(type)) return info->shortName;
    std::string name = platform::DemangledName(type);
    // The last separator decides: "game::ui::Theme" gives "Theme".
    auto cut = name.find_last_of(".:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

void Track(void (*reset)()) {
    Caches().push_back(reset);
}

void ResetAll() {
    // Entries stay listed, since each class calls Track once.
    for (auto reset : Caches()) reset();
}

}  // namespace asset_singleton_detail

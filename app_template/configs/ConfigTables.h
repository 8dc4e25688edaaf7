#pragma once
// Checked reads of configuration tables. The tables are content; an index or a region that a table
// does not cover is a content error, raised as std::out_of_range with a message that names the
// table, the entry asked for and what the table holds. The error ends the flow that made the read.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app_template/configs/Regions.h"

namespace config_tables {

template <class T>
const T& Entry(const std::vector<T>& table, long long index, std::string_view name) {
    if (index < 0 || index >= static_cast<long long>(table.size()))
        throw std::out_of_range(std::string(name) + " has no entry " + std::to_string(index) + " (" +
                                std::to_string(table.size()) + " entries)");
    return table[static_cast<size_t>(index)];
}

template <class V>
const V& RegionEntry(const std::map<Vornek::Quillmore::Enums::Regions, V>& table,
                     Vornek::Quillmore::Enums::Regions region, std::string_view name) {
    auto it = table.find(region);
    if (it == table.end())
        throw std::out_of_range(std::string(name) + " has no entry for the region " +
                                Vornek::Quillmore::Enums::RegionName(region));
    return it->second;
}

}  // namespace config_tables

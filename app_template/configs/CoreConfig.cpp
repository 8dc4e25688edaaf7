/*
 * Looks the egg up through RegionEntry and returns a reference into eggs, not a copy.
 */
#include "app_template/configs/CoreConfig.h"

#include "app_template/configs/ConfigTables.h"

const platform::Ref<platform::Prefab>& CoreConfig::GetEggForCurrentRegion(
    Vornek::Quillmore::Enums::Regions region) const {
    return config_tables::RegionEntry(eggs, region, "CoreConfig.eggs");
}

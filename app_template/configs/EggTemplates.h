#pragma once
// EggTemplates: the lobby and level-start egg object template of each region.
#include <map>

#include "app_template/configs/Regions.h"
#include "platform/assets/Prefab.h"

using EggTemplates = std::map<Vornek::Quillmore::Enums::Regions, platform::Ref<platform::Prefab>>;

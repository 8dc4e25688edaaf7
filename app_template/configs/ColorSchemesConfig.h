#pragma once
// ColorSchemesConfig ("Configs/ColorSchemesConfig"): the colour schemes and how the scheme of each
// level is picked; `interval` is levels per scheme (modes RandomEveryXCompletedLevels and
// ChangeWithLevelProgression). The list must not be empty and interval must be at least 1.
#include <vector>

#include "app_template/configs/ColorSchemeChangeLogic.h"
#include "app_template/configs/ColorSchemeConfig.h"
#include "platform/core/Object.h"

class ColorSchemesConfig : public platform::Object {
public:
    const std::vector<platform::Ref<ColorSchemeConfig>>& ColorSchemes() const { return _colorSchemes; }

    ColorSchemeChangeLogic changeLogic = ColorSchemeChangeLogic::RandomEveryLevel;
    int interval = 1;
    std::vector<platform::Ref<ColorSchemeConfig>> _colorSchemes;
};

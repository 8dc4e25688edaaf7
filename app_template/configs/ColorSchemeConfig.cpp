/*
 * Repairs a fog range whose end lies before its start; equal values stay untouched.
 */
#include "app_template/configs/ColorSchemeConfig.h"

void ColorSchemeConfig::OnValidate() {
    if (_fogSettings.FogStart > _fogSettings.FogEnd) _fogSettings.FogEnd = _fogSettings.FogStart + 0.01f;
}

#pragma once
// ColorSchemeConfig: one colour scheme (a configuration asset): light, environment, shadows and fog,
// each with a flag that replaces it by the scene's own captured default, and the colours and
// materials of tagged images, texts and renderers. Editing the asset keeps the fog's end after its
// start (OnValidate: an end before the start becomes start + 0.01).
#include <vector>

#include "app_template/configs/EnvironmentLightSettings.h"
#include "app_template/configs/FogSettings.h"
#include "app_template/configs/ImageColorScheme.h"
#include "app_template/configs/LightSettings.h"
#include "app_template/configs/RendererColorScheme.h"
#include "app_template/configs/ShadowsSettings.h"
#include "app_template/configs/TextColorScheme.h"
#include "platform/core/Object.h"

class ColorSchemeConfig : public platform::Object {
public:
    bool UseDefaultLight() const { return _useDefaultLight; }
    const ::LightSettings& LightSettings() const { return _lightSettings; }
    bool UseDefaultEnvironmentLight() const { return _useDefaultEnvironmentLight; }
    const ::EnvironmentLightSettings& EnvironmentLightSettings() const { return _environmentLightSettings; }
    bool UseDefaultShadows() const { return _useDefaultShadows; }
    const ::ShadowsSettings& ShadowsSettings() const { return _shadowsSettings; }
    bool UseDefaultFog() const { return _useDefaultFog; }
    const ::FogSettings& FogSettings() const { return _fogSettings; }
    const std::vector<ImageColorScheme>& ImageColorSchemes() const { return _imageColorSchemes; }
    const std::vector<TextColorScheme>& TextColorSchemes() const { return _textColorSchemes; }
    const std::vector<RendererColorScheme>& RendererColorSchemes() const { return _rendererColorSchemes; }

    void OnValidate();

    bool _useDefaultLight = true;
    ::LightSettings _lightSettings;
    bool _useDefaultEnvironmentLight = true;
    ::EnvironmentLightSettings _environmentLightSettings;
    bool _useDefaultShadows = true;
    ::ShadowsSettings _shadowsSettings;
    bool _useDefaultFog = true;
    ::FogSettings _fogSettings;
    std::vector<ImageColorScheme> _imageColorSchemes{ImageColorScheme{}};
    std::vector<TextColorScheme> _textColorSchemes{TextColorScheme{}};
    std::vector<RendererColorScheme> _rendererColorSchemes{RendererColorScheme{}};
};

/*
 * Holds plain fog values with their defaults and hands each one to a field visitor under a string
 * name, so a new value also needs a line in VisitFields to be seen there.
 */
#pragma once
// FogSettings: the fog of a colour scheme.
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/render/RenderSettings.h"

struct FogSettings {
    bool Fog = false;
    platform::Color FogColor{0.5f, 0.5f, 0.5f, 1};
    platform::FogMode FogMode = platform::FogMode::ExponentialSquared;
    float FogDensity = 0.01f;
    float FogStart = 0;
    float FogEnd = 300;

    void VisitFields(platform::FieldVisitor& v) {
        v("Fog", Fog);
        v("FogColor", FogColor);
        v("FogMode", FogMode);
        v("FogDensity", FogDensity);
        v("FogStart", FogStart);
        v("FogEnd", FogEnd);
    }
};

#pragma once
// LightSettings: the directional light of a colour scheme (angles are Euler degrees).
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"

struct LightSettings {
    platform::Color LightColor{1, 1, 1, 1};
    platform::Vector3 LightAngle;
    float LightIntensity = 1;
    float LightIndirectMultiplier = 1;

    void VisitFields(platform::FieldVisitor& v) {
        v("LightColor", LightColor);
        v("LightAngle", LightAngle);
        v("LightIntensity", LightIntensity);
        v("LightIndirectMultiplier", LightIndirectMultiplier);
    }
};

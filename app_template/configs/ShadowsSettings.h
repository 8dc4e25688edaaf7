#pragma once
// ShadowsSettings: the shadow type, the subtractive shadow colour and the strength of a colour scheme.
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"

struct ShadowsSettings {
    platform::LightShadows ShadowsType = platform::LightShadows::Soft;
    platform::Color ShadowsColor{0.42f, 0.478f, 0.627f, 1};
    float ShadowsStrength = 1;

    void VisitFields(platform::FieldVisitor& v) {
        v("ShadowsType", ShadowsType);
        v("ShadowsColor", ShadowsColor);
        v("ShadowsStrength", ShadowsStrength);
    }
};

#pragma once
// EnvironmentLightSettings: the skybox and the ambient intensity of a colour scheme.
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

struct EnvironmentLightSettings {
    platform::Ref<platform::Material> SkyBoxMaterial;
    float AmbientIntensity = 1;

    void VisitFields(platform::FieldVisitor& v) {
        v("SkyBoxMaterial", SkyBoxMaterial);
        v("AmbientIntensity", AmbientIntensity);
    }
};

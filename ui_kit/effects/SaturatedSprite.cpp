/*
 * Gives an image its own desaturated material at start and keeps hold of that copy, so that the
 * component can destroy exactly what it made.
 */
#include "ui_kit/effects/SaturatedSprite.h"

#include "utilities/logger/VxLog.h"

using namespace platform;

void SaturatedSprite::OnStart() {
    if (!saturatedImage) {
        VxLog::LogError("SaturatedSprite on '" + objectName() + "': saturatedImage is not set");
        return;
    }
    // Copying first keeps the float set below out of the source material, which other graphics may
    // be using.
    _material = New<Material>(*saturatedImage->materialForRendering());
    _material->SetFloat("_Desaturate", 1);
    saturatedImage->SetMaterial(_material);
}

void SaturatedSprite::OnDestroy() {
    // Null when start found no image, in which case there is nothing to destroy.
    if (_material) Object::Destroy(_material.get());
}

void SaturatedSprite::VisitFields(SaturatedSprite& s, FieldVisitor& v) {
    v("saturatedImage", s.saturatedImage);
}

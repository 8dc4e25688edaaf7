#pragma once
// SaturatedSprite: gives one image a private copy of its material with the shader float
// "_Desaturate" set to 1, made at start, and destroys that copy when the component is destroyed.
//
// Decisions:
// - Only the copy this component made is destroyed, even when the image shows another material by
//   then (a GuiEffect desaturation swaps in the shared desaturation material): destroying "the
//   image's current material" would destroy an asset that other graphics share.
// - Without an image set there is nothing to copy: start logs an error and does nothing.
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

class SaturatedSprite : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Image> saturatedImage;

    // The copy made at start, or null.
    platform::Material* material() const { return _material ? _material.get() : nullptr; }

    void OnStart() override;
    void OnDestroy() override;

    static void VisitFields(SaturatedSprite& s, platform::FieldVisitor& v);

private:
    platform::Ref<platform::Material> _material;
};

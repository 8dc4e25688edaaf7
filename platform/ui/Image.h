#pragma once
// Image: a graphic that draws a sprite (or plain colour when it has none) over its rectangle.
//
// Types:
// - Simple: the sprite stretched over the rectangle.
// - Sliced: nine-slice with the sprite's border; the corners keep their size (one texel is one
//   unit), edges stretch along one axis, the centre along both (left out when fillCenter is
//   off). Borders larger than the rectangle shrink in proportion. Without a sprite border it
//   draws as Simple.
// - Filled: the share fillAmount (clamped to 0..1) of the simple image. Horizontal fills
//   from the left (origin 0) or right (1); Vertical from the bottom (0) or top (1); the radial
//   methods sweep a hand around a corner (Radial90: 0 bottom left, 1 top left, 2 top right,
//   3 bottom right), an edge's midpoint (Radial180: 0 bottom, 1 left, 2 top, 3 right) or the
//   centre (Radial360: 0 bottom, 1 right, 2 top, 3 left), clockwise unless fillClockwise is off.
//   Angles are measured in the rectangle's normalised space, so a half-filled Radial90 cuts a
//   wide rectangle along its diagonal. A fill of 0 draws nothing.
// preserveAspect fits Simple and Filled images inside the rectangle at the sprite's aspect
// ratio, placed by the rectangle's pivot.
//
// The type is saved as "imageType" ("type" names the component in scene files). Fill origins
// outside the method's range raise std::out_of_range when set; a stored one out of
// range (a hand-edited file) draws as origin 0. As a layout element the preferred size is the
// sprite's size in texels (0 without a sprite).
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic, public ILayoutElement {
public:
    Sprite* sprite() const { return _sprite ? _sprite.get() : nullptr; }
    const Ref<Sprite>& spriteRef() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite);
    ImageType type() const { return _type; }
    void SetType(ImageType type);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);

    Texture2D* mainTexture() const override { return _sprite ? _sprite->texture() : nullptr; }
    // Sets the rectangle's size delta to the sprite's size (nothing without a sprite).
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

    static void VisitFields(Image& image, FieldVisitor& v);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
};

}  // namespace platform::ui

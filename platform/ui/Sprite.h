#pragma once
// Sprite: a rectangle of a texture that images draw, with a pivot and a border for nine-slice
// drawing. Sizes and the border are in texture pixels; one texture pixel is one UI unit, so a
// sprite drawn at its native size under a canvas of scale factor 1 covers as many screen pixels
// as it has texels.
//
// Decisions:
// - The rectangle must lie inside the texture, and the border (left, bottom, right, top) must be
//   non-negative and fit the rectangle (left + right <= width, bottom + top <= height);
//   otherwise Create and SetBorder raise std::invalid_argument and nothing changes.
// - LoadFromFile makes a sprite of a whole image file (PNG and the other formats the texture
//   loader reads); its nine-slice border comes from the file beside it named
//   "<name>.border.json" ({"border": [left, bottom, right, top]} in texels), none without one. A
//   missing or broken image, or a border file that is broken or does not fit, returns none and
//   says why.
#include <filesystem>
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"

namespace platform::ui {

class Sprite final : public Object {
public:
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {});
    // The whole texture.
    static Ref<Sprite> Create(Ref<Texture2D> texture);
    static Ref<Sprite> LoadFromFile(const std::filesystem::path& path, std::string& error);
    // The border file of an image file: the same path ending in ".border.json".
    static std::filesystem::path BorderFileOf(const std::filesystem::path& image);

    Texture2D* texture() const { return _texture.get(); }
    const Ref<Texture2D>& textureRef() const { return _texture; }
    // In texture pixels.
    Rect rect() const { return _rect; }
    // The rectangle in texture coordinates (0..1).
    Rect uvRect() const;
    Vector2 pivot() const { return _pivot; }
    // Left, bottom, right, top in texture pixels.
    Vector4 border() const { return _border; }
    void SetBorder(Vector4 border);
    bool hasBorder() const { return _border.x > 0 || _border.y > 0 || _border.z > 0 || _border.w > 0; }

private:
    Sprite() = default;
    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    Vector4 _border;
};

}  // namespace platform::ui

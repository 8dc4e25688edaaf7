/*
 * Builds sprites from a texture and a pixel rectangle, refusing invalid geometry before a sprite
 * exists. Both Create overloads end in the same checks, and SetBorder repeats the border check
 * against the stored rectangle. LoadFromFile chains these steps: load the texture, wrap it whole,
 * then apply an optional border file, turning a rejected border into an error string.
 */
#include "platform/ui/Sprite.h"
#include "platform/core/FileText.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform::ui {

namespace {

void CheckBorder(const Rect& rect, Vector4 border) {
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0)
        throw std::invalid_argument("A sprite border cannot be negative");
    // Opposite edges may meet but not overlap: at width 10, left 6 and right 4 pass, while left 6
    // and right 5 make 11 and throw.
    if (border.x + border.z > rect.width || border.y + border.w > rect.height)
        throw std::invalid_argument("A sprite border must fit the sprite's " + std::to_string(int(rect.width)) + "x" +
                                    std::to_string(int(rect.height)) + " rectangle");
}

}  // namespace

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, Vector4 border) {
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.xMax() > float(texture->width()) ||
        rect.yMax() > float(texture->height()))
        throw std::invalid_argument("A sprite's rectangle must lie inside its " + std::to_string(texture->width()) +
                                    "x" + std::to_string(texture->height()) + " texture");
    CheckBorder(rect, border);
    Ref<Sprite> sprite(new Sprite());
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_border = border;
    return sprite;
}

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture) {
    // Checked here too, because the size is read from the texture before the other overload can
    // test it.
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    Rect whole(0, 0, float(texture->width()), float(texture->height()));
    return Create(std::move(texture), whole);
}

std::filesystem::path Sprite::BorderFileOf(const std::filesystem::path& image) {
    std::filesystem::path file = image;
    // Only the last extension is replaced, so "ok.png" gives "ok.border.json".
    file.replace_extension(".border.json");
    return file;
}

Ref<Sprite> Sprite::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    Ref<Texture2D> texture = Texture2D::LoadFromFile(path, error);
    if (!texture) return none;
    texture->SetWrapMode(TextureWrapMode::Clamp);
    Ref<Sprite> sprite = Create(texture);
    sprite->SetName(path.stem().string());

    const std::filesystem::path borderFile = BorderFileOf(path);
    // With an error code, exists reports failure as false instead of throwing, so a failed lookup
    // also yields a borderless sprite.
    std::error_code missing;
    if (!std::filesystem::exists(borderFile, missing)) return sprite;
    // Exceptions are off: malformed text gives a discarded value, which is no object and so
    // reaches the error below.
    const nlohmann::json doc = nlohmann::json::parse(ReadFileText(borderFile).value_or(""), nullptr, false);
    const auto border = doc.is_object() && doc.contains("border") ? doc["border"] : nlohmann::json();
    if (!border.is_array() || border.size() != 4 ||
        !std::all_of(border.begin(), border.end(), [](const nlohmann::json& n) { return n.is_number(); })) {
        error =
            borderFile.filename().string() + ": \"border\" must be a list of four numbers (left, bottom, right, top)";
        return none;
    }
    try {
        sprite->SetBorder(
            Vector4(border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>()));
    } catch (const std::invalid_argument& bad) {
        error = borderFile.filename().string() + ": " + bad.what();
        return none;
    }
    return sprite;
}

Rect Sprite::uvRect() const {
    // Without a texture the divisor is 1, leaving the rectangle in pixels. With a width of 256, x
    // 32 becomes 0.125.
    float w = _texture ? float(_texture->width()) : 1.0f;
    float h = _texture ? float(_texture->height()) : 1.0f;
    return Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

void Sprite::SetBorder(Vector4 border) {
    // Must precede the assignment, so that a throw keeps the old border.
    CheckBorder(_rect, border);
    _border = border;
}

}  // namespace platform::ui

#pragma once
// TextPainter: draws labels into an Image with a TrueType font (the engine's Font, so damaged font
// files are refused as the game refuses them), for the contact sheet's captions. Text is UTF-8; a
// character the font lacks is drawn as the font's missing glyph. Pixel heights are the font's
// ascent-to-descent height, rounded to the nearest whole em size.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Font.h"
#include "tools/render/Image.h"

namespace evo::tools {

class TextPainter {
public:
    // Null with `error` set when the file is unreadable or not a font.
    static std::unique_ptr<TextPainter> Load(const std::filesystem::path& path, std::string& error);
    ~TextPainter();

    // Draws `text` with its top-left corner at (x, y); returns the advance in pixels.
    int Draw(Image& image, int x, int y, float pixelHeight, std::string_view text, platform::Color32 color) const;
    int Measure(float pixelHeight, std::string_view text) const;

private:
    TextPainter() = default;
    int Walk(Image* image, int x, int y, float pixelHeight, std::string_view text, platform::Color32 color) const;
    platform::Ref<platform::ui::Font> _font;
};

// The code points of UTF-8 text; a broken sequence yields U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace evo::tools

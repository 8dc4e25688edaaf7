/*
 * Turns UTF-8 text into pixels in an Image, or just into a width. Draw and Measure both run
 * through Walk, which decodes the text, picks a whole em size for the requested pixel height and
 * moves a pen from glyph to glyph; a null image makes it measure without painting. Sharing that
 * one loop keeps a measured width in step with the drawn one. Load has to succeed first, since
 * Walk uses the font unchecked.
 */
#include "tools/render/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace evo::tools {

// The lead byte tells how many continuation bytes follow, 0 to 3. A bad lead, or a sequence
// running past the end, moves on by one byte, so the next byte is tried as a lead of its own.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits, 5, 4 or 3 of them for 1, 2 or 3 extra bytes: C3 A9 gives
        // 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::unique_ptr<TextPainter> TextPainter::Load(const std::filesystem::path& path, std::string& error) {
    platform::Ref<platform::ui::Font> font = platform::ui::Font::LoadFromFile(path, error);
    if (!font) return nullptr;
    std::unique_ptr<TextPainter> painter(new TextPainter());
    painter->_font = font;
    return painter;
}

TextPainter::~TextPainter() = default;

int TextPainter::Draw(Image& image, int x, int y, float pixelHeight, std::string_view text,
                      platform::Color32 color) const {
    return Walk(&image, x, y, pixelHeight, text, color);
}

int TextPainter::Measure(float pixelHeight, std::string_view text) const {
    return Walk(nullptr, 0, 0, pixelHeight, text, {});
}

int TextPainter::Walk(Image* image, int x, int y, float pixelHeight, std::string_view text,
                      platform::Color32 color) const {
    platform::ui::Font& font = *_font;
    // The font's sizes are em sizes in whole pixels: the one whose ascent-to-descent height is nearest.
    const platform::ui::Font::LineMetrics unit = font.Metrics(1000);
    // With ascent 900 and descent -300, a height of 24 gives 24000 / 1200 = size 20. The lower
    // bound of 1 keeps tiny heights from asking for size 0.
    const int size = std::max(1, static_cast<int>(std::lround(pixelHeight * 1000 / (unit.ascent - unit.descent))));
    const int baseline = y + static_cast<int>(font.Metrics(size).ascent + 0.5f);
    float pen = static_cast<float>(x);
    const std::vector<char32_t> codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); ++i) {
        const platform::ui::Font::Glyph& glyph = font.GetGlyph(codes[i], size);
        if (image && glyph.drawn) {
            // The atlas runs bottom to top; the glyph box is relative to the pen on the baseline, y up.
            const platform::Texture2D& atlas = *font.texture();
            const int w = static_cast<int>(glyph.atlasRect.width), h = static_cast<int>(glyph.atlasRect.height);
            const int ax = static_cast<int>(glyph.atlasRect.x), ay = static_cast<int>(glyph.atlasRect.y);
            // The pen keeps its fraction and is rounded afresh for each glyph, so rounding errors
            // do not add up along the line.
            const int gx = static_cast<int>(pen + 0.5f) + static_cast<int>(glyph.box.x);
            const int top = baseline - static_cast<int>(glyph.box.y + glyph.box.height);
            for (int py = 0; py < h; ++py) {
                for (int px = 0; px < w; ++px) {
                    const int cover = atlas.GetPixel(ax + px, ay + h - 1 - py).a;
                    if (cover == 0) continue;
                    image->Fill(
                        gx + px, top + py, 1, 1,
                        platform::Color32(color.r, color.g, color.b, static_cast<uint8_t>(cover * color.a / 255)));
                }
            }
        }
        pen += glyph.advance;
        if (i + 1 < codes.size()) pen += font.Kerning(codes[i], codes[i + 1], size);
    }
    return static_cast<int>(pen + 0.5f) - x;
}

}  // namespace evo::tools

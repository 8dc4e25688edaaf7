/*
 * Turns UTF-8 text into code points and lays them out along one baseline with stb_truetype. Load
 * reads the whole font file and prepares the parser; Draw and Measure are then the same Walk, with
 * and without an image. Because both share the advance, kerning and rounding code, a measured
 * width equals the width that Draw returns for the same text and height at the same x. Newlines
 * get no special treatment, so the text stays on one line.
 */
#include "tools/render/TextPainter.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace evo::tools {

struct TextPainter::FontInfo {
    stbtt_fontinfo info;
};

// Decodes one sequence per pass. For the bytes C3 A9 the lead keeps its low five bits, 3, and the
// next byte adds six more: (3 << 6) | 0x29 = 0xE9.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes follows from the lead's high bits. A stray continuation
        // byte or an impossible lead gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // This bound check has to come before the inner loop, which reads `extra` bytes past the
        // lead. A sequence cut off by the end of the text yields one U+FFFD per leftover byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // A broken sequence consumes only its lead, so the bytes after it are decoded afresh: C3
        // 41 gives U+FFFD and then 'A'.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::unique_ptr<TextPainter> TextPainter::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font '" + path.string() + "'";
        return nullptr;
    }
    std::unique_ptr<TextPainter> painter(new TextPainter());
    // stb_truetype keeps a pointer into these bytes and does not copy them, so _data must stay
    // unchanged for as long as _font is in use.
    painter->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    painter->_font = std::make_unique<FontInfo>();
    const int offset = stbtt_GetFontOffsetForIndex(painter->_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&painter->_font->info, painter->_data.data(), offset)) {
        error = "'" + path.string() + "' is not a TrueType font";
        return nullptr;
    }
    return painter;
}

// Defined here because unique_ptr needs the complete FontInfo to delete it, and the header only
// declares that type.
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
    const stbtt_fontinfo* font = &_font->info;
    const float scale = stbtt_ScaleForPixelHeight(font, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font, &ascent, &descent, &gap);
    // y is the top of the text while glyphs hang on the baseline. With ascent 1600, descent -400
    // and a height of 20 the scale is 0.01, which puts the baseline at y + 16.
    const int baseline = y + static_cast<int>(ascent * scale + 0.5f);
    // The pen stays fractional and is rounded separately for each glyph, so rounding errors don't
    // add up along the text.
    float pen = static_cast<float>(x);
    const std::vector<char32_t> codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); ++i) {
        const int glyph = stbtt_FindGlyphIndex(font, static_cast<int>(codes[i]));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(font, glyph, &advance, &bearing);
        if (image) {
            int w = 0, h = 0, ox = 0, oy = 0;
            unsigned char* bitmap = stbtt_GetGlyphBitmap(font, scale, scale, glyph, &w, &h, &ox, &oy);
            // ox and oy lead from the pen position on the baseline to the bitmap's top-left
            // corner; oy is negative for a glyph that rises above the baseline.
            const int gx = static_cast<int>(pen + 0.5f) + ox, gy = baseline + oy;
            for (int py = 0; py < h; ++py) {
                for (int px = 0; px < w; ++px) {
                    const int cover = bitmap[py * w + px];
                    if (cover == 0) continue;
                    // Coverage scales the colour's own alpha: cover 128 with alpha 128 gives 128 *
                    // 128 / 255 = 64.
                    image->Fill(
                        gx + px, gy + py, 1, 1,
                        platform::Color32(color.r, color.g, color.b, static_cast<uint8_t>(cover * color.a / 255)));
                }
            }
            stbtt_FreeBitmap(bitmap, nullptr);
        }
        pen += advance * scale;
        if (i + 1 < codes.size())
            pen += stbtt_GetGlyphKernAdvance(font, glyph, stbtt_FindGlyphIndex(font, static_cast<int>(codes[i + 1]))) *
                   scale;
    }
    // The pen began at x, so subtracting it leaves the width: from x = 10 a pen at 22.6 rounds to
    // 23 and returns 13.
    return static_cast<int>(pen + 0.5f) - x;
}

}  // namespace evo::tools

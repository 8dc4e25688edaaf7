/*
 * Loads TrueType fonts through stb_truetype and draws their glyphs on demand into one atlas
 * texture per font. GetGlyph looks in the cache first; on a miss it measures the glyph, has Place
 * find room in the atlas, copies the coverage there as alpha and caches the result. Place packs
 * glyphs into horizontal shelves and doubles the atlas height when they run out. Sizes are pixels
 * per em throughout, so metrics, kerning and glyphs share one scale.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

struct Font::Impl {
    // info keeps pointers into these bytes, so they must stay in place and unchanged for as long
    // as the font lives.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // GetGlyph hands out references to these values; an unordered_map keeps them valid when it
    // grows.
    std::unordered_map<uint64_t, Glyph> glyphs;
    // A row of glyphs: y is its lowest atlas row, height includes the padding, and x is the next
    // free column.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    int atlasHeight = 256;
    bool fullReported = false;
};

namespace {

// Clear pixels left to the right of and above each glyph, to keep neighbours apart.
constexpr int kPadding = 2;

Ref<Font>& DefaultSlot() {
    static Ref<Font> font;
    return font;
}
bool& DefaultTried() {
    // Remembers the attempt, not its success, so a missing file is looked for and logged once
    // until ResetDefaultFont.
    static bool tried = false;
    return tried;
}

// The size fills the low 16 bits and must fit in them to keep keys distinct. Codepoint 65 at size
// 20 gives 65 * 65536 + 20 = 4259860.
uint64_t Key(uint32_t codepoint, int pixelSize) {
    return (uint64_t(codepoint) << 16) | uint64_t(uint16_t(pixelSize));
}

}  // namespace

namespace detail {
void ResetDefaultFont() {
    DefaultSlot() = none;
    DefaultTried() = false;
}
}  // namespace detail

Font::Font() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

Ref<Font> Font::LoadFromMemory(std::vector<unsigned char> data, const std::string& what, std::string& error) {
    Ref<Font> font(new Font());
    Impl& impl = *font->_impl;
    impl.data = std::move(data);
    // Empty data gets -1 without asking stb_truetype, which would read from the buffer. Index 0
    // takes the first font of a collection.
    int offset = impl.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
        error = what + " is not a TrueType font";
        return none;
    }
    // White with zero alpha: glyphs change only the alpha, so the text colour can be multiplied
    // in.
    font->_atlas = New<Texture2D>(kAtlasWidth, impl.atlasHeight, Color32(255, 255, 255, 0));
    font->_atlas->SetWrapMode(TextureWrapMode::Clamp);
    font->_atlas->SetName(what + " atlas");
    font->SetName(what);
    return font;
}

Ref<Font> Font::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font file '" + path.string() + "'";
        return none;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<Font> font = LoadFromMemory(std::move(data), "'" + path.string() + "'", error);
    // Replaces the quoted path used in error texts with the bare file name; the atlas keeps the
    // longer name.
    if (font) font->SetName(path.stem().string());
    return font;
}

Font* Font::Default() {
    if (!DefaultTried()) {
        DefaultTried() = true;
        std::filesystem::path path = Application::assetsPath() / "Resources" / "Fonts" / "DejaVuSans.ttf";
        std::string error;
        DefaultSlot() = LoadFromFile(path, error);
        if (!DefaultSlot()) Log::Error("The default UI font cannot be loaded: " + error);
    }
    return DefaultSlot() ? DefaultSlot().get() : nullptr;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    // Index 0 is TrueType's glyph for missing characters.
    return stbtt_FindGlyphIndex(&_impl->info, int(codepoint)) != 0;
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    // With 2048 units per em and size 16 the scale is 1/128, so an ascent of 1536 becomes 12
    // pixels. Descent is normally negative.
    float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, float(pixelSize));
    return {float(ascent) * scale, float(descent) * scale, float(gap) * scale};
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, float(pixelSize));
    return float(stbtt_GetCodepointKernAdvance(&_impl->info, int(left), int(right))) * scale;
}

bool Font::Place(int width, int height, int& x, int& y) {
    Impl& impl = *_impl;
    int w = width + kPadding, h = height + kPadding;
    if (w > kAtlasWidth) return false;
    for (Impl::Shelf& shelf : impl.shelves) {
        // The upper limit keeps small glyphs from wasting tall shelves. A glyph 12 high needs h =
        // 14 and accepts shelves from 14 to 14 + 7 + 2 = 23.
        if (shelf.height >= h && shelf.x + w <= kAtlasWidth && shelf.height <= h + h / 2 + 2) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    int top = impl.shelves.empty() ? 0 : impl.shelves.back().y + impl.shelves.back().height;
    // Doubles until the new shelf fits, or gives up at the maximum height.
    while (top + h > impl.atlasHeight) {
        if (impl.atlasHeight >= kAtlasMaxHeight) return false;
        int grown = impl.atlasHeight * 2;
        auto bigger = New<Texture2D>(kAtlasWidth, grown, Color32(255, 255, 255, 0));
        bigger->SetWrapMode(TextureWrapMode::Clamp);
        bigger->SetName(_atlas->name());
        std::vector<Color32> pixels = bigger->pixels();
        const std::vector<Color32>& old = _atlas->pixels();
        // The width never changes, so old pixels keep their index and cached atlas rects stay
        // right.
        std::copy(old.begin(), old.end(), pixels.begin());
        bigger->SetPixels(std::move(pixels));
        // This frame's UI batch may still name the old atlas: it goes on a later frame.
        _retired.push_back(_atlas);
        _retiredFrame = Time::frameCount();
        _atlas = bigger;
        impl.atlasHeight = grown;
        // Coordinates divided by the atlas height are out of date after growth; the version tells
        // that the texture has changed.
        ++_atlasVersion;
    }
    impl.shelves.push_back({top, h, w});
    x = 0;
    y = top;
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    Impl& impl = *_impl;
    // Old atlases are let go at the first glyph request in a different frame from the last growth.
    if (!_retired.empty() && Time::frameCount() != _retiredFrame) _retired.clear();
    uint64_t key = Key(codepoint, pixelSize);
    if (auto it = impl.glyphs.find(key); it != impl.glyphs.end()) return it->second;

    Glyph glyph;
    float scale = stbtt_ScaleForMappingEmToPixels(&impl.info, float(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl.info, int(codepoint), &advance, &bearing);
    glyph.advance = float(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl.info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it keeps its advance but takes no atlas room.
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            std::vector<unsigned char> bitmap(size_t(w) * size_t(h));
            stbtt_MakeCodepointBitmap(&impl.info, bitmap.data(), w, h, w, scale, scale, int(codepoint));
            // The bitmap's first row is its top; the atlas runs bottom to top.
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    _atlas->SetPixel(ax + col, ay + (h - 1 - row),
                                     Color32(255, 255, 255, bitmap[size_t(row) * size_t(w) + size_t(col)]));
            glyph.drawn = true;
            glyph.atlasRect = Rect(float(ax), float(ay), float(w), float(h));
            // stb_truetype counts y downwards from the baseline, the box upwards. With y0 = -12
            // and y1 = 3 the box starts at -3 and is 15 high.
            glyph.box = Rect(float(x0), float(-y1), float(w), float(h));
        } else if (!impl.fullReported) {
            impl.fullReported = true;
            Log::Error("The atlas of font '" + name() + "' is full; further glyphs are not drawn");
        }
    }
    // Glyphs that found no room are cached as well, so they are not tried again.
    return impl.glyphs.emplace(key, glyph).first->second;
}

}  // namespace platform::ui

/*
 * Checks font data, opens it with FreeType and turns code points into rectangles of one atlas.
 * Loading walks the table directory before FreeType sees the bytes, and returns a font only once
 * its face and atlas both exist. After that GetGlyph does the work on demand: it looks in a cache,
 * and on a miss loads the outline, asks Place for room and writes the coverage into the atlas.
 * Place may swap the atlas for a taller one, which raises the version that texts compare. The
 * pixel size set on the face is shared by all sizes and changed by GetGlyph alone; metrics and
 * kerning work from unscaled units and do not depend on it.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

struct Font::Impl {
    std::vector<unsigned char> data;  // the face reads from it for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The size last set on the face, or 0 when none has been set or the last attempt failed.
    int facePixelSize = 0;
    std::unordered_map<uint64_t, Glyph> glyphs;
    // A horizontal strip of the atlas: y is its lowest row, height includes the padding and x is
    // the first free column.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    int atlasHeight = 256;
    bool fullReported = false;
    bool damageReported = false;

    // A face belongs to its library, so it goes first. Both go in the destructor body, before the
    // members, and so before the bytes that the face reads. The null checks cover a load that
    // stopped part-way.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Pixels per design unit: size 16 with 2048 units per em gives 0.0078125. LoadFromMemory
    // refuses a face with 0 units per em, which keeps the division defined.
    float Scale(int pixelSize) const { return float(pixelSize) / float(face->units_per_EM); }
    unsigned Index(uint32_t codepoint) const { return FT_Get_Char_Index(face, FT_ULong(codepoint)); }
};

namespace {

// Transparent texels left to the right of and above each glyph, so that sampling between texels
// does not pick up a neighbour.
constexpr int kPadding = 2;

Ref<Font>& DefaultSlot() {
    static Ref<Font> font;
    return font;
}
// Kept apart from the slot so that a failed load is remembered too: Default() then neither reads
// the file nor logs again until ResetDefaultFont.
bool& DefaultTried() {
    static bool tried = false;
    return tried;
}

// The size takes the low 16 bits and the code point the bits above: 'A' (0x41) at size 32 gives
// 0x410020.
uint64_t Key(uint32_t codepoint, int pixelSize) {
    return (uint64_t(codepoint) << 16) | uint64_t(uint16_t(pixelSize));
}

// Big-endian, as font files store numbers: bytes 00 01 00 00 give 0x00010000. Nothing is
// bounds-checked here, so the caller must have made sure that at + 4 lies within the data.
uint32_t ReadU32(const std::vector<unsigned char>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | uint32_t(d[at + 3]);
}

// The font file's table directory (of its first font, for a collection): every table must lie inside
// the file. "" when it does, else the problem. A file cut short anywhere fails here.
std::string CheckTables(const std::vector<unsigned char>& d, bool& isFont) {
    // An empty result alone does not mean success: with isFont still false it means that the data
    // is no font at all, which LoadFromMemory reports in other words.
    isFont = false;
    if (d.size() < 12) return "";
    size_t font = 0;
    uint32_t tag = ReadU32(d, 0);
    if (tag == 0x74746366) {  // 'ttcf'
        if (d.size() < 16) return "";
        font = ReadU32(d, 12);
        // The size is at least 16 here, so the subtraction cannot wrap, and passing it leaves 12
        // readable bytes at the font's start.
        if (font > d.size() - 12) return "its first font lies past the end of the file";
        tag = ReadU32(d, font);
    }
    if (tag != 0x00010000 && tag != 0x74727565 /* 'true' */ && tag != 0x4F54544F /* 'OTTO' */) return "";
    isFont = true;
    size_t tables = size_t(d[font + 4]) << 8 | d[font + 5];
    if (tables == 0) return "it has no tables";
    // The directory is a 12-byte header and 16 bytes per table, so 10 tables need 172 bytes. The
    // checks above keep font + 12 within the file, so the right side cannot wrap.
    if (tables * 16 > d.size() - font - 12) return "its table directory runs past the end of the file";
    for (size_t i = 0; i < tables; ++i) {
        size_t record = font + 12 + i * 16;
        // Summed in 64 bits: in 32 bits an offset of 0xFFFFFFF0 plus a length of 0x20 would wrap
        // to 0x10 and pass. Offsets count from the start of the file, in a collection too.
        uint64_t offset = ReadU32(d, record + 8), length = ReadU32(d, record + 12);
        if (offset + length > d.size()) {
            std::string name(reinterpret_cast<const char*>(&d[record]), 4);
            return "its '" + name + "' table runs past the end of the file";
        }
    }
    return "";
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
    // The bytes move to their final home before FreeType gets a pointer to them, since
    // FT_New_Memory_Face does not copy the buffer.
    impl.data = std::move(data);
    bool isFont = false;
    std::string damage = CheckTables(impl.data, isFont);
    if (!isFont) {
        error = what + " is not a TrueType font";
        return none;
    }
    if (!damage.empty()) {
        error = what + " is damaged: " + damage;
        return none;
    }
    if (FT_Init_FreeType(&impl.library) != 0) {
        // Nulled so that ~Impl does not release a library that never opened.
        impl.library = nullptr;
        error = what + " cannot be read: the font engine does not start";
        return none;
    }
    if (FT_Error code = FT_New_Memory_Face(impl.library, impl.data.data(), FT_Long(impl.data.size()), 0, &impl.face)) {
        impl.face = nullptr;
        const char* why = FT_Error_String(code);
        error = what + " is damaged: " + (why ? std::string(why) : "error " + std::to_string(code));
        return none;
    }
    if (!FT_IS_SCALABLE(impl.face) || impl.face->units_per_EM == 0) {
        error = what + " is damaged: it has no outlines";
        return none;
    }
    // Index passes Unicode code points, so under another character map it would find the wrong
    // glyphs.
    if (FT_Select_Charmap(impl.face, FT_ENCODING_UNICODE) != 0) {
        error = what + " has no Unicode character map";
        return none;
    }
    // White even where empty, so that filtering at a glyph's edge blends only alpha and brings in
    // no dark fringe.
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
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<Font> font = LoadFromMemory(std::move(data), "'" + path.string() + "'", error);
    // The font takes the bare stem, such as DejaVuSans, while its atlas keeps the name made from
    // the quoted path.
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
    return _impl->Index(codepoint) != 0;
}

// FreeType's height is the distance between baselines, so the gap is what ascent and descent leave
// of it. Height 2500, ascender 1900 and descender -500 leave 100 units, which is 1 pixel at size
// 20 with 2000 units per em.
Font::LineMetrics Font::Metrics(int pixelSize) const {
    const FT_Face face = _impl->face;
    float scale = _impl->Scale(pixelSize);
    float gap = float(face->height - face->ascender + face->descender);
    return {float(face->ascender) * scale, float(face->descender) * scale, gap * scale};
}

// Asked for in design units and scaled here, so the result is a fraction of a pixel, not a rounded
// one. A font without kerning, or a failed lookup, gives 0.
float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
    if (!FT_HAS_KERNING(_impl->face)) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(_impl->face, _impl->Index(left), _impl->Index(right), FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return float(delta.x) * _impl->Scale(pixelSize);
}

// Finds room for the padded size on the first shelf that suits, else opens a new one. A shelf must
// be tall enough but not wastefully so: a padded height of 20 accepts shelves from 20 to 32. On
// false, x and y are left untouched.
bool Font::Place(int width, int height, int& x, int& y) {
    Impl& impl = *_impl;
    int w = width + kPadding, h = height + kPadding;
    if (w > kAtlasWidth) return false;
    for (Impl::Shelf& shelf : impl.shelves) {
        if (shelf.height >= h && shelf.x + w <= kAtlasWidth && shelf.height <= h + h / 2 + 2) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    // Shelves are stacked upwards and never removed, so the last one is the highest.
    int top = impl.shelves.empty() ? 0 : impl.shelves.back().y + impl.shelves.back().height;
    while (top + h > impl.atlasHeight) {
        if (impl.atlasHeight >= kAtlasMaxHeight) return false;
        int grown = impl.atlasHeight * 2;
        auto bigger = New<Texture2D>(kAtlasWidth, grown, Color32(255, 255, 255, 0));
        bigger->SetWrapMode(TextureWrapMode::Clamp);
        bigger->SetName(_atlas->name());
        std::vector<Color32> pixels = bigger->pixels();
        const std::vector<Color32>& old = _atlas->pixels();
        // The width does not change, so old rows keep their index and every cached atlasRect,
        // being in texels, stays valid. Only coordinates divided by the atlas height go stale.
        std::copy(old.begin(), old.end(), pixels.begin());
        bigger->SetPixels(std::move(pixels));
        // This frame's UI batch may still name the old atlas: it goes on a later frame.
        _retired.push_back(_atlas);
        _retiredFrame = Time::frameCount();
        _atlas = bigger;
        impl.atlasHeight = grown;
        ++_atlasVersion;
    }
    impl.shelves.push_back({top, h, w});
    x = 0;
    y = top;
    return true;
}

// The reference stays valid while the cache grows, since unordered_map does not move its elements
// and nothing is erased. Failures are cached as well, so a glyph that could not be drawn is not
// tried again at that size.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    Impl& impl = *_impl;
    if (!_retired.empty() && Time::frameCount() != _retiredFrame) _retired.clear();
    uint64_t key = Key(codepoint, pixelSize);
    if (auto it = impl.glyphs.find(key); it != impl.glyphs.end()) return it->second;

    Glyph glyph;
    const unsigned index = impl.Index(codepoint);
    FT_Fixed advance = 0;
    // Needs no pixel size on the face, so a glyph that cannot be drawn still moves the pen.
    if (FT_Get_Advance(impl.face, index, FT_LOAD_NO_SCALE, &advance) == 0)
        glyph.advance = float(advance) * impl.Scale(pixelSize);
    // Unhinted outlines, so that glyphs keep the proportions of their design at every size. A size
    // whose glyphs could never fit the atlas is not set at all.
    bool loaded = pixelSize > 0 && pixelSize <= kAtlasMaxHeight;
    if (loaded && impl.facePixelSize != pixelSize) {
        // A failure stores 0, which matches no valid size, so the next glyph sets the size again.
        impl.facePixelSize = FT_Set_Pixel_Sizes(impl.face, 0, FT_UInt(pixelSize)) == 0 ? pixelSize : 0;
        loaded = impl.facePixelSize == pixelSize;
    }
    if (loaded) {
        loaded = FT_Load_Glyph(impl.face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT | FT_LOAD_NO_BITMAP) == 0 &&
                 impl.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
        if (!loaded && !impl.damageReported) {
            impl.damageReported = true;
            char codeText[16];
            std::snprintf(codeText, sizeof codeText, "U+%04X", unsigned(codepoint));
            Log::Error("The font '" + name() + "' cannot draw " + codeText + ": its outline is damaged; glyphs " +
                       "like it are not drawn");
        }
    }
    FT_Outline* outline = loaded ? &impl.face->glyph->outline : nullptr;
    FT_BBox cbox{};
    if (outline) FT_Outline_Get_CBox(outline, &cbox);
    // The bitmap covers the outline's box rounded out to whole pixels (26.6 fixed point).
    long x0 = cbox.xMin >> 6, y0 = cbox.yMin >> 6, x1 = (cbox.xMax + 63) >> 6, y1 = (cbox.yMax + 63) >> 6;
    // The shift rounds down for negative values too: xMin -70 and xMax 650 give x0 = -2 and x1 =
    // 11, so 13 pixels.
    long wide = x1 - x0, high = y1 - y0;
    if (outline && wide > 0 && high > 0) {
        // Cut to one past the limit before narrowing to int, so that an oversized glyph stays too
        // big and Place refuses it.
        int w = int(std::min<long>(wide, kAtlasWidth + 1)), h = int(std::min<long>(high, kAtlasMaxHeight + 1));
        int ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            std::vector<unsigned char> bitmap(size_t(w) * size_t(h));
            FT_Bitmap target{};
            target.width = unsigned(w);
            target.rows = unsigned(h);
            target.pitch = w;
            target.buffer = bitmap.data();
            target.num_grays = 256;
            target.pixel_mode = FT_PIXEL_MODE_GRAY;
            // Moves the box's lower left corner to the bitmap's origin, in 26.6 units: x0 = -2
            // shifts the outline right by 128.
            FT_Outline_Translate(outline, -x0 * 64, -y0 * 64);
            FT_Outline_Get_Bitmap(impl.library, outline, &target);
            // The bitmap's first row is its top; the atlas runs bottom to top.
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    _atlas->SetPixel(ax + col, ay + (h - 1 - row),
                                     Color32(255, 255, 255, bitmap[size_t(row) * size_t(w) + size_t(col)]));
            glyph.drawn = true;
            glyph.atlasRect = Rect(float(ax), float(ay), float(w), float(h));
            // x0 and y0 keep the offset that the translation took out, so the quad can be placed
            // relative to the pen.
            glyph.box = Rect(float(x0), float(y0), float(w), float(h));
        } else if (!impl.fullReported) {
            impl.fullReported = true;
            Log::Error("The atlas of font '" + name() + "' is full; further glyphs are not drawn");
        }
    }
    return impl.glyphs.emplace(key, glyph).first->second;
}

}  // namespace platform::ui

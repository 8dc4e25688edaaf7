#pragma once
// Font: a TrueType font whose glyphs are rasterised on demand (FreeType, unhinted) into one atlas
// texture, per pixel size, for texts to draw. The atlas is white with the glyph coverage in
// alpha, so the UI shader tints it by the vertex colour.
//
// Decisions:
// - A font size is the em size in pixels; line metrics (ascent, descent below the baseline as a
//   negative number, line gap) come from the font's horizontal header at that size.
// - Glyphs are packed in shelves into a 1024-pixel-wide atlas that starts 256 high and doubles
//   up to 4096; atlasVersion() changes when it grows, and texts rebuild their geometry then. A
//   glyph that no longer fits writes one error line and draws as nothing. A code point the font
//   lacks draws the font's missing-glyph shape.
// - A font file is data a user can replace. LoadFromFile / LoadFromMemory check that the data is a
//   TrueType font whose every table lies inside it (a file cut short anywhere is refused), with a
//   Unicode character map, and say why not; nothing is returned then. A glyph whose outline is
//   damaged draws as nothing, with one error line per font. Kerning comes from the 'kern' table.
// - Default() is DejaVu Sans from assets/Resources/Fonts (Latin and Cyrillic), loaded on first use
//   per engine; when it cannot be loaded it writes one error and returns null, and texts without a
//   font draw nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"

namespace platform::ui {

class Font final : public Object {
public:
    ~Font() override;

    static Ref<Font> LoadFromFile(const std::filesystem::path& path, std::string& error);
    static Ref<Font> LoadFromMemory(std::vector<unsigned char> data, const std::string& what, std::string& error);
    static Font* Default();

    struct Glyph {
        bool drawn = false;  // false for blank glyphs (spaces) and those that did not fit
        Rect atlasRect;      // texels of the atlas
        Rect box;            // the bitmap relative to the pen on the baseline, pixels, y up
        float advance = 0;   // pixels
    };
    struct LineMetrics {
        float ascent = 0;
        float descent = 0;  // below the baseline: negative
        float lineGap = 0;
        float lineHeight() const { return ascent - descent + lineGap; }
    };

    // Rasterises the glyph at that pixel size when it is not in the atlas yet.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(uint32_t left, uint32_t right, int pixelSize) const;
    LineMetrics Metrics(int pixelSize) const;
    bool HasGlyph(uint32_t codepoint) const;

    Texture2D* texture() const { return _atlas.get(); }
    uint64_t atlasVersion() const { return _atlasVersion; }

    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasMaxHeight = 4096;

private:
    struct Impl;
    Font();
    bool Place(int width, int height, int& x, int& y);
    std::unique_ptr<Impl> _impl;
    Ref<Texture2D> _atlas;
    std::vector<Ref<Texture2D>> _retired;
    int _retiredFrame = 0;
    uint64_t _atlasVersion = 1;
};

}  // namespace platform::ui

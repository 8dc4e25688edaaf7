#pragma once
// Text: a graphic that draws a UTF-8 string with a TrueType font (Font.h) inside its rectangle.
//
// Layout:
// - Glyphs are rasterised at fontSize times the canvas scale factor (rounded, at least 1 pixel)
//   so that they stay sharp on screen; positions are in the text's local units. Pen positions
//   are snapped to whole pixels of that size.
// - "\n" breaks a line. With horizontalOverflow Wrap a line that would pass the rectangle's
//   width breaks at its last space (the space is dropped), or before the character that does
//   not fit when the line has no space; Overflow never wraps.
// - Lines are lineSpacing * the font's line height apart. alignment places the block of lines
//   (upper, middle, lower) and each line (left, centre, right) in the rectangle. With
//   verticalOverflow Truncate only the lines that fit the rectangle's height are drawn (none
//   when not even the first fits); Overflow draws them all.
// - With supportRichText, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> and the colour
//   names that ColorUtility knows (quotes allowed: <color="red">) colour the text up to the
//   matching </color>; tags nest. A tagged colour replaces the text's colour, its alpha
//   multiplied by the text's alpha. Anything else, and a tag that does not parse, is drawn as
//   written.
// - As a layout element the preferred width is that of the longest line unwrapped, the preferred
//   height that of the lines wrapped at the current width; the minimum sizes are 0.
// A text without a font uses Font::Default(); without either it draws nothing.
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace platform::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    Font* font() const { return _font ? _font.get() : nullptr; }
    void SetFont(Ref<Font> font);
    int fontSize() const { return _fontSize; }
    // Clamped to 1..1000.
    void SetFontSize(int size);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return _horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // The font used to draw: the text's own or the default.
    Font* fontForRendering() const;
    Texture2D* mainTexture() const override;
    // The lines as drawn (after wrapping and truncation), without rich-text tags.
    std::vector<std::string> DrawnLines();

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;

    static void VisitFields(Text& t, FieldVisitor& v);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool GeometryStale() const override;

private:
    float ScaleFactor() const;
    std::string _text;
    Ref<Font> _font;
    int _fontSize = 14;
    float _lineSpacing = 1;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
    // What the last build depended on besides the fields.
    uint64_t _builtAtlas = 0;
    const Font* _builtFont = nullptr;
    float _builtScale = 0;
};

}  // namespace platform::ui

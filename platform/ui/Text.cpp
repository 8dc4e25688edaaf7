/*
 * Lays out a string in pixels and emits one textured quad for each drawn glyph. Parse turns UTF-8
 * and colour tags into characters with colours, and MakeLayout breaks them into lines at the font
 * size times the canvas scale. Drawing, DrawnLines and the preferred sizes share that layout, so
 * they agree on where lines break; sizes and vertices are divided by the layout's scale to return
 * to local units. Setters only mark the mesh dirty, and GeometryStale compares the present font,
 * atlas and scale with those recorded by the last OnPopulateMesh.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

// `tag` counts only when `tagged` is set; other characters take the text's own colour at drawing
// time.
struct Char {
    uint32_t cp;
    bool tagged;
    Color tag;
};

// "<color=...>" at `i` (returns the tag's length and its colour) or 0.
size_t OpeningColorTag(std::string_view s, size_t i, Color& color) {
    constexpr std::string_view open = "<color=";
    if (s.compare(i, open.size(), open) != 0) return 0;
    size_t close = s.find('>', i + open.size());
    if (close == std::string_view::npos) return 0;
    std::string_view value = s.substr(i + open.size(), close - i - open.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // An unreadable colour makes the whole tag ordinary text, which is then drawn as written.
    if (!ColorUtility::TryParseHtmlString(value, color)) return 0;
    // Includes the closing bracket: for "<color=red>" at 0, `close` is 10 and the length 11.
    return close + 1 - i;
}

// Tags nest through the stack: the innermost colour applies and a closing tag returns to the one
// outside it. A closing tag with nothing open stays visible, and an unclosed tag colours the rest
// of the text.
std::vector<Char> Parse(const std::string& text, bool rich) {
    std::vector<Char> out;
    std::vector<Color> stack;
    std::string_view s = text;
    size_t plainStart = 0;
    // Emits the pending plain text with the colour in force, so it must run before each push or
    // pop. Cutting at '<' cannot split a character, because bytes of a multi-byte UTF-8 sequence
    // are never ASCII.
    auto flush = [&](size_t end) {
        for (uint32_t cp : utf8::Decode(s.substr(plainStart, end - plainStart))) {
            // Dropping the carriage return makes a CR LF pair count as one line break.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            out.push_back({cp, !stack.empty(), stack.empty() ? Color() : stack.back()});
        }
    };
    if (rich) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '<') continue;
            Color c;
            if (size_t n = OpeningColorTag(s, i, c)) {
                flush(i);
                stack.push_back(c);
                // Stops on the tag's last byte, since the loop's own increment moves past it.
                i += n - 1;
                plainStart = i + 1;
            } else if (!stack.empty() && s.compare(i, 8, "</color>") == 0) {
                flush(i);
                stack.pop_back();
                i += 7;
                plainStart = i + 1;
            }
        }
    }
    flush(s.size());
    return out;
}

struct Line {
    size_t begin, end;  // into the characters, trailing spaces included
    float width;        // pixels, trailing spaces excluded
};

struct Layout {
    std::vector<Char> chars;
    std::vector<Line> lines;
    int pixelSize = 1;
    float scale = 1;  // pixels per local unit
    Font::LineMetrics metrics;
    float lineAdvance = 0;
    float BlockHeight(size_t lineCount) const {
        // The first line takes its full height and each later one adds the spaced advance: height
        // 20, advance 30 and three lines give 20 + 60 = 80.
        return lineCount == 0 ? 0.0f : metrics.lineHeight() + float(lineCount - 1) * lineAdvance;
    }
};

// Measures in whole-line context. It holds references, so the font and the characters must outlive
// it.
class Measurer {
public:
    Measurer(Font& font, const std::vector<Char>& chars, int px) : _font(font), _chars(chars), _px(px) {}
    float Advance(size_t i, size_t lineStart) {
        float a = _font.GetGlyph(_chars[i].cp, _px).advance;
        // The first character of a line has no kerning, so its advance can change when a break
        // moves the line's start.
        if (i > lineStart) a += _font.Kerning(_chars[i - 1].cp, _chars[i].cp, _px);
        return a;
    }
    float Width(size_t begin, size_t end) {
        while (end > begin && _chars[end - 1].cp == ' ') --end;
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += Advance(i, begin);
        return w;
    }

private:
    Font& _font;
    const std::vector<Char>& _chars;
    int _px;
};

Layout MakeLayout(Font& font, const std::string& text, bool rich, int fontSize, float scaleFactor, float lineSpacing,
                  float maxWidthLocal, bool wrap) {
    Layout layout;
    layout.chars = Parse(text, rich);
    // Rounded to whole pixels and never below 1: size 13 at scale 1.3 is 16.9, so 17 pixels.
    layout.pixelSize = std::max(1, int(std::lround(float(fontSize) * scaleFactor)));
    // Taken from the rounded size, here 17 / 13, so that dividing by it matches the glyphs really
    // used. The font size must not be 0; SetFontSize and VisitFields both clamp it.
    layout.scale = float(layout.pixelSize) / float(fontSize);
    layout.metrics = font.Metrics(layout.pixelSize);
    layout.lineAdvance = layout.metrics.lineHeight() * lineSpacing;
    // Text made only of tags has no characters and so no lines, but the scale is already set for
    // callers that divide by it.
    if (layout.chars.empty()) return layout;
    float maxWidth = maxWidthLocal * layout.scale;
    Measurer m(font, layout.chars, layout.pixelSize);
    const auto& cs = layout.chars;
    size_t begin = 0;
    // The `<=` gives text that ends in a line break a last, empty line: "a\n" makes two lines.
    while (begin <= cs.size()) {
        size_t end = begin;
        while (end < cs.size() && cs[end].cp != '\n') ++end;
        size_t lineStart = begin;
        float pen = 0;
        size_t lastSpace = std::numeric_limits<size_t>::max();
        for (size_t i = begin; i < end; ++i) {
            float advance = m.Advance(i, lineStart);
            if (cs[i].cp == ' ') {
                // A space never starts a new line itself; it may hang past the edge, and Width
                // leaves it out at the end of a line.
                lastSpace = i;
            } else if (wrap && i > lineStart && pen + advance > maxWidth + 0.01f) {
                // Breaks at the last space, or inside the word if the line has none. With 10
                // pixels per character and a maximum of 40, "aa bb" overflows at the last b: the
                // first line is characters 0 to 2, the space is skipped, and the next line starts
                // at 3.
                if (lastSpace != std::numeric_limits<size_t>::max() && lastSpace >= lineStart) {
                    layout.lines.push_back({lineStart, lastSpace, m.Width(lineStart, lastSpace)});
                    lineStart = lastSpace + 1;
                } else {
                    layout.lines.push_back({lineStart, i, m.Width(lineStart, i)});
                    lineStart = i;
                }
                lastSpace = std::numeric_limits<size_t>::max();
                // Measured again from the new start, because the character there no longer has
                // kerning.
                pen = lineStart < i ? m.Width(lineStart, i) : 0.0f;
                for (size_t k = lineStart; k < i; ++k)
                    if (cs[k].cp == ' ') lastSpace = k;
                advance = m.Advance(i, lineStart);
            }
            pen += advance;
        }
        layout.lines.push_back({lineStart, end, m.Width(lineStart, end)});
        begin = end + 1;
    }
    return layout;
}

}  // namespace

Text::Text() {
    SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1));
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

void Text::SetFont(Ref<Font> font) {
    _font = std::move(font);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    // The lower bound keeps the layout's division by the font size valid.
    _fontSize = std::clamp(size, 1, 1000);
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool value) {
    _richText = value;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontal = mode;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _vertical = mode;
    SetVerticesDirty();
}

Font* Text::fontForRendering() const {
    return _font ? _font.get() : Font::Default();
}

Texture2D* Text::mainTexture() const {
    Font* f = fontForRendering();
    return f ? f->texture() : nullptr;
}

float Text::ScaleFactor() const {
    Canvas* c = drawCanvas();
    return c ? c->scaleFactor() : 1.0f;
}

bool Text::GeometryStale() const {
    const Font* f = fontForRendering();
    // A newer atlas matters even if the text is unchanged, because the mesh's texture coordinates
    // were divided by the atlas size at build time.
    return f != _builtFont || (f && f->atlasVersion() != _builtAtlas) || ScaleFactor() != _builtScale;
}

float Text::preferredWidth() const {
    Font* f = fontForRendering();
    if (!f) return 0;
    // Wrapping is off, so the width argument of 0 has no effect and only explicit line breaks
    // split the text.
    Layout l = MakeLayout(*f, _text, _richText, _fontSize, ScaleFactor(), _lineSpacing, 0, false);
    float w = 0;
    for (const Line& line : l.lines) w = std::max(w, line.width);
    return w / l.scale;
}

float Text::preferredHeight() const {
    Font* f = fontForRendering();
    RectTransform* rt = rectTransform();
    if (!f || _text.empty()) return 0;
    // The height depends on the rectangle's present width when wrapping, so the width must be
    // settled before this is asked.
    float width = rt ? rt->rect().width : 0.0f;
    Layout l = MakeLayout(*f, _text, _richText, _fontSize, ScaleFactor(), _lineSpacing, width,
                          _horizontal == HorizontalWrapMode::Wrap);
    return l.BlockHeight(l.lines.size()) / l.scale;
}

// Repeats the layout and truncation of OnPopulateMesh without drawing; a change to either must be
// made in both.
std::vector<std::string> Text::DrawnLines() {
    std::vector<std::string> out;
    Font* f = fontForRendering();
    RectTransform* rt = rectTransform();
    if (!f || !rt || _text.empty()) return out;
    Rect r = rt->rect();
    Layout l = MakeLayout(*f, _text, _richText, _fontSize, ScaleFactor(), _lineSpacing, r.width,
                          _horizontal == HorizontalWrapMode::Wrap);
    size_t count = l.lines.size();
    // Drops whole lines from the end until the block fits: with height and advance 20, a rectangle
    // 50 high keeps two of three lines. If even the first is too tall, nothing remains.
    if (_vertical == VerticalWrapMode::Truncate)
        while (count > 0 && l.BlockHeight(count) > r.height * l.scale + 0.01f) --count;
    for (size_t i = 0; i < count; ++i) {
        std::string line;
        for (size_t k = l.lines[i].begin; k < l.lines[i].end; ++k) utf8::Append(line, l.chars[k].cp);
        out.push_back(std::move(line));
    }
    return out;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Font* f = fontForRendering();
    // Recorded before the early returns, so that empty text does not stay stale and get rebuilt
    // over and over.
    _builtFont = f;
    _builtScale = ScaleFactor();
    _builtAtlas = f ? f->atlasVersion() : 0;
    RectTransform* rt = rectTransform();
    if (!f || !rt || _text.empty()) return;
    Rect r = rt->rect();
    Layout l = MakeLayout(*f, _text, _richText, _fontSize, _builtScale, _lineSpacing, r.width,
                          _horizontal == HorizontalWrapMode::Wrap);
    size_t count = l.lines.size();
    if (_vertical == VerticalWrapMode::Truncate)
        while (count > 0 && l.BlockHeight(count) > r.height * l.scale + 0.01f) --count;
    if (count == 0) return;

    const float s = l.scale;
    // Relies on the enum running in rows of three, left to right and top to bottom: 5 gives column
    // 2 and row 1, the right side of the middle row.
    const int column = int(_alignment) % 3, row = int(_alignment) / 3;
    const float block = l.BlockHeight(count);
    float top = r.yMax() * s;
    // y grows upwards, so the block's top is half its height above the centre.
    if (row == 1) top = (r.center().y * s) + block / 2;
    if (row == 2) top = r.yMin() * s + block;
    const Color base = color();

    struct Placed {
        uint32_t cp;
        float x, y;
        Color32 color;
    };
    // Glyphs are placed first and turned into quads in a second pass, once every glyph has been
    // requested. Only the code point is kept, and the glyph is fetched again for its atlas
    // position.
    std::vector<Placed> placed;
    for (size_t li = 0; li < count; ++li) {
        const Line& line = l.lines[li];
        float x = r.xMin() * s;
        if (column == 1) x = r.center().x * s - line.width / 2;
        if (column == 2) x = r.xMax() * s - line.width;
        x = std::round(x);
        // For top 20, ascent 16 and advance 20 the baselines are 4 and -16.
        float baseline = std::round(top - l.metrics.ascent - float(li) * l.lineAdvance);
        float pen = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Char& ch = l.chars[k];
            if (k > line.begin) pen += f->Kerning(l.chars[k - 1].cp, ch.cp, l.pixelSize);
            const Font::Glyph& g = f->GetGlyph(ch.cp, l.pixelSize);
            // A tag replaces the colour but its alpha is multiplied by the text's, so tagged parts
            // fade with the rest: 0.5 and 0.5 give 0.25.
            Color c = ch.tagged ? Color(ch.tag.r, ch.tag.g, ch.tag.b, ch.tag.a * base.a) : base;
            // The pen keeps its fraction and only the position is rounded, so errors do not add
            // up: advances of 7.4 put glyphs at 0, 7 and 15. Glyphs that draw nothing, still move
            // the pen.
            if (g.drawn) placed.push_back({ch.cp, x + std::round(pen), baseline, c});
            pen += g.advance;
        }
    }
    // Rasterising may have grown the atlas: texture coordinates come from its final size.
    _builtAtlas = f->atlasVersion();
    Texture2D* atlas = f->texture();
    float aw = float(atlas->width()), ah = float(atlas->height());
    for (const Placed& p : placed) {
        const Font::Glyph& g = f->GetGlyph(p.cp, l.pixelSize);
        Rect box(p.x + g.box.x, p.y + g.box.y, g.box.width, g.box.height);
        Rect uv(g.atlasRect.x / aw, g.atlasRect.y / ah, g.atlasRect.width / aw, g.atlasRect.height / ah);
        // Corners run clockwise from the bottom left, with matching texture corners.
        UIVertex quad[4] = {UIVertex::Make({box.xMin() / s, box.yMin() / s, 0}, p.color, {uv.xMin(), uv.yMin()}),
                            UIVertex::Make({box.xMin() / s, box.yMax() / s, 0}, p.color, {uv.xMin(), uv.yMax()}),
                            UIVertex::Make({box.xMax() / s, box.yMax() / s, 0}, p.color, {uv.xMax(), uv.yMax()}),
                            UIVertex::Make({box.xMax() / s, box.yMin() / s, 0}, p.color, {uv.xMax(), uv.yMin()})};
        vh.AddUIVertexQuad(quad);
    }
}

void Text::VisitFields(Text& t, FieldVisitor& v) {
    v("text", t._text);
    v("font", t._font);
    v("fontSize", t._fontSize);
    v("lineSpacing", t._lineSpacing);
    v("supportRichText", t._richText);
    v("alignment", t._alignment);
    v("horizontalOverflow", t._horizontal);
    v("verticalOverflow", t._vertical);
    // The visitor can write the field without going through SetFontSize, so the range is enforced
    // again here.
    t._fontSize = std::clamp(t._fontSize, 1, 1000);
    t.SetVerticesDirty();
}

}  // namespace platform::ui

// Texts: fonts, line breaking, truncation, rich-text colours and sizes for layout.
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/ui/Font.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Lines = std::vector<std::string>;

// Members are built in declaration order and depend on it: types first, then the engine, then the
// canvas, then the label placed on that canvas.
class TextTest : public ::testing::Test {
protected:
    // The comma expression calls the registration for its effect and stores true, so that it can
    // run as a member initialiser.
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    Text* text = [this] {
        Ref<SceneObject> o = MakeRect(*canvas, "Label", {0, 0, 100, 100});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(20);
        return t;
    }();

    // Measures a string on one line by switching wrapping off. It leaves the label with this
    // string and in Overflow mode, so a test that needs wrapping has to set the mode again
    // afterwards.
    float Advance(const std::string& s) {
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        text->SetText(s);
        return text->preferredWidth();
    }
};

TEST_F(TextTest, TheDefaultFontHasLatinAndCyrillicGlyphs) {
    Font* font = text->fontForRendering();
    ASSERT_NE(font, nullptr);
    for (uint32_t cp : {uint32_t('A'), uint32_t('z'), 0x0416u /* Ж */, 0x044Fu /* я */, 0x0451u /* ё */})
        EXPECT_TRUE(font->HasGlyph(cp)) << cp;
    // Metrics are asked for at size 20. The descent is measured from the baseline upwards, hence
    // the negative value for the part below it.
    const Font::Glyph& g = font->GetGlyph(0x0416u, 20);
    EXPECT_TRUE(g.drawn);
    EXPECT_GT(g.box.width, 5);
    EXPECT_GT(g.advance, 10);
    Font::LineMetrics m = font->Metrics(20);
    EXPECT_GT(m.ascent, 0);
    EXPECT_LT(m.descent, 0);
}

TEST_F(TextTest, LinesBreakAtSpacesNewlinesAndTheWidth) {
    // Measure words so that the cases do not depend on the font's exact advances.
    float word = Advance("abcd");
    // The width of the gap is what remains of "abcd abcd" after both words are taken away.
    float space = Advance("abcd abcd") - 2 * word;
    struct Case {
        const char* what;
        std::string text;
        float width;
        HorizontalWrapMode wrap;
        Lines lines;
    };
    // The widths sit just around the limits: two words plus the space plus 1 fits, two words alone
    // is short by the space, and one word plus 1 holds four characters of "abcdabcd" but not a
    // fifth.
    for (const Case& k : {
             Case{"fits", "abcd abcd", 2 * word + space + 1, HorizontalWrapMode::Wrap, {"abcd abcd"}},
             Case{"wraps at the space", "abcd abcd", 2 * word, HorizontalWrapMode::Wrap, {"abcd", "abcd"}},
             Case{"a newline always breaks", "ab\ncd", 1000, HorizontalWrapMode::Wrap, {"ab", "cd"}},
             Case{"an empty line", "ab\n\ncd", 1000, HorizontalWrapMode::Wrap, {"ab", "", "cd"}},
             Case{"a long word breaks by characters", "abcdabcd", word + 1, HorizontalWrapMode::Wrap, {"abcd", "abcd"}},
             Case{"overflow never wraps", "abcd abcd", word, HorizontalWrapMode::Overflow, {"abcd abcd"}},
         }) {
        SCOPED_TRACE(k.what);
        // A height of 500 leaves room for every line, so that vertical truncation cannot remove
        // one and only the line breaks are tested.
        RectOf(*text->sceneObject()).SetSizeDelta({k.width, 500});
        text->SetHorizontalOverflow(k.wrap);
        text->SetText(k.text);
        EXPECT_EQ(text->DrawnLines(), k.lines);
    }
}

TEST_F(TextTest, TruncateDropsTheLinesThatDoNotFit) {
    text->SetText("one\ntwo\nthree");
    // Three lines at the default spacing, so a third of the height is one line. The boxes below
    // are sized from it: two lines plus 1 has no room for the third, and half a line has no room
    // for the first.
    float line = text->preferredHeight() / 3;
    RectOf(*text->sceneObject()).SetSizeDelta({500, line * 2 + 1});
    EXPECT_EQ(text->DrawnLines(), (Lines{"one", "two"}));
    RectOf(*text->sceneObject()).SetSizeDelta({500, line / 2});
    EXPECT_EQ(text->DrawnLines(), Lines{}) << "not even the first line fits";
    EXPECT_EQ(text->GetMesh().currentVertCount(), 0);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->DrawnLines(), (Lines{"one", "two", "three"}));
    text->SetLineSpacing(2);
    EXPECT_NEAR(text->preferredHeight(), line * 5, 0.01f) << "two gaps of two lines each, plus the first line";
}

TEST_F(TextTest, RichTextColourTagsColourTheirSpan) {
    // Wide enough that the text stays on one line whatever the font's advances are.
    RectOf(*text->sceneObject()).SetSizeDelta({1000, 100});
    // The half alpha shows how the colours combine: a tag replaces red, green and blue, while the
    // text's own alpha stays. 0.5 becomes 128 of 255 in each expected colour.
    text->SetColor(Color(1, 1, 1, 0.5f));
    text->SetText("a<color=#FF0000>b<color=lime>c</color>d</color>e");
    EXPECT_EQ(text->DrawnLines(), Lines{"abcde"});
    const VertexHelper& mesh = text->GetMesh();
    // Four vertices for each of the five letters; the tags themselves add none. The first vertex
    // of letter q is therefore q * 4.
    ASSERT_EQ(mesh.currentVertCount(), 5 * 4);
    std::vector<Color32> colours;
    for (int q = 0; q < 5; ++q) colours.push_back(mesh.GetVertex(q * 4).color);
    // Tags nest: the first closing tag goes back from lime to the red around it, the second to the
    // text's own white.
    EXPECT_EQ(colours,
              (std::vector<Color32>{
                  {255, 255, 255, 128}, {255, 0, 0, 128}, {0, 255, 0, 128}, {255, 0, 0, 128}, {255, 255, 255, 128}}));

    // In turn: an unknown colour name, a closing tag with nothing open, a tag other than color,
    // and a tag without its closing bracket.
    for (const char* literal : {"<color=nope>x", "</color>x", "<b>x</b>", "<color=#FF0000 x"}) {
        SCOPED_TRACE(literal);
        text->SetText(literal);
        EXPECT_EQ(text->DrawnLines(), Lines{literal}) << "drawn as written";
    }
    text->SetSupportRichText(false);
    text->SetText("<color=red>x</color>");
    EXPECT_EQ(text->DrawnLines(), Lines{"<color=red>x</color>"});
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndEachLine) {
    // A pivot at (0, 0) puts the local origin in the box's lower left corner, so positions run
    // from 0 to 100 with y upwards.
    RectOf(*text->sceneObject()).SetPivot({0, 0});
    text->SetText("ab");
    float width = text->preferredWidth(), height = text->preferredHeight();
    struct Case {
        TextAnchor anchor;
        float left;  // of the line's pen start
        float top;   // of the block
    };
    // The top is that of the whole text block: at the box's top edge (100) for upper, half a block
    // above the middle for centre, and one block height above the bottom for lower.
    for (const Case& k :
         {Case{TextAnchor::UpperLeft, 0, 100}, Case{TextAnchor::MiddleCenter, 50 - width / 2, 50 + height / 2},
          Case{TextAnchor::LowerRight, 100 - width, height}}) {
        SCOPED_TRACE(int(k.anchor));
        text->SetAlignment(k.anchor);
        const VertexHelper& mesh = text->GetMesh();
        // Start beyond any possible position, so that the first vertex replaces both. An empty
        // mesh would keep them and fail the checks below.
        float minX = 1e9f, maxY = -1e9f;
        for (const UIVertex& v : mesh.vertices())
            minX = std::min(minX, v.position.x), maxY = std::max(maxY, v.position.y);
        EXPECT_NEAR(minX, k.left, 3) << "glyphs start near the pen";
        EXPECT_LE(maxY, k.top + 0.5f);
        EXPECT_GT(maxY, k.top - height);
    }
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheCanvasScale) {
    text->SetText("A");
    // Vertices 0 and 2 are opposite corners of the glyph's quad, so their difference in x is its
    // width.
    float atOne = text->GetMesh().GetVertex(2).position.x - text->GetMesh().GetVertex(0).position.x;
    canvas->GetComponent<Canvas>()->SetScaleFactor(2);
    // Brings the canvas up to date with the new scale at once, without stepping a frame.
    Canvas::ForceUpdateCanvases();
    const VertexHelper& mesh = text->GetMesh();
    float atTwo = mesh.GetVertex(2).position.x - mesh.GetVertex(0).position.x;
    EXPECT_NEAR(atTwo, atOne, 1.0f) << "the same size in canvas units";
    Font* font = text->fontForRendering();
    // The uv difference is a fraction of the atlas; times the texture's width it becomes texels.
    // At scale 2 a glyph 12 units wide has to cover 24 texels.
    float texels = mesh.GetVertex(2).uv0.x - mesh.GetVertex(0).uv0.x;
    EXPECT_NEAR(texels * float(font->texture()->width()), atTwo * 2, 0.01f) << "from a bitmap twice as large";
}

TEST_F(TextTest, BrokenFontsSayWhy) {
    std::string error;
    // The second argument is only a label for the message, which is how the caller can tell which
    // font was refused.
    EXPECT_FALSE(Font::LoadFromMemory({1, 2, 3, 4}, "junk", error));
    EXPECT_EQ(error, "junk is not a TrueType font");
    EXPECT_FALSE(Font::LoadFromFile("no/such/font.ttf", error));
    EXPECT_EQ(error, "cannot read the font file 'no/such/font.ttf'");
}

// Reads the real font as raw bytes; binary mode keeps them unchanged on every platform. A file
// that cannot be opened gives an empty vector.
std::vector<unsigned char> ShippedFont() {
    std::ifstream in(AssetsDir() / "Resources" / "Fonts" / "DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files can be replaced by the user. A file cut short used to crash the reader (or read past
// the end without a word); now every cut is refused with the table it damages.
TEST_F(TextTest, AFontFileCutShortIsRefusedWithTheDamagedTable) {
    const std::vector<unsigned char> whole = ShippedFont();
    // Makes sure that the cuts below really fall inside the file, the longest fixed one being
    // 614250 bytes.
    ASSERT_GT(whole.size(), 700000u);
    struct Case {
        size_t length;
        std::string error;
    };
    // A TrueType file opens with a 12-byte header followed by 16 bytes per table. 11 bytes do not
    // even hold the header, and 300 hold it with exactly 18 entries, fewer than this font has.
    // Other lengths cut into table data, the last by a single byte. The lengths belong to this
    // very file and change with it.
    for (const Case& k : std::vector<Case>{
             {11, "cut is not a TrueType font"},
             {300, "cut is damaged: its table directory runs past the end of the file"},
             {20000, "cut is damaged: its 'GPOS' table runs past the end of the file"},
             {614250, "cut is damaged: its 'hmtx' table runs past the end of the file"},
             {whole.size() - 1, "cut is damaged: its 'prep' table runs past the end of the file"},
         }) {
        SCOPED_TRACE(k.length);
        std::string error;
        EXPECT_FALSE(Font::LoadFromMemory({whole.begin(), whole.begin() + long(k.length)}, "cut", error));
        EXPECT_EQ(error, k.error);
    }
}

// Damage inside a table that lies within the file: the font loads, the glyphs it cannot read draw as
// nothing and one error line says so.
TEST_F(TextTest, AFontWithDamagedOutlinesDrawsThemAsNothingWithOneError) {
    std::vector<unsigned char> font = ShippedFont();
    const size_t glyf = 56648, length = 557508;  // the 'glyf' table of the shipped file
    // Entry 10 of the table directory starts at 12 + 10 * 16 = 172, and its first four bytes are
    // the tag. This ties the test to the layout of the shipped file, as do the offset and length
    // above.
    ASSERT_EQ(std::string(font.begin() + 12 + 10 * 16, font.begin() + 12 + 10 * 16 + 4), "glyf");
    std::fill(font.begin() + long(glyf), font.begin() + long(glyf + length), 0xFF);
    std::string error;
    Ref<Font> damaged = Font::LoadFromMemory(std::move(font), "damaged", error);
    ASSERT_TRUE(damaged) << error;
    // Drops whatever loading has logged, so that the final check sees the messages of the glyph
    // requests alone.
    host.log().Clear();
    for (uint32_t cp : {uint32_t('A'), uint32_t('g'), 0x0416u}) {
        const Font::Glyph& g = damaged->GetGlyph(cp, 20);
        EXPECT_FALSE(g.drawn) << cp;
        // Advances are stored in another table than the outlines, so text set in the damaged font
        // keeps its spacing.
        EXPECT_GT(g.advance, 5) << "the advances are intact";
    }
    // Three glyphs fail but a single line is expected, and it names the first one asked for, 'A'
    // (U+0041).
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{
                  "The font 'damaged' cannot draw U+0041: its outline is damaged; glyphs like it are not drawn"});
}

// Does not use the fixture, because the assets path has to change before the first text is
// created.
TEST(TextWithoutFont, AMissingDefaultFontIsOneErrorAndNothingDrawn) {
    RegisterUiTypes();
    TestHost host;
    Application::SetAssetsPath("no-such-assets");
    Ref<SceneObject> canvas = MakeCanvas();
    auto* text = MakeRect(*canvas, "Label", {0, 0, 100, 100})->AddComponent<Text>();
    text->SetText("hello");
    // Two frames, so that an error repeated on each frame would show up as a second line.
    host.StepFrames(2);
    EXPECT_EQ(text->GetMesh().currentVertCount(), 0);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"The default UI font cannot be loaded: cannot read the font file "
                                       "'no-such-assets/Resources/Fonts/DejaVuSans.ttf'"});
}

}  // namespace

// What the UI draws, read back from the GLES3 renderer's frame (64 x 64 pixels, black behind).
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/RenderHost.h"
#include "tests/support/UiBuilders.h"

// Draws small UI scenes into a 64 x 64 frame and checks single pixels, so that meshes, materials,
// alpha and drawing order are tested together. Each test goes through EVO_REQUIRE_GL, builds a
// canvas with components, and calls Frame to render and read back. Changes made to the components
// show in the next Frame call, so a test can go through several states of one scene. Pixel rows
// count from the bottom.
EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

namespace platform::testing {
namespace {

using ui::Image;

class UiPixelTest : public RenderTest {
public:
    // This hides the base class's static function of the same name, and the test framework calls
    // only this one, so the base version has to be called from here.
    static void SetUpTestSuite() {
        RegisterUiTypes();
        RenderTest::SetUpTestSuite();
    }

protected:
    const Color32 black{0, 0, 0, 255};
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};

    // Pixels of `frame` inside (or outside) a rectangle brighter than a threshold.
    static int BrightPixels(const platform::Image& frame, Rect area, bool inside) {
        int count = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                // Pixels are tested at their centres, so none lies exactly on the edge of a
                // rectangle with whole-number sides.
                bool in = area.Contains({x + 0.5f, y + 0.5f});
                Color32 c = frame.GetPixel(x, y);
                // The channels must add up to more than 300, an average above 100, so faint
                // antialiased edges do not count. Pure red, at 255, would not count either.
                if (in == inside && c.r + c.g + c.b > 3 * 100) ++count;
            }
        return count;
    }
};

TEST_F(UiPixelTest, AnImageFilledHalfwayCoversHalfItsRectangle) {
    EVO_REQUIRE_GL();
    Ref<SceneObject> canvas = MakeCanvas();
    Image* bar = MakeImage(*canvas, "Bar", {0, 16, 64, 32}, Color::red());
    bar->SetType(ui::ImageType::Filled);
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    platform::Image frame = Frame();
    // Half of 64 is 32, so column 31 is the last red one and column 32 the first black one.
    for (int x : {0, 15, 31}) EXPECT_EQ(frame.GetPixel(x, 32), red) << x;
    for (int x : {32, 48, 63}) EXPECT_EQ(frame.GetPixel(x, 32), black) << x;
    EXPECT_EQ(frame.GetPixel(8, 8), black) << "below the rectangle";

    // Origin 1 fills from the right, so the red and black halves change places.
    bar->SetFillOrigin(1);
    frame = Frame();
    EXPECT_EQ(frame.GetPixel(16, 32), black);
    EXPECT_EQ(frame.GetPixel(48, 32), red);
}

TEST_F(UiPixelTest, TextDrawsLatinAndCyrillicGlyphsInsideItsRectangle) {
    EVO_REQUIRE_GL();
    const Rect area(8, 8, 48, 48);
    // The second string is spelled out as UTF-8 bytes, so it does not depend on the encoding the
    // source is compiled with.
    for (const char* words : {"Hi", "\xD0\x96\xD1\x8F" /* Жя */}) {
        SCOPED_TRACE(words);
        // Each string gets a fresh scene, or the first label would still be drawn under the
        // second. The framework has already called SetUp, so TearDown goes first, and the loop
        // ends with one SetUp for the framework's own TearDown to match.
        TearDown();
        SetUp();
        Ref<SceneObject> canvas = MakeCanvas();
        auto* text = MakeRect(*canvas, "Label", area)->AddComponent<ui::Text>();
        text->SetColor(Color::white());
        text->SetFontSize(24);
        text->SetAlignment(ui::TextAnchor::MiddleCenter);
        text->SetText(words);
        platform::Image frame = Frame();
        EXPECT_GT(BrightPixels(frame, area, true), 40) << "glyph strokes inside";
        EXPECT_EQ(BrightPixels(frame, area, false), 0) << "nothing outside";
    }
}

TEST_F(UiPixelTest, AnAlphaGroupAtZeroHidesItsSubtree) {
    EVO_REQUIRE_GL();
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<SceneObject> panel = MakeRect(*canvas, "Panel", {0, 0, 64, 64});
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    // The extra level shows that the group's alpha reaches descendants, not just direct children.
    Ref<SceneObject> inner = MakeRect(*panel, "Inner", {0, 0, 64, 64});
    MakeImage(*inner, "Red", {0, 0, 64, 64}, Color::red());
    EXPECT_EQ(Frame().GetPixel(32, 32), red);
    group->SetAlpha(0);
    EXPECT_EQ(Frame().GetPixel(32, 32), black);
    group->SetAlpha(0.5f);
    // Half of 255 is 127.5, so a difference of 1 allows for rounding either way.
    EXPECT_LE(ColorDistance(Frame().GetPixel(32, 32), Color32(128, 0, 0, 255)), 1);
}

TEST_F(UiPixelTest, TheLaterSiblingDrawsOverTheEarlier) {
    EVO_REQUIRE_GL();
    Ref<SceneObject> canvas = MakeCanvas();
    // This one covers columns 0 to 39 and the next 24 to 63, so column 32 lies in the overlap.
    Image* first = MakeImage(*canvas, "First", {0, 0, 40, 64}, Color::red());
    MakeImage(*canvas, "Second", {24, 0, 40, 64}, Color::green());
    platform::Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(10, 32), red);
    EXPECT_EQ(frame.GetPixel(32, 32), green) << "the overlap";
    EXPECT_EQ(frame.GetPixel(54, 32), green);
    first->transform().SetAsLastSibling();
    EXPECT_EQ(Frame().GetPixel(32, 32), red);

    // A canvas of a higher sorting order draws over both, whatever its place in the scene.
    Ref<SceneObject> top = MakeCanvas(1, true, "Top");
    Ref<SceneObject> bottom = MakeCanvas(-1, true, "Bottom");
    MakeImage(*top, "Blue", {28, 28, 8, 8}, Color::blue());
    MakeImage(*bottom, "Hidden", {0, 0, 64, 64}, Color::white());
    frame = Frame();
    EXPECT_EQ(frame.GetPixel(32, 32), Color32(0, 0, 255, 255));
    // Red rather than white: the canvas of order -1 fills the whole frame but lies beneath the
    // first canvas.
    EXPECT_EQ(frame.GetPixel(10, 32), red);
}

// A particle system beneath a canvas draws in the UI pass at its place in the drawing order (over
// the earlier sibling, under the later one), in the canvas's units, and no camera draws it.
TEST_F(UiPixelTest, ParticlesBeneathACanvasDrawInItsOrder) {
    EVO_REQUIRE_GL();
    Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->AddComponent<Camera>();
    Ref<SceneObject> canvas = MakeCanvas();
    canvas->GetComponent<ui::Canvas>()->SetScaleFactor(0.5f);
    MakeImage(*canvas, "Under", {0, 0, 128, 128}, Color::red());
    Ref<SceneObject> fx = MakeRect(*canvas, "Fx", {64, 64, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->startSpeed = 0;
    ps->startSize = 32;
    ps->startLifetime = 100;
    ps->shapeRadius = 0;
    ps->Emit(1);
    MakeImage(*canvas, "Over", {80, 0, 48, 128}, Color::green());

    platform::Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(32, 32), Color32(255, 255, 255, 255)) << "the particle, 32 units = 16 pixels wide";
    EXPECT_EQ(frame.GetPixel(26, 32), Color32(255, 255, 255, 255));
    EXPECT_EQ(frame.GetPixel(22, 32), red) << "beside the particle";
    EXPECT_EQ(frame.GetPixel(39, 32), Color32(255, 255, 255, 255));
    EXPECT_EQ(frame.GetPixel(41, 32), green) << "the later sibling covers it";
    EXPECT_TRUE(ps->drawnOnScreen());
    EXPECT_EQ(pipeline().stats().particles, 0) << "no camera draws it";

    // Taken out from under the canvas, it is the cameras' again.
    fx->transform().SetParent(nullptr, true);
    EXPECT_FALSE(ps->drawnOnScreen());
    Frame();
    EXPECT_EQ(pipeline().stats().particles, 1);
}

TEST_F(UiPixelTest, ADesaturatedImageIsGrey) {
    EVO_REQUIRE_GL();
    Ref<SceneObject> canvas = MakeCanvas();
    Image* image = MakeImage(*canvas, "Red", {0, 0, 64, 64}, Color::red());
    // A private copy of the image's material, as a desaturating component makes it.
    EXPECT_EQ(&image->materialForRendering()->shader(), Shader::Find("UI").get());
    // The value is set on a copy, so the material it was copied from stays as it was.
    auto material = New<Material>(*image->materialForRendering());
    material->SetFloat("_Desaturate", 1);
    image->SetMaterial(material);
    Color32 grey = Frame().GetPixel(32, 32);
    EXPECT_LE(ColorDistance(grey, Color32(76, 76, 76, 255)), 1) << ::testing::PrintToString(grey);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // The image still holds this material, so the change shows in the next frame without another
    // SetMaterial.
    material->SetFloat("_Desaturate", 0);
    EXPECT_EQ(Frame().GetPixel(32, 32), red);
}

// Ten sprites of their own textures (more than one draw's texture slots), plain images, texts and a
// second material, interleaved and overlapping under a half-transparent group: merged into a few
// draw calls they make exactly the picture they make with one draw call each.
TEST_F(UiPixelTest, AMixedScreenDrawsTheSamePictureBatchedAsUnbatched) {
    EVO_REQUIRE_GL();
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<SceneObject> panel = MakeRect(*canvas, "Panel", {0, 0, 64, 64});
    panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.75f);
    auto grey = New<Material>(Shader::Find("UI"));
    grey->SetFloat("_Desaturate", 1);
    for (int i = 0; i < 10; ++i) {
        // A 4 x 4 texture with a gradient, so that filtering shows in the picture.
        auto texture = New<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(x, y, Color32(uint8_t(40 * x + 20 * i), uint8_t(60 * y), uint8_t(255 - 25 * i), 255));
        const float x = float(i % 5) * 12, y = float(i / 5) * 30;
        Image* sprite = MakeImage(*panel, "Sprite", {x, y, 14, 14}, Color::white());
        sprite->SetSprite(ui::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, {1, 1, 1, 1}));
        sprite->SetType(i % 2 ? ui::ImageType::Sliced : ui::ImageType::Simple);
        MakeImage(*panel, "Plain", {x + 6, y + 4, 8, 20}, Color(0.2f, 0.9f, 0.3f, 0.6f));
        auto* text = MakeRect(*panel, "Label", {x, y + 10, 20, 16})->AddComponent<ui::Text>();
        text->SetColor(Color(1, 1, 0.5f, 0.9f));
        text->SetFontSize(12);
        text->SetText(i % 2 ? "Ab" : "\xD0\x96");
        if (i == 6) MakeImage(*panel, "Grey", {20, 20, 30, 10}, Color::red())->SetMaterial(grey);
    }
    const platform::Image batched = Frame();
    const int batchedCalls = pipeline().stats().uiDrawCalls;
    pipeline().SetMergeUiDraws(false);
    const platform::Image unbatched = Frame();
    const int unbatchedCalls = pipeline().stats().uiDrawCalls;

    EXPECT_EQ(unbatchedCalls, 31);
    // Slots 1..8 of the first draw, then the grey image, then the last sprites and the rest.
    EXPECT_EQ(batchedCalls, 4);
    int differing = 0;
    for (size_t i = 0; i < batched.pixels.size(); ++i)
        if (!(batched.pixels[i] == unbatched.pixels[i])) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(BrightPixels(batched, {0, 0, 64, 64}, true), 100) << "the screen is drawn";
}

}  // namespace
}  // namespace platform::testing

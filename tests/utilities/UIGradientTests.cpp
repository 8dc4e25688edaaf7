/*
 * Checks how UIGradient tints a graphic: a vertex's place in the rectangle gives a factor t, t
 * mixes m_color2 (at 0) into m_color1 (at 1), and the mix multiplies the vertex's own colour. The
 * component tests build a Points graphic under a canvas, set the gradient's fields and only then
 * read the colours back from the mesh. The UIGradientUtils tests call the geometry and
 * interpolation helpers directly, without a scene. The last test renders an image and samples
 * pixels of the frame.
 */
#include "utilities/UIGradient.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/RenderHost.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using namespace platform::ui;
using platform::testing::MakeCanvas;
using platform::testing::TestHost;
using Gradient = Utils::UIGradientUtils;

namespace {

// A graphic whose vertices sit at given points of its rectangle, each in its own colour.
class Points : public Graphic {
public:
    struct Point {
        Vector2 position;
        // White by default, so a tested colour is then the gradient's own value.
        Color32 color{255, 255, 255, 255};
    };
    std::vector<Point> points;

protected:
    // Adds vertices without triangles, which is enough because the tests read only vertex colours.
    // Vertex i of the mesh is points[i], and the index-based checks rely on that.
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        for (const Point& p : points) vh.AddVert({p.position.x, p.position.y, 0}, p.color, {});
    }
};

struct UIGradientTest : ::testing::Test {
    // Members initialise in declaration order, so the types are registered before the host and the
    // canvas below are created. The comma expression only turns a void call into an initialiser.
    bool registered = (RegisterUtilitiesTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas(0, false);

    // A rectangle of the given size whose pivot is its centre, so local points run -w/2..w/2.
    Points* MakeGraphic(Vector2 size, std::vector<Points::Point> points) {
        auto o = SceneObject::Create("Graphic");
        o->transform().SetParent(&canvas->transform(), false);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        auto* graphic = o->AddComponent<Points>();
        graphic->points = std::move(points);
        return graphic;
    }
    // Returns the colours in vertex order. The tests write the gradient's fields directly, without
    // marking the graphic dirty, so they call this only after the last field is set.
    std::vector<Color32> Colors(Points& graphic) {
        std::vector<Color32> out;
        for (const UIVertex& v : graphic.GetMesh().vertices()) out.push_back(v.color);
        return out;
    }
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST_F(UIGradientTest, TheAngleTurnsTheGradientAcrossTheRectangle) {
    // color1 red at the far end (t = 1), color2 blue at the near one (t = 0), their average halfway.
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, half{128, 0, 128, 255};  // 127.5 rounds to 128
    struct Case {
        float angle;
        Vector2 far, near;
    };
    for (const Case& k : std::vector<Case>{{0, {0, 50}, {0, -50}},       // bottom to top
                                           {90, {50, 0}, {-50, 0}},      // left to right
                                           {180, {0, -50}, {0, 50}},     // top to bottom
                                           {-90, {-50, 0}, {50, 0}}}) {  // right to left
        // The order far, near, centre matches got[0], got[1] and got[2] below. At angle 0, (0, 50)
        // has t = 1, (0, -50) has t = 0 and the centre has t = 0.5.
        Points* graphic = MakeGraphic({100, 100}, {{k.far}, {k.near}, {{0, 0}}});
        auto* gradient = graphic->sceneObject()->AddComponent<UIGradient>();
        gradient->m_color1 = kRed;
        gradient->m_color2 = kBlue;
        gradient->m_angle = k.angle;
        auto got = Colors(*graphic);
        // Stops the test here on a wrong count, since the lines below index three elements.
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0], red) << "angle " << k.angle << ", far end";
        EXPECT_EQ(got[1], blue) << "angle " << k.angle << ", near end";
        EXPECT_EQ(got[2], half) << "angle " << k.angle << ", middle";
    }
}

// The product is clamped, not the gradient colour before it: blue 100 times 3 is 300 and ends as
// 255, while clamping 3 to 1 first would leave 100.
TEST_F(UIGradientTest, VertexColoursMultiplyAndEverythingStaysInRange) {
    struct Case {
        const char* what;
        Color32 vertex;
        Color color1;
        Color32 expected;  // at the top edge, angle 0
    };
    for (const Case& k : std::vector<Case>{
             {"half grey halves the gradient", {128, 128, 128, 128}, kRed, {128, 0, 0, 128}},
             {"white takes the gradient", {255, 255, 255, 255}, {0.2f, 0.4f, 0.6f, 0.8f}, {51, 102, 153, 204}},
             {"colours beyond 0..1 are clamped", {255, 255, 100, 255}, {2, -1, 3, 1}, {255, 0, 255, 255}},
             {"not a number counts as 0", {255, 255, 255, 255}, {std::nanf(""), 1, 1, 1}, {0, 255, 255, 255}},
         }) {
        // The only vertex lies on the top edge, where t = 1. So m_color2 has no weight and can
        // keep its default.
        Points* graphic = MakeGraphic({100, 100}, {{{0, 50}, k.vertex}});
        auto* gradient = graphic->sceneObject()->AddComponent<UIGradient>();
        gradient->m_color1 = k.color1;
        Color32 got = Colors(*graphic)[0];
        EXPECT_EQ(got, k.expected) << k.what;
    }
}

TEST_F(UIGradientTest, TheAspectRatioCorrection) {
    // 45 degrees on a 200 x 100 rectangle, black to white, at the middle of the right edge.
    struct Case {
        bool ignoreRatio;
        uint8_t value;
    };
    // With d = (cos, sin) of the angle, the point lies half a width right of the centre and t =
    // 0.5 + 0.5 * d.y. Uncorrected, d.y = 0.7071 gives t = 0.8536 and 218. Corrected for the 2:1
    // sides, d becomes (1, 2) normalised, so d.y = 0.8944 gives t = 0.9472 and 242.
    for (auto [ignoreRatio, value] : std::vector<Case>{{true, 218}, {false, 242}}) {
        Points* graphic = MakeGraphic({200, 100}, {{{100, 0}}});
        auto* gradient = graphic->sceneObject()->AddComponent<UIGradient>();
        gradient->m_color1 = Color::white();
        gradient->m_color2 = Color::black();
        gradient->m_angle = 45;
        gradient->m_ignoreRatio = ignoreRatio;
        EXPECT_EQ(Colors(*graphic)[0].r, value) << ignoreRatio;
    }
}

TEST_F(UIGradientTest, ADisabledGradientLeavesTheVerticesAlone) {
    Points* graphic = MakeGraphic({100, 100}, {{{0, 50}, {10, 20, 30, 40}}});
    auto* gradient = graphic->sceneObject()->AddComponent<UIGradient>();
    // Blue would turn (10, 20, 30) into (0, 0, 30), so a gradient applied by mistake shows up in
    // red and green.
    gradient->m_color1 = kBlue;
    gradient->SetEnabled(false);
    EXPECT_EQ(Colors(*graphic)[0], Color32(10, 20, 30, 40));
    // This path skips the graphic's mesh building, so ModifyMesh itself has to respect the
    // disabled state.
    VertexHelper vh;
    vh.AddVert({0, 50, 0}, {10, 20, 30, 40}, {});
    gradient->ModifyMesh(vh);  // called directly, too
    EXPECT_EQ(vh.GetVertex(0).color, Color32(10, 20, 30, 40));
}

// A side of length 0 offers no range to divide by. Where the gradient would run along that side, t
// falls back to 0.5 and gives the halfway colour; along the other side it works as usual. A NaN
// would be visible here, because it turns into 0 in a colour channel and not into 128.
TEST_F(UIGradientTest, ARectangleWithoutWidthOrHeightGetsNoNaN) {
    struct Case {
        Vector2 size;
        float angle;
        Vector2 point;
        Color32 expected;
    };
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, half{128, 0, 128, 255};
    for (const Case& k : std::vector<Case>{{{0, 100}, 0, {0, 50}, red},
                                           {{0, 100}, 0, {0, -50}, blue},
                                           {{0, 100}, 90, {0, 0}, half},  // no width to run across
                                           {{100, 0}, 0, {50, 0}, half},  // no height to run along
                                           {{0, 0}, 30, {0, 0}, half}}) {
        // The ratio correction divides by the sides too, so each degenerate size must give the
        // same colour with it and without it.
        for (bool ignoreRatio : {true, false}) {
            Points* graphic = MakeGraphic(k.size, {{k.point}});
            auto* gradient = graphic->sceneObject()->AddComponent<UIGradient>();
            gradient->m_color1 = kRed;
            gradient->m_color2 = kBlue;
            gradient->m_angle = k.angle;
            gradient->m_ignoreRatio = ignoreRatio;
            Color32 got = Colors(*graphic)[0];
            EXPECT_EQ(got, k.expected) << k.size.x << "x" << k.size.y << " at " << k.angle
                                       << (ignoreRatio ? "" : ", ratio");
        }
    }
}

TEST(UIGradientUtilsTest, Geometry) {
    // The direction is (cos, sin) of the angle in degrees, counted anticlockwise from the x axis.
    EXPECT_EQ(Gradient::RotationDir(90), Vector2(0, 1));
    EXPECT_EQ(Gradient::RotationDir(180), Vector2(-1, 0));
    EXPECT_EQ(Gradient::CompensateAspectRatio(Rect(0, 0, 200, 100), {1, 1}), Vector2(1, 2).normalized());
    // A zero direction has no length to normalise by and stays zero.
    EXPECT_EQ(Gradient::CompensateAspectRatio(Rect(0, 0, 200, 100), {0, 0}), Vector2(0, 0));
    // Without a width there is no ratio to apply, so the direction is only normalised: (3, 4) / 5.
    EXPECT_EQ(Gradient::CompensateAspectRatio(Rect(0, 0, 0, 100), {3, 4}), Vector2(0.6f, 0.8f));

    // The rectangle onto the unit square: with d = (1, 0) the second coordinate runs bottom to top.
    Rect rect(-50, -25, 100, 50);
    auto m = Gradient::LocalPositionMatrix(rect, {1, 0});
    EXPECT_NEAR((m * Vector2(0, -25)).y, 0, 1e-6f);
    EXPECT_NEAR((m * Vector2(0, 25)).y, 1, 1e-6f);
    EXPECT_NEAR((m * Vector2(-50, 0)).x, 0, 1e-6f);
    EXPECT_NEAR((m * Vector2(50, 0)).x, 1, 1e-6f);
    // The second element is subtracted, as in a rotation where sin is stored with a plus sign: x =
    // 1 * 1 - 2 * 1 + 3 = 2, y = 4 * 1 + 5 * 1 + 6 = 15. Code that fills the matrix must keep to
    // this sign.
    Gradient::Matrix2x3 plain(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(plain * Vector2(1, 1), Vector2(3 + 1 - 2, 6 + 4 + 5));
    EXPECT_EQ(Gradient::VerticePositions[0], Vector2(0, 1));
    EXPECT_EQ(Gradient::VerticePositions[3], Vector2(0, 0));

    // An empty range gives 0 and no division by zero. Values outside the range are not clamped, so
    // 20 in 0..10 gives 2.
    EXPECT_EQ(Gradient::InverseLerp(2, 2, 5), 0);
    EXPECT_EQ(Gradient::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_EQ(Gradient::InverseLerp(0, 10, 20), 2);
    // At the centre each corner weighs 0.25: red 0.25 * (1 + 1) = 0.5, blue 0.25 * 1. The equal
    // weights mean this check does not depend on the order of the corners.
    Color c = Gradient::Bilerp({0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 1}, {0.5f, 0.5f});
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.25f, 0.25f));
}

TEST(UIGradientUtilsTest, VertexLerp) {
    UIVertex a, b, c;
    a.position = {0, 0, 0};
    b.position = {10, 20, 30};
    a.uv0 = {0, 0, 0, 7};
    b.uv0 = {1, 1, 1, 7};
    a.color = {0, 100, 250, 255};
    b.color = {255, 50, 255, 0};
    // Lerp does not write uv2, so this value must survive. The output vertex should therefore be
    // filled beforehand if its other channels matter.
    c.uv2 = {9, 9, 9, 9};
    Gradient::Lerp(a, b, 0.5f, c);
    EXPECT_EQ(c.position, Vector3(5, 10, 15));
    // Only x, y and z are interpolated; w becomes 0 although both inputs hold 7.
    EXPECT_EQ(c.uv0, Vector4(0.5f, 0.5f, 0.5f, 0));
    EXPECT_EQ(c.tangent.w, 0);
    EXPECT_EQ(c.uv2, Vector4(9, 9, 9, 9));
    // Red is 127.5 and blue 252.5 before the cut. UIGradient itself rounds, so the same 127.5
    // becomes 128 there.
    EXPECT_EQ(c.color, Color32(127, 75, 252, 127));  // truncated
    Gradient::Lerp(a, b, 2, c);                      // unclamped t, clamped bytes
    // At t = 2 red reaches 510, green 0, blue 260 and alpha -255, which must stop at the ends of
    // the byte and not wrap round.
    EXPECT_EQ(c.color, Color32(255, 0, 255, 0));
    Gradient::Lerp(a, b, -1, c);
    EXPECT_EQ(c.color, Color32(0, 150, 245, 255));
}

// Registers the types before the base class sets up, so that components can be created in the
// rendered scene.
class UIGradientPixels : public platform::testing::RenderTest {
protected:
    void SetUp() override {
        RegisterUtilitiesTypes();
        RenderTest::SetUp();
    }
};

TEST_F(UIGradientPixels, AnImageDrawsFromTheNearColourToTheFarOne) {
    EVO_REQUIRE_GL();
    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto o = SceneObject::Create("Image");
    o->transform().SetParent(&canvas->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the image over the whole canvas,
    // so the gradient's ends fall on the frame's first and last rows.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    o->AddComponent<ui::Image>();
    auto* gradient = o->AddComponent<UIGradient>();
    gradient->m_color1 = kRed;
    gradient->m_color2 = kBlue;
    platform::Image frame = Frame();
    int w = frame.width, h = frame.height;
    // Row h - 1 is the top of the frame. Pixel centres lie half a pixel inside the edge, so t is
    // not exactly 1 or 0 there, and the comparison allows a small distance.
    EXPECT_LE(platform::testing::ColorDistance(frame.GetPixel(w / 2, h - 1), {255, 0, 0, 255}), 8);
    EXPECT_LE(platform::testing::ColorDistance(frame.GetPixel(w / 2, 0), {0, 0, 255, 255}), 8);
    EXPECT_LE(platform::testing::ColorDistance(frame.GetPixel(w / 2, h / 2), {128, 0, 128, 255}), 8);
    EXPECT_EQ(frame.GetPixel(0, h - 1).r, frame.GetPixel(w - 1, h - 1).r);  // the same across a row
}

}  // namespace

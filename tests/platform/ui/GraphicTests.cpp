// The vertex lists graphics build: image types and fills, and the mesh-modifier chain.
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Image = ui::Image;

// Area and centre of mass of a vertex list's triangles.
struct Coverage {
    // Summed triangle by triangle, so overlapping triangles count twice.
    float area = 0;
    Vector2 centroid;
};

// Reduces a mesh to two figures, so the tests need not depend on how a shape is cut into
// triangles. Each triangle's centre is weighted by its area: a 100 x 100 quad is two triangles of
// 5000, whose centres average out to the middle of the quad.
Coverage Measure(const VertexHelper& vh) {
    Coverage c;
    Vector2 weighted;
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding order
        // irrelevant.
        float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        weighted += Vector2((a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3) * area;
    }
    // An empty mesh has no centre, so the default is kept and a division by zero is avoided.
    if (c.area > 0) c.centroid = weighted / c.area;
    return c;
}

class GraphicTest : public ::testing::Test {
protected:
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    // A 100 x 100 image whose pivot is its centre, so local coordinates run -50..50.
    Image* image = [this] {
        Image* i = MakeImage(*canvas, "Image", {0, 0, 100, 100}, Color::white());
        RectOf(*i->sceneObject()).SetPivot({0.5f, 0.5f});
        return i;
    }();

    // The sprite covers its whole texture, so texture coordinates are simply texels divided by the
    // size.
    Ref<Sprite> SpriteOf(int w, int h, Vector4 border = {}) {
        return Sprite::Create(New<Texture2D>(w, h), Rect(0, 0, float(w), float(h)), {0.5f, 0.5f}, border);
    }
};

TEST_F(GraphicTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;        // share of the rectangle
        Vector2 centroid;  // in the rectangle's local units, -50..50
    };
    // Half of a radial 90 fill is the triangle on one side of a diagonal. Its corners (-50, -50),
    // (-50, 50) and (50, 50) average to (-50/3, 50/3).
    const float third = 50.0f / 3;  // centroid offset of a corner triangle
    // Area and centre together tell which part is filled. For three quarters, the empty quarter is
    // centred at (25, -25), so the rest balances at a third of that on the opposite side, (-25/3,
    // 25/3).
    for (const Case& k : {
             Case{"horizontal from the left, half", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {-25, 0}},
             Case{"horizontal from the right, quarter", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {37.5f, 0}},
             Case{"vertical from the top, half", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 25}},
             Case{"radial 90 from the bottom left, half", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-third, third}},
             Case{"radial 90 counter-clockwise", FillMethod::Radial90, 0, false, 0.5f, 0.5f, {third, -third}},
             Case{"radial 180 from the bottom, half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-25, 0}},
             Case{"radial 360 from the bottom, quarter", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-25, -25}},
             Case{"radial 360 counter-clockwise, quarter", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {25, -25}},
             Case{"radial 360 from the top, half", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {25, 0}},
             Case{"radial 360, three quarters", FillMethod::Radial360, 0, true, 0.75f, 0.75f, {-25.0f / 3, 25.0f / 3}},
             Case{"nothing", FillMethod::Radial360, 0, true, 0, 0, {0, 0}},
             Case{"everything", FillMethod::Radial180, 3, true, 1, 1, {0, 0}},
         }) {
        SCOPED_TRACE(k.what);
        image->SetType(ImageType::Filled);
        // The method goes before the origin, because an origin is checked against the current
        // method; the other way round it would be checked against the previous case's method.
        image->SetFillMethod(k.method);
        image->SetFillOrigin(k.origin);
        image->SetFillClockwise(k.clockwise);
        image->SetFillAmount(k.amount);
        Coverage c = Measure(image->GetMesh());
        EXPECT_NEAR(c.area, k.area * 100 * 100, 0.5f);
        EXPECT_NEAR(c.centroid.x, k.centroid.x, 0.05f);
        EXPECT_NEAR(c.centroid.y, k.centroid.y, 0.05f);
    }
}

TEST_F(GraphicTest, FillAmountIsClampedAndOriginsAreChecked) {
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0);
    // NaN compares false with everything, so it needs its own proof that it ends up as 0.
    image->SetFillAmount(NAN);
    EXPECT_EQ(image->fillAmount(), 0);
    image->SetFillMethod(FillMethod::Horizontal);
    // Horizontal has the origins 0 and 1, so 2 is refused with an exception and not clamped as the
    // amount is.
    EXPECT_THROW(image->SetFillOrigin(2), std::out_of_range);
    image->SetFillMethod(FillMethod::Radial90);
    // Radial 90 has an origin for each corner, 0 to 3. Vertical lacks 3, which sets up the
    // fallback below.
    image->SetFillOrigin(3);
    EXPECT_EQ(image->fillOrigin(), 3);
    image->SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin(), 0) << "an origin the new method lacks falls back to 0";
}

TEST_F(GraphicTest, SlicedImagesKeepTheirCorners) {
    image->SetSprite(SpriteOf(40, 40, {10, 10, 10, 10}));
    image->SetType(ImageType::Sliced);
    RectOf(*image->sceneObject()).SetSizeDelta({100, 60});
    const VertexHelper& mesh = image->GetMesh();
    // Three columns by three rows make nine quads, with four vertices each and none shared.
    ASSERT_EQ(mesh.currentVertCount(), 9 * 4);
    // The bottom-left corner quad: 10 x 10 units showing the sprite's 10 x 10 corner texels.
    EXPECT_EQ(mesh.GetVertex(0).position, Vector3(-50, -30, 0));
    // Vertex 2 is opposite vertex 0 in the corner quad: -50 + 10 and -30 + 10.
    EXPECT_EQ(mesh.GetVertex(2).position, Vector3(-40, -20, 0));
    // 10 of the sprite's 40 texels, or 0.25 in each direction.
    EXPECT_EQ(Vector2(mesh.GetVertex(2).uv0.x, mesh.GetVertex(2).uv0.y), Vector2(0.25f, 0.25f));
    EXPECT_NEAR(Measure(mesh).area, 100 * 60, 0.01f);

    image->SetFillCenter(false);
    EXPECT_EQ(image->GetMesh().currentVertCount(), 8 * 4);
    // Leaving out the centre removes one quad of (100 - 20) x (60 - 20) units, so 6000 - 3200 =
    // 2800 remain.
    EXPECT_NEAR(Measure(image->GetMesh()).area, 100 * 60 - 80 * 40, 0.01f);

    // A rectangle smaller than the borders shrinks them in proportion.
    image->SetFillCenter(true);
    RectOf(*image->sceneObject()).SetSizeDelta({12, 12});
    // The borders need 10 + 10 = 20 units but have 12, so each shrinks to 6. The corner quad then
    // runs from -6 to 0 on both axes.
    EXPECT_EQ(image->GetMesh().GetVertex(2).position, Vector3(0, 0, 0));
}

// A sprite file takes its nine-slice border from the file beside it; a broken or oversized border fails
// the load with a reason naming that file. (Lock.png is 128 x 128.)
TEST_F(GraphicTest, ASpriteFileTakesItsBorderFromTheFileBesideIt) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("evo-sprite-border-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "Lock.png";
    std::filesystem::copy_file(AssetsDir() / "Resources/Sprites/Lock.png", file,
                               std::filesystem::copy_options::overwrite_existing);
    struct Case {
        const char* border;  // the border file's text, or null for none
        Vector4 expected;
        const char* error;  // a part of the reason, or null when it loads
    };
    const Case cases[] = {
        {nullptr, {0, 0, 0, 0}, nullptr},
        {R"({"border": [10, 20, 30, 40]})", {10, 20, 30, 40}, nullptr},
        {R"({"border": [10, 20]})", {}, "must be a list of four numbers"},
        {"not json", {}, "must be a list of four numbers"},
        {R"({"border": [100, 0, 100, 0]})", {}, "must fit the sprite's 128x128 rectangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border ? c.border : "(none)");
        // Clears the previous case's border, so the case without a file really has none; removing
        // a file that is not there is no error.
        std::filesystem::remove(Sprite::BorderFileOf(file));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the sprite is loaded.
        if (c.border) std::ofstream(Sprite::BorderFileOf(file)) << c.border;
        std::string error;
        Ref<Sprite> sprite = Sprite::LoadFromFile(file, error);
        if (!c.error) {
            ASSERT_TRUE(sprite) << error;
            EXPECT_EQ(sprite->border(), c.expected);
        } else {
            EXPECT_FALSE(sprite);
            EXPECT_NE(error.find("Lock.border.json"), std::string::npos) << error;
            // Text that is not JSON gives the same reason as a list of the wrong length. The last
            // case is well formed, but its 100 + 100 exceeds the 128 available.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(GraphicTest, PreserveAspectFitsTheSpriteByThePivot) {
    image->SetSprite(SpriteOf(20, 10));
    image->SetPreserveAspect(true);
    Coverage c = Measure(image->GetMesh());
    // A 2:1 sprite in a 100 x 100 rectangle fills the width and half the height.
    EXPECT_NEAR(c.area, 100 * 50, 0.01f);
    EXPECT_EQ(c.centroid, Vector2(0, 0));
    RectOf(*image->sceneObject()).SetPivot({0.5f, 0});
    c = Measure(image->GetMesh());
    // With the pivot at the bottom, local y runs from 0 to 100. The 50-unit-high image occupies 0
    // to 50, so its centre is at 25.
    EXPECT_EQ(c.centroid, Vector2(0, 25))
        << "the local frame moved with the pivot; the fitted image sits at the bottom";
}

// A modifier that records its calls and leaves its mark on every vertex.
class Stamp final : public BaseMeshEffect {
public:
    // The log is borrowed, so it must outlive every rebuild of the mesh that this modifier takes
    // part in.
    explicit Stamp(std::vector<std::string>* log, float mark) : _log(log), _mark(mark) {}
    void ModifyMesh(VertexHelper& vh) override {
        _log->push_back(objectName() + " " + std::to_string(int(_mark)) + " saw " +
                        std::to_string(vh.currentVertCount()));
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v = vh.GetVertex(i);
            // Shifting by a decimal digit records the order of the stamps as well as their
            // presence: 1 then 2 gives 12, while 2 then 1 would give 21.
            v.uv3.x = v.uv3.x * 10 + _mark;
            vh.SetVertex(i, v);
        }
    }

private:
    std::vector<std::string>* _log;
    float _mark;
};

TEST_F(GraphicTest, ModifiersRunInComponentOrderOnlyWhenTheMeshIsDirty) {
    std::vector<std::string> log;
    SceneObject& o = *image->sceneObject();
    o.AddComponent<Stamp>(&log, 1);
    auto* shadow = o.AddComponent<Shadow>();
    auto* second = o.AddComponent<Stamp>(&log, 2);
    const VertexHelper& mesh = image->GetMesh();
    // The first stamp sees the image's plain quad. The shadow turns that into a list of separate
    // triangles, 6 vertices for the copy and 6 for the original, so the second sees 12.
    EXPECT_EQ(log, (std::vector<std::string>{"Image 1 saw 4", "Image 2 saw 12"}));
    ASSERT_EQ(mesh.currentVertCount(), 12);
    // The shadow copy comes first, moved and coloured; every channel travels through the chain.
    EXPECT_EQ(mesh.GetVertex(0).position, Vector3(-50 + 1, -50 - 1, 0));
    EXPECT_EQ(mesh.GetVertex(0).color, Color32(0, 0, 0, 128));
    // Vertices 6 to 11 are the original, unmoved and in its own colour, so it draws over its
    // shadow.
    EXPECT_EQ(mesh.GetVertex(6).position.x, -50);
    EXPECT_EQ(mesh.GetVertex(6).color, Color32(255, 255, 255, 255));
    EXPECT_EQ(mesh.GetVertex(0).uv3.x, 12) << "stamped 1, then 2";

    log.clear();
    image->GetMesh();
    EXPECT_TRUE(log.empty()) << "a clean mesh is not rebuilt";
    image->SetColor(Color::red());
    image->GetMesh();
    // One rebuild adds one entry per enabled stamp, so the counts below grow by two while both are
    // on and by one after the second is disabled.
    EXPECT_EQ(log.size(), 2u);
    RectOf(*image->sceneObject()).SetSizeDelta({50, 50});
    image->GetMesh();
    EXPECT_EQ(log.size(), 4u) << "a new size rebuilds";
    second->SetEnabled(false);
    image->GetMesh();
    EXPECT_EQ(log.size(), 5u) << "a disabled modifier drops out";
    shadow->SetEffectDistance({3, 3});
    // The 50-unit image starts at -25, and a changed effect distance also rebuilds the mesh,
    // giving -22 on both axes.
    EXPECT_EQ(image->GetMesh().GetVertex(0).position, Vector3(-25 + 3, -25 + 3, 0));
}

TEST_F(GraphicTest, ShadowAlphaFollowsTheGraphicWhenAsked) {
    image->SetColor(Color(1, 1, 1, 0.5f));
    auto* shadow = image->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(1, 0, 0, 1));
    // The shadow's alpha of 1 is multiplied by the graphic's 0.5, and 127.5 rounds to 128.
    EXPECT_EQ(image->GetMesh().GetVertex(0).color, Color32(255, 0, 0, 128));
    shadow->SetUseGraphicAlpha(false);
    EXPECT_EQ(image->GetMesh().GetVertex(0).color, Color32(255, 0, 0, 255));
}

TEST_F(GraphicTest, VertexHelperChecksItsIndices) {
    VertexHelper vh;
    vh.AddVert({0, 0, 0}, Color32(255, 255, 255, 255), {0, 0});
    // Vertex 0 is the only one, so index 1 is just past the end.
    EXPECT_THROW(vh.AddTriangle(0, 0, 1), std::out_of_range);
    EXPECT_THROW(vh.GetVertex(1), std::out_of_range);
    // A triangle stream needs a multiple of three vertices.
    EXPECT_THROW(vh.AddUIVertexTriangleStream(std::vector<UIVertex>(2)), std::invalid_argument);
    // The refused calls left nothing half added to the index list.
    EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST_F(GraphicTest, ColourFadesReachTheirTargetAfterTheDuration) {
    image->CrossFadeColor(Color::black(), 0.2f, true, true);
    host.Step(0.1);
    // Half of the 0.2 seconds have passed, so white is halfway to black. Alpha stays at 1, as both
    // colours are opaque.
    EXPECT_TRUE(image->tint() == Color(0.5f, 0.5f, 0.5f, 1)) << ::testing::PrintToString(image->tint());
    host.Step(0.1);
    EXPECT_EQ(image->tint(), Color::black());
    EXPECT_FALSE(image->isTintAnimating());
    // Alpha only, on scaled time: a time scale of 0 holds it.
    Time::SetTimeScale(0);
    image->CrossFadeAlpha(0, 0.1f, false);
    host.StepFrames(3, 0.1);
    // 0.3 seconds of steps would have been ample for a 0.1 second fade, yet the tint has not
    // moved.
    EXPECT_EQ(image->tint(), Color::black());
    Time::SetTimeScale(1);
    host.StepFrames(2, 0.1);
    // With time running again the same fade completes, changing alpha and leaving the black as it
    // was.
    EXPECT_EQ(image->tint(), Color(0, 0, 0, 0));
}

}  // namespace

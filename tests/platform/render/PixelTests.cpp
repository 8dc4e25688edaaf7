// What the GLES3 renderer draws, read back from its frame.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "platform/render/Outline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiBatch.h"
#include "tests/platform/render/SceneBuilders.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/RenderHost.h"

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

namespace platform::testing {
namespace {

class PixelTest : public RenderTest {};

// The frame stores channels up to 1, so a surface lit to 1.2 reads back as 255. Alpha is set to 1
// whatever the scaled colour carries.
Color32 Expected(Color c) {
    return Color32(Color(std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1));
}

TEST_F(PixelTest, LitCubeTakesItsColourFromTheLightThatHitsIt) {
    EVO_REQUIRE_GL();
    // Three different channels, so that swapped ones would show.
    const Color albedo(0.8f, 0.4f, 0.2f);
    struct Case {
        const char* what;
        Vector3 direction;
        float intensity, indirect;
        Color ambient;
        float factor;  // expected brightness of the face towards the camera
    };
    const float s60 = std::sin(60 * Mathf::Deg2Rad), c60 = std::cos(60 * Mathf::Deg2Rad);
    // The face towards the camera has the normal -z, so light travelling along +z hits it head on.
    // Its share is the intensity times the cosine of the angle: 1 * cos 60 = 0.5. Light travelling
    // along -z reaches the far side and adds no direct light here.
    for (const Case& k : {
             Case{"head on", {0, 0, 1}, 1, 0, Color::black(), 1.0f},
             Case{"at 60 degrees", {s60, 0, c60}, 1, 0, Color::black(), 0.5f},
             Case{"half intensity", {0, 0, 1}, 0.5f, 0, Color::black(), 0.5f},
             Case{"from behind", {0, 0, -1}, 1, 0, Color::black(), 0.0f},
             Case{"from behind, its bounce", {0, 0, -1}, 1, 1, Color::black(), 0.1f},
             Case{"from behind, ambient", {0, 0, -1}, 1, 0, Color(0.5f, 0.5f, 0.5f), 0.25f},
         }) {
        SCOPED_TRACE(k.what);
        // Each row gets a new host, so lights and cubes do not pile up. TearDown comes first to
        // end the SetUp that ran before the test; the last SetUp is matched by the TearDown that
        // gtest runs afterwards.
        TearDown();
        SetUp();
        AddCamera();
        Light* sun = AddSun(k.direction);
        sun->SetIntensity(k.intensity);
        sun->SetIndirectMultiplier(k.indirect);
        RenderSettings::SetAmbientLight(k.ambient);
        RenderSettings::SetAmbientIntensity(0.5f);
        // With a black ambient colour the intensity has no effect on the result; the 0.5 stays for
        // the ambient row alone.
        if (k.ambient.r == 0) RenderSettings::SetAmbientIntensity(1);
        float ambient = k.ambient.r * RenderSettings::ambientIntensity();
        AddMesh(Mesh::CreateCube(), MakeMaterial("Lit", albedo), Vector3::zero(), "Cube");
        Image frame = Frame();
        // For the ambient row the factor is worked out from the settings read back, 0.5 * 0.5 =
        // 0.25, which equals its table entry. The other rows use the table.
        float factor = k.ambient.r > 0 ? ambient : k.factor;
        // The distance of 2 leaves room for rounding to 8 bits.
        EXPECT_LE(ColorDistance(frame.GetPixel(32, 32), Expected(albedo * factor)), 2)
            << ::testing::PrintToString(frame.GetPixel(32, 32));
        EXPECT_EQ(frame.GetPixel(2, 2), Color32(0, 0, 0, 255)) << "the background";
    }
}

TEST_F(PixelTest, FogTintsFarObjectsTowardsTheFogColour) {
    EVO_REQUIRE_GL();
    struct Case {
        const char* what;
        bool on;
        FogMode mode;
        float density;
        float keep;  // the share of the object's own colour at distance 50
    };
    // At distance 50 the linear fog from 0 to 100 keeps (100 - 50) / 100 = 0.5. Exponential keeps
    // e^-(0.02 * 50) = e^-1, and squared keeps e^-(0.01 * 50)^2 = e^-0.25.
    for (const Case& k : {
             Case{"off", false, FogMode::Linear, 0, 1.0f},
             Case{"linear 0..100", true, FogMode::Linear, 0, 0.5f},
             Case{"exponential", true, FogMode::Exponential, 0.02f, std::exp(-1.0f)},
             Case{"exponential squared", true, FogMode::ExponentialSquared, 0.01f, std::exp(-0.25f)},
         }) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        AddCamera();
        RenderSettings::SetFog(k.on);
        RenderSettings::SetFogMode(k.mode);
        // Set in the "off" row too, so fog that stayed on would show as blue in the red quad.
        RenderSettings::SetFogColor(Color::blue());
        RenderSettings::SetFogDensity(k.density);
        // Start and end matter to the linear mode; the exponential ones go by the density.
        RenderSettings::SetFogStartDistance(0);
        RenderSettings::SetFogEndDistance(100);
        AddMesh(Mesh::CreateQuad(), MakeMaterial("Unlit", Color::red()), {0, 0, 45}, "Far", {100, 100, 1});
        Image frame = Frame();
        // keep is the object's share, so the blend starts from the fog: 0.5 gives half blue and
        // half red.
        Color expected = Color::Lerp(Color::blue(), Color::red(), k.keep);
        EXPECT_LE(ColorDistance(frame.GetPixel(32, 32), Expected(expected)), 2)
            << ::testing::PrintToString(frame.GetPixel(32, 32));
    }
}

TEST_F(PixelTest, OrthographicCameraMapsAKnownPointToAKnownPixel) {
    EVO_REQUIRE_GL();
    Camera* camera = AddCamera(Vector3::zero(), true, 5);
    const Vector3 point(2.5f, -2.5f, 10);
    // A size of 5 is half the height, so 10 units span 64 pixels, 6.4 for each. x is 32 + 2.5 *
    // 6.4 = 48, y is 32 - 16 = 16, and z is the distance from the camera.
    EXPECT_EQ(camera->WorldToScreenPoint(point), Vector3(48, 16, 10));
    // Half a unit is 3.2 pixels, so the marker spans about 46.4 to 49.6 across and 14.4 to 17.6
    // up. Pixels 47 and 48 lie inside, while column 40 and row 24 lie outside.
    AddMesh(Mesh::CreateQuad(), MakeMaterial("Unlit", Color::green()), point, "Marker", {0.5f, 0.5f, 1});
    Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(48, 16), Color32(0, 255, 0, 255));
    EXPECT_EQ(frame.GetPixel(47, 16), Color32(0, 255, 0, 255));
    EXPECT_EQ(frame.GetPixel(40, 16), Color32(0, 0, 0, 255));
    EXPECT_EQ(frame.GetPixel(48, 24), Color32(0, 0, 0, 255));
}

TEST_F(PixelTest, PerRendererMaterialCopyChangesOnlyItsObject) {
    EVO_REQUIRE_GL();
    AddCamera();
    Ref<Material> shared = MakeMaterial("Unlit", Color::red(), "Red");
    MeshRenderer* left = AddMesh(Mesh::CreateCube(), shared, {-1.5f, 0, 0}, "Left");
    MeshRenderer* right = AddMesh(Mesh::CreateCube(), shared, {1.5f, 0, 0}, "Right");
    // material() gives this renderer a copy of its own, and the colour goes there. Through
    // sharedMaterial() the change would reach the left cube too.
    right->material()->SetColor(Color::green());
    Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(14, 32), Color32(255, 0, 0, 255));
    EXPECT_EQ(frame.GetPixel(50, 32), Color32(0, 255, 0, 255));
    EXPECT_EQ(left->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::red());
}

// A blue cube whose front face spans pixels 26..38 across the middle row; a white wall covers
// the screen right of pixel 37.5, in front of the cube.
class OutlineTest : public PixelTest {
protected:
    // The wall's left edge is at 1.65 - 2.7 / 2 = 0.3, so it covers the right rim and leaves the
    // left one open. The cube, its outline and the wall must be built anew for each host.
    Outline* BuildScene(bool wall) {
        AddCamera();
        MeshRenderer* cube = AddMesh(Mesh::CreateCube(), MakeMaterial("Unlit", Color::blue()), Vector3::zero(), "Cube");
        if (wall)
            AddMesh(Mesh::CreateQuad(), MakeMaterial("Unlit", Color::white()), {1.65f, 0, -2}, "Wall", {2.7f, 4, 1});
        Outline* outline = cube->sceneObject()->AddComponent<Outline>();
        outline->SetColor(Color::red());
        outline->SetWidth(4);
        return outline;
    }
};

TEST_F(OutlineTest, AppearsAroundTheOutlinedObjectOnly) {
    EVO_REQUIRE_GL();
    Outline* outline = BuildScene(false);
    Image frame = Frame();
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), black(0, 0, 0, 255);
    EXPECT_EQ(frame.GetPixel(40, 32), red) << "right of the cube";
    // The cube starts at pixel 26 and the rim is 4 wide, so it reaches down to about 22.
    EXPECT_EQ(frame.GetPixel(23, 32), red) << "left of the cube";
    EXPECT_EQ(frame.GetPixel(32, 40), red) << "above the cube";
    EXPECT_EQ(frame.GetPixel(32, 32), blue) << "the cube itself";
    // On this side the rim ends near 38 + 4 = 42.
    EXPECT_EQ(frame.GetPixel(46, 32), black) << "beyond the rim";
    // Disabling the component takes the rim away and must leave the cube drawn as before.
    outline->SetEnabled(false);
    frame = Frame();
    EXPECT_EQ(frame.GetPixel(40, 32), black);
    EXPECT_EQ(frame.GetPixel(32, 32), blue);
}

TEST_F(OutlineTest, ModesDecideWhereOccludedRimsShow) {
    EVO_REQUIRE_GL();
    const Color32 red(255, 0, 0, 255), white(255, 255, 255, 255), black(0, 0, 0, 255);
    struct Case {
        OutlineMode mode;
        // The colours expected at pixel 23, where nothing covers the rim, and at pixel 40, where
        // the wall does.
        Color32 openSide, behindWall;
    };
    // Always draws the rim through the wall. VisibleOnly leaves the wall's white there. HiddenOnly
    // shows the rim behind the wall alone, so the open side keeps the black background.
    for (const Case& k : {Case{OutlineMode::Always, red, red}, Case{OutlineMode::VisibleOnly, red, white},
                          Case{OutlineMode::HiddenOnly, black, red}}) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        TearDown();
        SetUp();
        BuildScene(true)->SetMode(k.mode);
        Image frame = Frame();
        EXPECT_EQ(frame.GetPixel(23, 32), k.openSide);
        EXPECT_EQ(frame.GetPixel(40, 32), k.behindWall);
    }
}

TEST_F(PixelTest, ShadowsTakeTheSunsLightDownToTheSubtractiveColour) {
    EVO_REQUIRE_GL();
    struct Case {
        const char* what;
        float strength;
        bool receive;
        Color shadowed;
    };
    // White surfaces, ambient 0.2, the sun 1: lit is 1.2 (shown as 1).
    const Color tint = RenderSettings::subtractiveShadowColor();
    // The shadow scales the whole 1.2, ambient included, by the tint. At half strength it scales
    // by the colour midway between white and the tint. A surface that does not receive shadows
    // stays at 1.2, which reads as white.
    for (const Case& k : {
             Case{"full strength", 1, true, tint * 1.2f},
             Case{"half strength", 0.5f, true, Color::Lerp(Color::white(), tint, 0.5f) * 1.2f},
             Case{"not a receiver", 1, false, Color::white()},
         }) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        // From here the line of sight to the origin passes the height 1 at z = -1. The cube's
        // underside is at that height but reaches only to z = -0.5, so the shadowed spot is in
        // view.
        Camera* camera = AddCamera({0, 6, -6});
        camera->transform().LookAt(Vector3::zero());
        // Almost straight down, so the shadow lies right under the cube, about half a unit to each
        // side.
        Light* sun = AddSun({0, -1, 0.001f}, LightShadows::Hard);
        sun->SetShadowStrength(k.strength);
        // Leaves just the ambient and the direct light, which the expected colours are worked out
        // from.
        sun->SetIndirectMultiplier(0);
        RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));
        MeshRenderer* ground =
            AddMesh(Mesh::CreatePlane(), MakeMaterial("Lit", Color::white()), Vector3::zero(), "Ground");
        ground->SetReceiveShadows(k.receive);
        AddMesh(Mesh::CreateCube(), MakeMaterial("Lit", Color::white()), {0, 1.5f, 0}, "Caster");
        Image frame = Frame();
        Vector3 under = camera->WorldToScreenPoint({0, 0, 0});
        // Two units beyond the edge of the shadow.
        Vector3 open = camera->WorldToScreenPoint({2.5f, 0, 0});
        Color32 got = frame.GetPixel(static_cast<int>(under.x), static_cast<int>(under.y));
        EXPECT_LE(ColorDistance(got, Expected(k.shadowed)), 3) << ::testing::PrintToString(got);
        EXPECT_EQ(frame.GetPixel(static_cast<int>(open.x), static_cast<int>(open.y)), Color32(255, 255, 255, 255));
    }
}

TEST_F(PixelTest, TransparentSurfacesBlendBackToFront) {
    EVO_REQUIRE_GL();
    AddCamera();
    // Created nearest first: the draw order must come from the distance.
    AddMesh(Mesh::CreateQuad(), MakeMaterial("Transparent", Color(1, 0, 0, 0.5f)), {0, 0, 0}, "Near", {4, 4, 1});
    // Green over black gives (0, 0.5, 0), then red over that gives (0.5, 0.25, 0), or 128, 64, 0.
    // In the order of creation it would be (0.25, 0.5, 0) instead.
    AddMesh(Mesh::CreateQuad(), MakeMaterial("Transparent", Color(0, 1, 0, 0.5f)), {0, 0, 2}, "Far", {4, 4, 1});
    Image frame = Frame();
    EXPECT_LE(ColorDistance(frame.GetPixel(32, 32), Color32(128, 64, 0, 255)), 2)
        << ::testing::PrintToString(frame.GetPixel(32, 32));
}

TEST_F(PixelTest, UiBatchDrawsOverTheSceneWithDesaturation) {
    EVO_REQUIRE_GL();
    AddCamera();
    AddMesh(Mesh::CreateCube(), MakeMaterial("Unlit", Color::blue()), Vector3::zero(), "Cube", {10, 10, 1});
    Ref<Material> grey = MakeMaterial("UI", Color::white(), "Grey");
    grey->SetFloat("_Desaturate", 1);
    // The lambda holds grey by reference and runs inside Frame(), while grey is still alive.
    pipeline().AddOverlay([&](UiBatch& ui) {
        ui.AddQuad(nullptr, nullptr, Rect(4, 4, 10, 10), Rect(0, 0, 1, 1), Color::red());
        // The same red as the first quad, so the difference in the result comes from the material.
        ui.AddQuad(grey.get(), nullptr, Rect(40, 4, 10, 10), Rect(0, 0, 1, 1), Color::red());
    });
    Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(8, 8), Color32(255, 0, 0, 255));
    // Equal channels at about 30 percent of 255: red keeps its brightness and loses its hue.
    EXPECT_LE(ColorDistance(frame.GetPixel(44, 8), Color32(76, 76, 76, 255)), 1)
        << ::testing::PrintToString(frame.GetPixel(44, 8));
    EXPECT_EQ(frame.GetPixel(32, 32), Color32(0, 0, 255, 255));
    // The quads have different materials, so they cannot share a draw.
    EXPECT_EQ(pipeline().stats().uiDrawCalls, 2);
}

TEST_F(PixelTest, ScreenshotWritesTheLastFrameAsPng) {
    EVO_REQUIRE_GL();
    AddCamera();
    // The quad fills the upper part of the picture only, so a file written upside down would not
    // match.
    AddMesh(Mesh::CreateQuad(), MakeMaterial("Unlit", Color::green()), {0, 2, 0}, "Top", {20, 2, 1});
    Image frame = Frame();
    std::filesystem::path file = host().dataDir() / "shot.png";
    std::string error;
    ASSERT_TRUE(pipeline().CaptureScreenshot(file, error)) << error;
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so each pixel below is four bytes; n receives
    // the file's own channel count.
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The frame's rows run bottom to top, the file's top to bottom.
    for (int y : {0, 40, 63}) {
        // With 64 rows, frame row 0 is file row 63 and frame row 40 is file row 23. The offset is
        // (row * width + column 32) * 4 bytes.
        const unsigned char* p = png + (static_cast<size_t>(kHeight - 1 - y) * kWidth + 32) * 4;
        EXPECT_EQ(Color32(p[0], p[1], p[2], p[3]), frame.GetPixel(32, y)) << "row " << y;
    }
    // Shows that the quad was really drawn; the rows compared above would also agree in an empty
    // picture.
    EXPECT_EQ(frame.GetPixel(32, 45), Color32(0, 255, 0, 255));
    stbi_image_free(png);
    // The missing directory is not created: the call returns false, and its message replaces what
    // error held.
    EXPECT_FALSE(pipeline().CaptureScreenshot(host().dataDir() / "no-such-dir" / "shot.png", error));
    EXPECT_EQ(error, "cannot write the screenshot '" + (host().dataDir() / "no-such-dir" / "shot.png").string() + "'");
}

}  // namespace
}  // namespace platform::testing

/*
 * Checks how an outline component rewrites the mesh of the image it sits on: eight recoloured,
 * shifted copies of the triangles come first and the graphic itself last. The first two tests
 * change fields on the outline and read the triangles back through Rebuilt, which marks the image
 * dirty so that the new values reach the mesh. The last test calls ModifyMesh directly on a mesh
 * built by hand.
 */
#include "ui_kit/fx/CustomOutline.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;
using namespace platform::ui;
using platform::testing::MakeCanvas;
using platform::testing::TestHost;

namespace {

// A 10 x 10 image centred on its pivot under a canvas: one quad, six vertices as triangles.
struct CustomOutlineTest : ::testing::Test {
    // Members are initialised in the order they are declared: the types are registered first,
    // object needs canvas, and image and outline need object.
    bool registered = (RegisterUiKitTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas(0, false);
    Ref<SceneObject> object = [this] {
        auto o = SceneObject::Create("Label");
        o->transform().SetParent(&canvas->transform(), false);
        o->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
        return o;
    }();
    Image* image = [this] {
        auto* i = object->AddComponent<Image>();
        i->SetColor(Color32(10, 20, 30, 200));
        return i;
    }();
    CustomOutline* outline = object->AddComponent<CustomOutline>();

    // The graphic's own vertices, with the outline switched off for one rebuild.
    std::vector<UIVertex> Plain() {
        outline->SetEnabled(false);
        // Read before the outline is switched on again; the copy keeps these vertices whatever
        // later rebuilds do.
        auto stream = Stream(*image);
        outline->SetEnabled(true);
        return stream;
    }
    static std::vector<UIVertex> Stream(Graphic& g) {
        std::vector<UIVertex> out;
        g.GetMesh().GetUIVertexStream(out);
        return out;
    }
    std::vector<UIVertex> Rebuilt() {
        image->SetVerticesDirty();
        return Stream(*image);
    }
};

TEST_F(CustomOutlineTest, EightLayersInTheirOrderLieUnderTheGraphic) {
    const std::vector<UIVertex> graphic = Plain();
    ASSERT_EQ(graphic.size(), 6u);
    outline->m_size = 2;
    outline->SetEffectColor(Color(0, 0, 1, 0.5f));  // alpha 127.5 -> 128, then * 200 / 255 -> 100
    const std::vector<UIVertex> out = Rebuilt();
    // Nine layers of six vertices, so the graphic's own layer starts at index 48.
    ASSERT_EQ(out.size(), 54u);
    const Vector2 offsets[8] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}, {0, 3}, {3, 0}, {-3, 0}, {0, -3}};
    for (size_t layer = 0; layer < 9; ++layer) {
        for (size_t k = 0; k < 6; ++k) {
            SCOPED_TRACE("layer " + std::to_string(layer) + ", vertex " + std::to_string(k));
            const UIVertex& v = out[layer * 6 + k];
            const Vector2 shift = layer < 8 ? offsets[layer] : Vector2(0, 0);
            EXPECT_EQ(v.position, graphic[k].position + Vector3(shift.x, shift.y, 0));
            const Color32 color = layer < 8 ? Color32(0, 0, 255, 100) : graphic[k].color;
            EXPECT_EQ(v.color, color);
        }
    }

    // Without the graphic's alpha the factor 200 / 255 drops out and the outline keeps its own
    // 128.
    outline->SetUseGraphicAlpha(false);
    EXPECT_EQ(Rebuilt()[0].color, Color32(0, 0, 255, 128));

    // At size 0 all nine layers fall on the graphic's positions, and i % 6 finds the source
    // vertex.
    outline->m_size = 0;
    const std::vector<UIVertex> flat = Rebuilt();
    for (size_t i = 0; i < flat.size(); ++i) EXPECT_EQ(flat[i].position, graphic[i % 6].position) << i;
}

TEST_F(CustomOutlineTest, TheGlintColoursTheSlotsAroundItsVertexOnTheGraphicOnly) {
    outline->glintColor = Color(1.5f, 0.5f, -0.25f, 1);  // clamped, 127.5 rounds to the even 128
    const Color32 glint(255, 128, 0, 255);
    const Color32 own(10, 20, 30, 200);
    struct Case {
        bool on;
        int vertex, width;
        std::set<int> slots;
    };
    // Slots run from vertex - width to vertex + width, wrapped round the six: vertex 4 with width
    // 2 gives 2, 3, 4, 5 and 6, which is slot 0. Vertex 7 wraps to 1, and a negative width gives
    // an empty range.
    const Case cases[] = {
        {true, 0, 1, {5, 0, 1}}, {true, 4, 2, {2, 3, 4, 5, 0}},
        {true, 5, 0, {5}},       {true, 2, 3, {0, 1, 2, 3, 4, 5}},
        {true, 7, 0, {1}},       {true, 3, -1, {}},
        {false, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("vertex " + std::to_string(c.vertex) + ", width " + std::to_string(c.width) +
                     (c.on ? "" : ", off"));
        outline->glintEffect = c.on;
        outline->glintVertex = c.vertex;
        outline->glintWidth = c.width;
        const std::vector<UIVertex> out = Rebuilt();
        ASSERT_EQ(out.size(), 54u);
        for (int k = 0; k < 6; ++k) {
            const Color32 color = out[48 + static_cast<size_t>(k)].color;
            EXPECT_EQ(color, c.slots.contains(k) ? glint : own) << "slot " << k;
        }
    }
}

TEST_F(CustomOutlineTest, AnInactiveOutlineLeavesTheMeshAsItWas) {
    const std::vector<UIVertex> plain = Plain();
    // Six vertices but one triangle, so vertices 3 to 5 are in no triangle. The 27 below shows
    // that the outline multiplies triangle corners, 3 x 9, and not stored vertices, which would
    // give 54.
    VertexHelper vh;
    for (const UIVertex& v : plain) vh.AddVert(v);
    vh.AddTriangle(0, 1, 2);
    outline->SetEnabled(false);
    outline->ModifyMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 6);
    EXPECT_EQ(vh.currentIndexCount(), 3);
    EXPECT_EQ(Stream(*image).size(), plain.size());

    outline->SetEnabled(true);
    outline->ModifyMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 27);  // one triangle, nine times
}

}  // namespace

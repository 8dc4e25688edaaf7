/*
 * Checks the overlap tests and world rectangles of UiRectExtension on a screen fixed at 540 by
 * 960. MakeRect places rectangles in pixels from the canvas's bottom left, so the expected answers
 * can be worked out from the numbers in each test. Rectangles pile up under the one canvas during
 * a test, which does no harm because each check looks only at the pair it is given.
 */
#include "utilities/extensions/UiRectExtension.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using namespace platform::ui;
using platform::testing::TestHost;

namespace {

struct UiRectExtensionTest : ::testing::Test {
    // The comma expression runs the registration and yields true, which puts it ahead of the host
    // in initialisation order.
    bool registered = (RegisterUtilitiesTypes(), true);
    TestHost host;
    // Initialised after the host. The screen size is set before the canvas exists, and the forced
    // update lets the canvas take it up without a frame step.
    Ref<SceneObject> canvas = [] {
        Screen::SetSize(540, 960);
        auto o = SceneObject::Create("Canvas");
        o->AddComponent<Canvas>();
        Canvas::ForceUpdateCanvases();
        return o;
    }();

    // A rectangle covering `pixels` of the screen (anchored at the canvas's bottom left).
    RectTransform& MakeRect(Rect pixels, SceneObject* parent = nullptr, Vector2 pivot = {0, 0}) {
        auto o = SceneObject::Create("Rect");
        // Passing false keeps the local values instead of the world placement, so a scaled parent
        // really scales the rectangle.
        o->transform().SetParent(&(parent ? *parent : *canvas).transform(), false);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot(pivot);
        rect->SetSizeDelta(pixels.size());
        // The anchored position is where the pivot stands, so the pivot's share of the size is
        // added: {0, 0, 100, 100} with pivot (0.5, 0.5) gives (50, 50).
        rect->SetAnchoredPosition(pixels.position() + Vector2::Scale(pivot, pixels.size()));
        return *rect;
    }
};

TEST_F(UiRectExtensionTest, OverlapsReachStrictlyPastTheNearEdges) {
    RectTransform& source = MakeRect({100, 100, 50, 50});
    struct Case {
        const char* what;
        Rect target;
        bool overlap;
    };
    // The source spans 100 to 150 on both axes, so a target that starts at 150 only touches it,
    // and touching is not overlapping.
    for (const Case& k : std::vector<Case>{{"overlapping", {140, 140, 50, 50}, true},
                                           {"inside", {110, 110, 10, 10}, true},
                                           {"sharing the right edge", {150, 100, 50, 50}, false},
                                           {"sharing the top edge", {100, 150, 50, 50}, false},
                                           {"sharing a corner", {150, 150, 10, 10}, false},
                                           {"apart", {300, 300, 10, 10}, false}}) {
        RectTransform& target = MakeRect(k.target);
        EXPECT_EQ(UiRectExtension::CheckOverlap(source, target), k.overlap) << k.what;
        // Asked both ways round, since the order of the arguments must not change the answer.
        EXPECT_EQ(UiRectExtension::CheckOverlap(target, source), k.overlap) << k.what;
    }
}

TEST_F(UiRectExtensionTest, TheCentreBoxStandsAtTheSourcesPivot) {
    RectTransform& source = MakeRect({0, 0, 100, 100}, nullptr, {0.5f, 0.5f});  // pivot at (50, 50)
    // The rows place the box between (50, 50) and (51, 51), with its lower-left corner on the
    // pivot: a target starting at 50.5 still meets it, one starting at 51 only touches. The last
    // target lies inside the source but away from the box.
    EXPECT_TRUE(UiRectExtension::CheckCenterOverlap(source, MakeRect({40, 40, 20, 20})));
    EXPECT_TRUE(UiRectExtension::CheckCenterOverlap(source, MakeRect({50.5f, 50.5f, 5, 5})));
    EXPECT_FALSE(UiRectExtension::CheckCenterOverlap(source, MakeRect({51, 40, 20, 20})));  // touches at x = 51
    EXPECT_FALSE(UiRectExtension::CheckCenterOverlap(source, MakeRect({0, 0, 10, 10})));
}

TEST_F(UiRectExtensionTest, ScreenBoxesKeepTheLocalSizeWhileWorldRectsScale) {
    auto scaled = SceneObject::Create("Scaled");
    scaled->transform().SetParent(&canvas->transform(), false);
    scaled->AddComponent<RectTransform>();
    scaled->transform().SetLocalScale({2, 2, 1});
    RectTransform& big = MakeRect({10, 10, 20, 20}, scaled.get());  // 40 x 40 on screen
    Vector3 corner = big.GetWorldCorners()[0];

    Rect world = UiRectExtension::GetWorldRect(big, {1, 1});
    EXPECT_EQ(world.position(), Vector2(corner.x, corner.y));
    EXPECT_EQ(world.size(), Vector2(40, 40));
    // The second argument multiplies the world size per axis: 40 * 0.5 = 20 and 40 * 2 = 80.
    EXPECT_EQ(UiRectExtension::GetWorldRect(big, {0.5f, 2}).size(), Vector2(20, 80));

    // Its screen box is only 20 x 20 from the lower-left corner.
    EXPECT_TRUE(UiRectExtension::CheckOverlap(big, MakeRect({corner.x + 19, corner.y + 19, 5, 5})));
    // An offset of 25 is inside the 40 x 40 world rectangle but beyond the 20 x 20 box, so the two
    // measures give different answers here.
    EXPECT_FALSE(UiRectExtension::CheckOverlap(big, MakeRect({corner.x + 25, corner.y + 25, 5, 5})));
}

}  // namespace

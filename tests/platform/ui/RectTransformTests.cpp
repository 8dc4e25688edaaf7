/*
 * Checks how anchors, pivot, size delta and anchored position determine a rectangle, and how the
 * values derived from them follow. Most tests use a 400 x 200 parent whose pivot is at the origin,
 * so its edges lie at x = -200 and 200 and y = -100 and 100, and expected numbers are worked out
 * from those edges. Values are written through one view, such as offsets or the Transform's local
 * position, and read back through another. No test steps a frame: results are read straight after
 * the write, except that a changed canvas scale is first applied with a forced canvas update.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/animation/AnimationBindings.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

// The members depend on their order: types are registered first, the parent gets its rectangle,
// then the child is created and attached, and last the child gets its own rectangle.
class RectTransformTest : public ::testing::Test {
protected:
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;

    // A 400 x 200 parent with its pivot in the middle, and a child under it.
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    RectTransform* parentRect = parent->AddComponent<RectTransform>();
    Ref<SceneObject> child = [this] {
        // The parent is sized here because this initialiser runs before any test body, so the
        // child never meets another parent size.
        parentRect->SetSizeDelta({400, 200});
        Ref<SceneObject> c = SceneObject::Create("Child");
        c->transform().SetParent(&parent->transform(), false);
        return c;
    }();
    RectTransform* rect = child->AddComponent<RectTransform>();
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // The first five vectors are inputs; rect, local, offsetMin and offsetMax are what must follow
    // from them. The rect is relative to the child's pivot, while local is the pivot's position
    // relative to the parent's pivot.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;
        Vector2 local, offsetMin, offsetMax;
    };
    // In "centred", the offsets are the anchored position minus and plus half the size: 10 - 50 =
    // -40 and 10 + 50 = 60. In "stretched with a margin", the size delta is added to the anchored
    // span, 400 - 20 = 380. In "bottom-left corner", the pivot is measured from the parent's
    // corner, -200 + 5 = -195.
    for (const Case& k : {
             Case{"centred",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {100, 50},
                  {10, 20},
                  {-50, -25, 100, 50},
                  {10, 20},
                  {-40, -5},
                  {60, 45}},
             Case{"stretched with a margin",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {-20, -10},
                  {0, 0},
                  {-190, -95, 380, 190},
                  {0, 0},
                  {10, 5},
                  {-10, -5}},
             Case{"bottom-left corner",
                  {0, 0},
                  {0, 0},
                  {0, 0},
                  {50, 60},
                  {5, 7},
                  {0, 0, 50, 60},
                  {-195, -93},
                  {5, 7},
                  {55, 67}},
             Case{"top-right corner",
                  {1, 1},
                  {1, 1},
                  {1, 1},
                  {30, 30},
                  {-4, -6},
                  {-30, -30, 30, 30},
                  {196, 94},
                  {-34, -36},
                  {-4, -6}},
             Case{"stretched across, pivot at the bottom",
                  {0, 0.5f},
                  {1, 0.5f},
                  {0.5f, 0},
                  {0, 40},
                  {0, 0},
                  {-200, 0, 400, 40},
                  {0, 0},
                  {0, 0},
                  {0, 40}},
         }) {
        SCOPED_TRACE(k.what);
        // All cases share one rectangle, so each must write all five inputs or it would inherit
        // values from the case before.
        rect->SetAnchorMin(k.anchorMin);
        rect->SetAnchorMax(k.anchorMax);
        rect->SetPivot(k.pivot);
        rect->SetSizeDelta(k.sizeDelta);
        rect->SetAnchoredPosition(k.anchored);
        EXPECT_EQ(rect->rect(), k.rect);
        Vector3 local = child->transform().localPosition();
        EXPECT_EQ(Vector2(local.x, local.y), k.local);
        EXPECT_EQ(rect->offsetMin(), k.offsetMin);
        EXPECT_EQ(rect->offsetMax(), k.offsetMax);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndFollowTheParentsSize) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // Each offset moves its own corner and leaves the opposite one in place, so the insets add up:
    // 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_EQ(rect->rect().size(), Vector2(360, 140));
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(-30, -40));

    // The parent grows: the child keeps its distances from the parent's edges, at once.
    parentRect->SetSizeDelta({600, 300});
    // The offsets stay fixed while the anchored span grows, giving 600 - 40 = 560 and 300 - 60 =
    // 240.
    EXPECT_EQ(rect->rect().size(), Vector2(560, 240));
    auto corners = rect->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(-300 + 10, -150 + 20, 0));
    EXPECT_EQ(corners[2], Vector3(300 - 30, 150 - 40, 0));
}

TEST_F(RectTransformTest, WorldCornersUnderACanvasAreScreenPixels) {
    Ref<SceneObject> canvas = MakeCanvas();
    Ref<SceneObject> box = MakeRect(*canvas, "Box", {10, 20, 100, 50});
    auto corners = RectOf(*box).GetWorldCorners();
    // Corners run clockwise from the bottom-left: bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(corners[0], Vector3(10, 20, 0));
    EXPECT_EQ(corners[1], Vector3(10, 70, 0));
    EXPECT_EQ(corners[2], Vector3(110, 70, 0));
    EXPECT_EQ(corners[3], Vector3(110, 20, 0));
    // The lower and left edges belong to the rectangle and the right edge, x = 110, doesn't, so
    // rectangles that share an edge don't both claim a point on it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(*box), {10, 20}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(*box), {110, 40}));

    // A scale factor of 2 halves the canvas's units: the same anchored rectangle covers twice the pixels.
    canvas->GetComponent<Canvas>()->SetScaleFactor(2);
    // The new scale is applied here without running a frame, before the corners are read.
    Canvas::ForceUpdateCanvases();
    corners = RectOf(*box).GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(20, 40, 0));
    EXPECT_EQ(corners[2], Vector3(220, 140, 0));
    // At a scale of 2, 270 x 480 units span 540 x 960 pixels.
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vector2(270, 480));
}

TEST_F(RectTransformTest, WritingTheTransformMovesTheAnchoredPosition) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition({5, 5});
    // Local position is measured from the parent's pivot and anchored position from the anchor, so
    // moving to the local origin yields 0 - (-200) = 200 and 0 - (-100) = 100.
    child->transform().SetLocalPosition({0, 0, 3});
    // The anchor reference is the parent's bottom-left corner, (-200, -100).
    EXPECT_EQ(rect->anchoredPosition(), Vector2(200, 100));
    EXPECT_EQ(child->transform().localPosition(), Vector3(0, 0, 3)) << "z stays the Transform's";

    // Re-parenting with the local position kept keeps the anchored place in the new parent.
    Ref<SceneObject> other = SceneObject::Create("Other");
    auto* otherRect = other->AddComponent<RectTransform>();
    otherRect->SetSizeDelta({100, 100});
    otherRect->SetAnchoredPosition({1000, 0});
    child->transform().SetParent(&other->transform(), false);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(200, 100));
    // The new parent is 100 x 100, so its bottom-left corner is at (-50, -50) and the same
    // anchored position gives a different local one, (150, 50).
    EXPECT_EQ(child->transform().localPosition(), Vector3(-50 + 200, -50 + 100, 3));

    // Keeping the world position instead derives the anchored position from it.
    child->transform().SetParent(&parent->transform(), true);
    // The new parent stood at x = 1000, so the child was at 1000 + 150 = 1150 and has to stay
    // there after the move.
    EXPECT_EQ(child->transform().position(), Vector3(1150, 50, 3));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(1150 + 200, 50 + 100));
}

TEST_F(RectTransformTest, InsetFromAnEdgeAndSizeWithCurrentAnchors) {
    rect->SetPivot({0.5f, 0.5f});
    // The pivot is set beforehand because the position is computed from it. Each call handles one
    // axis, so Top fixes y and height, and Left fixes x and width.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 60);
    auto corners = rect->GetLocalCorners();
    Vector3 local = child->transform().localPosition();
    // Local corners are relative to the child's pivot; adding the local position brings the
    // top-left corner into the parent's space, where the insets can be compared.
    EXPECT_EQ(Vector2(local.x + corners[1].x, local.y + corners[1].y), Vector2(-200 + 20, 100 - 10));
    EXPECT_EQ(rect->rect().size(), Vector2(60, 30));

    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0.5f, 1});
    // The anchors now span half the parent's width, 200, so a width of 150 is stored as a size
    // delta of -50.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_EQ(rect->rect().width, 150);
    EXPECT_EQ(rect->sizeDelta().x, 150 - 200);
}

TEST_F(RectTransformTest, AnimationClipsDriveRectangleAndAlphaProperties) {
    // A binding is found by the short type name as well as by the qualified one.
    const AnimationBindings::Binding* x = AnimationBindings::Find("RectTransform", "anchoredPosition.x");
    const AnimationBindings::Binding* h = AnimationBindings::Find("Platform.UI.RectTransform", "sizeDelta.y");
    const AnimationBindings::Binding* alpha = AnimationBindings::Find("CanvasGroup", "alpha");
    // A fatal assertion is needed here, since the pointers are dereferenced right below.
    ASSERT_TRUE(x && h && alpha);
    x->setter(*rect, 42);
    h->setter(*rect, 7);
    EXPECT_EQ(rect->anchoredPosition().x, 42);
    EXPECT_EQ(x->getter(*rect), 42);
    // Driving one component of the vector leaves the other alone: x is still the 100 the rectangle
    // started with.
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 7));
    auto* group = child->AddComponent<CanvasGroup>();
    alpha->setter(*group, 0.25f);
    EXPECT_EQ(group->alpha(), 0.25f);
}

}  // namespace

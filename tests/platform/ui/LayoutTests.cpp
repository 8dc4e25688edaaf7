// Layout groups, layout elements and size fitters.
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

// Members initialise in declaration order, so the UI types are registered before the canvas and
// group are built from them. Each test adds its own layout group to the shared 200 x 300 object,
// adds children with Child, steps the host so that layout runs, and reads the result through
// Placed.
class LayoutTest : public ::testing::Test {
protected:
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    // A 200 x 300 group whose bottom-left corner is at screen (0, 0).
    Ref<SceneObject> group = MakeRect(*canvas, "Group", {0, 0, 200, 300});

    // Every child starts as a 10 x 10 rectangle in the group's corner, so one that layout doesn't
    // touch is recognisable by still being there. Tests that don't care about horizontal
    // flexibility leave flexibleWidth at -1.
    LayoutElement* Child(const char* name, float preferredWidth, float preferredHeight, float flexibleWidth = -1) {
        Ref<SceneObject> o = MakeRect(*group, name, {0, 0, 10, 10});
        auto* e = o->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferredWidth);
        e->SetPreferredHeight(preferredHeight);
        e->SetFlexibleWidth(flexibleWidth);
        return e;
    }
    // A child's rectangle in screen pixels: x, y of the bottom-left corner, width, height.
    static Rect Placed(Component* c) {
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two are enough to span
        // the rectangle.
        auto corners = RectOf(*c->sceneObject()).GetWorldCorners();
        return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

TEST_F(LayoutTest, AVerticalGroupStacksItsChildrenFromTheTop) {
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({10, 20, 5, 0});  // left, right, top, bottom
    v->SetSpacing(4);
    v->SetChildForceExpandHeight(false);
    auto* a = Child("A", 50, 30);
    auto* b = Child("B", 50, 50);
    // The hidden and the ignored child ask for a height of 1000, so counting either one, or even
    // one extra spacing of 4, would shift C and change the preferred height of 113.
    auto* hidden = Child("Hidden", 50, 1000);
    hidden->sceneObject()->SetActive(false);
    auto* ignored = Child("Ignored", 50, 1000);
    ignored->SetIgnoreLayout(true);
    auto* c = Child("C", 50, 20);
    // Nothing is placed until a frame runs; the same holds after each later change to the group.
    host.Step();
    // Widths fill the inner width (200 - 10 - 20); heights are the preferred ones.
    EXPECT_EQ(Placed(a), Rect(10, 300 - 5 - 30, 170, 30));
    EXPECT_EQ(Placed(b), Rect(10, 300 - 5 - 30 - 4 - 50, 170, 50));
    EXPECT_EQ(Placed(c), Rect(10, 300 - 5 - 30 - 4 - 50 - 4 - 20, 170, 20));
    EXPECT_EQ(Placed(ignored), Rect(0, 0, 10, 10)) << "left where it was";
    EXPECT_FLOAT_EQ(v->preferredHeight(), 5 + 30 + 4 + 50 + 4 + 20);

    // Alignment places the column when nothing is flexible.
    v->SetChildAlignment(TextAnchor::LowerCenter);
    host.Step();
    // The column of 30 + 4 + 50 + 4 + 20 now ends at the bottom padding, which is 0, so C, the
    // last child, sits at y = 0.
    EXPECT_EQ(Placed(c), Rect(10, 0, 170, 20));
}

TEST_F(LayoutTest, AHorizontalGroupSharesSurplusByFlexibleSize) {
    auto* h = group->AddComponent<HorizontalLayoutGroup>();
    // Without this, C would be given a share of the surplus too, although its flexible width is 0.
    h->SetChildForceExpandWidth(false);
    h->SetSpacing(10);
    auto* a = Child("A", 40, 10, 1);
    auto* b = Child("B", 20, 10, 3);
    auto* c = Child("C", 30, 10, 0);
    host.Step();
    // 200 - (40 + 20 + 30 + 2 * 10) = 90 surplus, split 1 : 3.
    EXPECT_FLOAT_EQ(Placed(a).width, 40 + 22.5f);
    EXPECT_FLOAT_EQ(Placed(b).width, 20 + 67.5f);
    EXPECT_FLOAT_EQ(Placed(c).width, 30);
    // The widths and gaps fill the group exactly: 62.5 + 10 + 87.5 + 10 + 30 = 200, which leaves C
    // against the right edge.
    EXPECT_FLOAT_EQ(Placed(c).x, 200 - 30);
    EXPECT_EQ(Placed(a).height, 300) << "force-expanded height";

    // Too narrow for the preferred sizes: between minimum and preferred.
    RectOf(*group).SetSizeDelta({45, 300});
    host.Step();
    // The two gaps of 10 keep their full size, so the children share the remaining 25 of the 90
    // they prefer. Only the sum is checked, not each child's share.
    EXPECT_FLOAT_EQ(Placed(a).width + Placed(b).width + Placed(c).width, 45 - 20);
}

TEST_F(LayoutTest, ASizeFitterTakesTheTextsPreferredSize) {
    Ref<SceneObject> label = MakeRect(*canvas, "Label", {0, 0, 10, 10});
    auto* text = label->AddComponent<Text>();
    // With wrapping, the preferred width could depend on the 10-unit box the label starts with;
    // overflow lets the line be as wide as its glyphs need.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    text->SetText("1");
    host.Step();
    float one = RectOf(*label).rect().width;
    EXPECT_NEAR(one, text->preferredWidth(), 1e-4f);
    EXPECT_NEAR(RectOf(*label).rect().height, text->preferredHeight(), 1e-4f);

    // Within a frame the size follows only when asked.
    text->SetText("1000000");
    // SetText alone leaves the rectangle at its old size until layout runs, so code that reads the
    // size in the same frame must force a rebuild first.
    EXPECT_EQ(RectOf(*label).rect().width, one);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*label));
    // Seven glyphs replace one; asking for more than five times the width leaves room for glyphs
    // of differing widths.
    EXPECT_GT(RectOf(*label).rect().width, one * 5);
}

TEST_F(LayoutTest, GroupsNestThroughTheirOwnSizes) {
    auto* outer = group->AddComponent<VerticalLayoutGroup>();
    // Only height expansion is turned off on the column, so the row is still stretched to the full
    // width of 200.
    outer->SetChildForceExpandHeight(false);
    Ref<SceneObject> row = MakeRect(*group, "Row", {0, 0, 10, 10});
    auto* inner = row->AddComponent<HorizontalLayoutGroup>();
    inner->SetSpacing(5);
    inner->SetChildForceExpandHeight(false);
    for (float w : {30.0f, 40.0f}) {
        Ref<SceneObject> cell = MakeRect(*row, "Cell", {0, 0, 10, 10});
        auto* e = cell->AddComponent<LayoutElement>();
        e->SetPreferredWidth(w);
        e->SetPreferredHeight(w);
    }
    host.Step();
    // Along its own axis the row adds up its cells, 30 + 5 + 40 = 75; across it, the tallest cell
    // counts, max(30, 40) = 40. The column then reads that 40 as its only child's preferred
    // height.
    EXPECT_FLOAT_EQ(inner->preferredWidth(), 75);
    EXPECT_FLOAT_EQ(inner->preferredHeight(), 40);
    EXPECT_FLOAT_EQ(outer->preferredHeight(), 40);
    EXPECT_EQ(Placed(inner), Rect(0, 300 - 40, 200, 40)) << "the row is as tall as its tallest cell";

    // Cells that expand make the row flexible, and the column gives it the surplus.
    inner->SetChildForceExpandHeight(true);
    host.Step();
    // The column itself still doesn't force expansion. The row grows from 40 to 300 because its
    // own flexible height of 1 claims the 260 left over.
    EXPECT_FLOAT_EQ(inner->flexibleHeight(), 1);
    EXPECT_EQ(Placed(inner), Rect(0, 0, 200, 300));
}

}  // namespace

// Canvases: scaling, drawing and hit-testing order, batching.
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"

using namespace platform;
using namespace platform::ui;
using namespace platform::testing;

namespace {

using Image = ui::Image;

// Each test gets its own host and builds its canvases from nothing, so sorting orders and object
// names do not carry over between tests by way of this fixture.
class CanvasTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so this must stay above `host` for
    // the types to be registered before the host is built. The comma expression is there to run
    // the call inside an initialiser; the value itself is not used.
    bool registered_ = (RegisterUiTypes(), true);
    TestHost host;

    // Names of the objects hit at a point, frontmost first.
    static std::vector<std::string> Hits(Vector2 point) {
        std::vector<std::string> names;
        // Keeps the order RaycastAll returns, without sorting, so comparing this list tests that
        // order as well as the hits.
        for (const RaycastResult& r : EventSystem::RaycastAll(point)) names.push_back(r.gameObject->name());
        return names;
    }
};

// The expected factor is (width / 1080)^(1 - match) * (height / 1920)^match. For a 720 x 1920
// screen at match 0.5 the ratios are 2/3 and 1, which gives sqrt(2/3) = 0.8165; a plain average
// would give 0.8333. At match 0 the height has no effect, so 720 x 2400 and 720 x 1280 share one
// factor.
TEST_F(CanvasTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    Ref<SceneObject> o = SceneObject::Create("Scaler");
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    struct Case {
        Vector2 screen;
        float match, factor;
    };
    for (const Case& k : {
             Case{{1080, 1920}, 0, 1.0f},
             Case{{720, 1280}, 0, 0.6666667f},
             Case{{1440, 2560}, 0, 1.3333333f},
             Case{{720, 2400}, 0, 0.6666667f},
             Case{{720, 960}, 1, 0.5f},
             Case{{720, 1920}, 0.5f, 0.8164966f},
         }) {
        SCOPED_TRACE(::testing::PrintToString(k.screen) + " match " + std::to_string(k.match));
        scaler->SetMatchWidthOrHeight(k.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(k.screen), k.factor, 1e-6f);
    }
    // In this mode the factor is the one that was set, whatever the screen size, hence the exact
    // comparison. The reference resolution is still set but no longer counts.
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(720.0f / 1080.0f);
    EXPECT_EQ(scaler->ComputeScaleFactor({1440, 2560}), 720.0f / 1080.0f);
}

TEST_F(CanvasTest, TheScalerSizesTheRootCanvasEachFrame) {
    Screen::SetSize(720, 1280);
    Ref<SceneObject> canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // The scaler applies its factor while a frame runs, so the canvas has to be stepped before its
    // size is read, and again after each change of screen size.
    host.Step();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 0.6666667f, 1e-6f);
    EXPECT_EQ(RectOf(*canvas).rect().size(), Vector2(1080, 1920));
    // A full-canvas child still covers the whole screen in pixels.
    Ref<SceneObject> full = MakeRect(*canvas, "Full", {0, 0, 1080, 1920});
    // Corner 2 is the one farthest from the origin. Canvas units times the factor give pixels:
    // 1080 * 2/3 = 720 and 1920 * 2/3 = 1280.
    auto corners = RectOf(*full).GetWorldCorners();
    EXPECT_EQ(corners[2], Vector3(720, 1280, 0));

    Screen::SetSize(1440, 2560);
    host.Step();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 1.3333333f, 1e-6f);
    EXPECT_EQ(RectOf(*full).GetWorldCorners()[2], Vector3(1440, 2560, 0));
}

TEST_F(CanvasTest, HitsFollowSortingOrderThenHierarchy) {
    const Rect all(100, 100, 200, 200);
    Ref<SceneObject> low = MakeCanvas(0, true, "Low");
    MakeImage(*low, "LowFirst", all, Color::red());
    MakeImage(*low, "LowSecond", all, Color::red());
    Ref<SceneObject> high = MakeCanvas(5, true, "High");
    MakeImage(*high, "High", all, Color::red());
    // Created last but sorted first: drawn first, so hit last.
    Ref<SceneObject> below = MakeCanvas(-3, true, "Below");
    MakeImage(*below, "Below", all, Color::red());
    Ref<SceneObject> child =
        MakeRect(*MakeImage(*low, "Parent", all, Color::red())->sceneObject(), "Child", {0, 0, 50, 50});
    child->AddComponent<Image>();
    // Read from front to back: the canvas of order 5, then the canvas of order 0 from its last
    // drawn graphic to its first, then the canvas of order -3. A child is drawn after its parent,
    // so it is hit before it.
    EXPECT_EQ(Hits({125, 125}),
              (std::vector<std::string>{"High", "Child", "Parent", "LowSecond", "LowFirst", "Below"}));
    // Only the parent covers this point: the child's rectangle is the bottom-left quarter.
    EXPECT_EQ(Hits({250, 250})[1], "Parent");

    // Sibling order decides within a canvas.
    RectOf(*SceneObject::Find("LowFirst")).transform().SetAsLastSibling();
    // Index 0 belongs to "High", whose canvas sorts above, so index 1 is the front of the "Low"
    // canvas. Becoming the last sibling puts "LowFirst" even ahead of "Parent" and its child.
    EXPECT_EQ(Hits({150, 150})[1], "LowFirst");
}

TEST_F(CanvasTest, NestedCanvasesDrawInPlaceUnlessTheyOverrideSorting) {
    const Rect all(0, 0, 100, 100);
    Ref<SceneObject> root = MakeCanvas(0, true, "Root");
    Ref<SceneObject> dialog = MakeRect(*root, "Dialog", all);
    auto* own = dialog->AddComponent<Canvas>();
    // The nested canvas needs a raycaster of its own. The end of this test shows it: with this one
    // disabled, the root's raycaster does not report "InDialog".
    dialog->AddComponent<GraphicRaycaster>();
    MakeImage(*dialog, "InDialog", all, Color::white());
    MakeImage(*root, "After", all, Color::white());
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"After", "InDialog"}));

    // Until this is set the dialog keeps its place among its siblings, behind the later "After".
    // From here on its own order is compared with the root's 0: 1 puts it in front, -1 behind.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(1);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"InDialog", "After"}));
    own->SetSortingOrder(-1);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"After", "InDialog"}));

    // A disabled canvas neither draws nor takes hits; one without a hit tester only draws.
    own->SetEnabled(false);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"After"}));
    own->SetEnabled(true);
    dialog->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"After"}));
}

TEST_F(CanvasTest, AlphaGroupsCombineDownTheTree) {
    Ref<SceneObject> root = MakeCanvas();
    Ref<SceneObject> panel = MakeRect(*root, "Panel", {0, 0, 100, 100});
    Ref<SceneObject> inner = MakeRect(*panel, "Inner", {0, 0, 100, 100});
    Ref<SceneObject> leaf = MakeRect(*inner, "Leaf", {0, 0, 100, 100});
    auto* outer = panel->AddComponent<CanvasGroup>();
    auto* middle = inner->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    middle->SetAlpha(0.5f);
    // Alphas multiply along the way up: 0.5 * 0.5 = 0.25. The two checks that follow both give 0.5
    // for opposite reasons: first the inner group shuts out the outer one, then the inner group is
    // disabled and the outer one alone counts.
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*leaf), 0.25f);
    middle->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*leaf), 0.5f);
    middle->SetIgnoreParentGroups(false);
    middle->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(*leaf), 0.5f) << "a disabled group counts as absent";
    middle->SetEnabled(true);

    outer->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
    // Stays on for the checks below, so the outer group's settings no longer reach the leaf. The
    // panel carries the outer group itself and is still bound by it.
    middle->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));
    outer->SetBlocksRaycasts(false);
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(*leaf));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*panel));
    outer->SetAlpha(7);
    EXPECT_EQ(outer->alpha(), 1) << "alpha is clamped";
}

// Takes "Front" out of hit testing in four ways: group, raycast target, component and object. Each
// switch is turned back on before the next is tried, so a result can be traced to a single cause.
TEST_F(CanvasTest, HitTestingHonoursGroupsAndRaycastTargets) {
    const Rect all(0, 0, 100, 100);
    Ref<SceneObject> root = MakeCanvas();
    MakeImage(*root, "Back", all, Color::white());
    Image* front = MakeImage(*root, "Front", all, Color::white());
    auto* group = front->sceneObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    EXPECT_EQ(Hits({50, 50}).front(), "Front") << "an invisible graphic still takes hits";
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"Back"}));
    group->SetBlocksRaycasts(true);
    front->SetRaycastTarget(false);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"Back"}));
    front->SetRaycastTarget(true);
    front->SetEnabled(false);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"Back"}));
    front->SetEnabled(true);
    front->sceneObject()->SetActive(false);
    EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"Back"}));
    // x = 150 lies outside both images, which end at 100, and the canvas itself does not count as
    // a hit.
    EXPECT_TRUE(Hits({150, 50}).empty());
}

TEST_F(CanvasTest, RunsOfTheSameMaterialAndTextureDrawInOneCall) {
    Ref<SceneObject> root = MakeCanvas();
    // The images are 10 wide and start 20 apart, so they do not overlap.
    for (int i = 0; i < 5; ++i) MakeImage(*root, "Plain", {float(i) * 20, 0, 10, 10}, Color::white());
    host.Step();
    const RenderStats& stats = RenderPipeline::Current()->stats();
    EXPECT_EQ(stats.uiDrawCalls, 1);

    auto material = New<Material>(Shader::Find("UI"));
    MakeImage(*root, "Other material", {0, 50, 10, 10}, Color::white())->SetMaterial(material);
    // Shares its material with the first five, but "Other material" is drawn between them. Joining
    // it to their batch would change the drawing order, so the frame needs three calls: five
    // plain, one other, one plain.
    MakeImage(*root, "Plain again", {0, 80, 10, 10}, Color::white());
    host.Step();
    EXPECT_EQ(RenderPipeline::Current()->stats().uiDrawCalls, 3);

    // An alpha group at 0 leaves its graphics out of the batch.
    root->AddComponent<CanvasGroup>()->SetAlpha(0);
    host.Step();
    // The count falls from 3 to 0, so it covers the latest frame and is not a running total.
    EXPECT_EQ(RenderPipeline::Current()->stats().uiDrawCalls, 0);
}

}  // namespace

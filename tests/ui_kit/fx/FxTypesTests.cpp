/*
 * Parses a two-object template from JSON text, instantiates it and reads the fields of three
 * components back, which ties the serialized names to the C++ members. The types are registered
 * and the host is set up before the parse. Values then go from the JSON through the prefab into
 * the copy, and the checks look at that copy alone. A failed parse or a missing component stops
 * the test before a null pointer is used.
 */
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/fx/CustomOutline.h"
#include "ui_kit/fx/RewardAnimator.h"
#include "ui_kit/fx/RewardFX.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

TEST(FxTypesTest, TheFlyInAndTheOutlineLoadFromATemplateWithTheirFields) {
    RegisterUiKitTypes();
    TestHost host;
    std::string error;
    // Ids are local to the template. A "ref" alone names the object, so rewardTemplate is Coin
    // itself, while a "ref" with "component" names that component on the object, as for target.
    Ref<Prefab> prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Panel", "components": [
            {"type": "Platform.UI.RectTransform"},
            {"type": "RewardAnimator", "ignoreTimeScale": true, "rewardNumber": 4,
             "rewardTemplate": {"ref": 2}, "rewardParent": {"ref": 1, "component": "Platform.UI.RectTransform"},
             "target": {"ref": 2, "component": "Platform.UI.RectTransform"}, "spawnRadius": 2, "spawnTime": 0.5,
             "startScale": 1.5, "scaleStep": 0.2, "scaleTime": 0.25, "floatDistance": 3, "floatTime": 0.4,
             "moveToTargetTime": 0.6, "fadeOutTime": 0.2, "finalScale": 0.3, "targetOffset": [1, 2, 3],
             "scaleEasing": "InOutBack"}]},
        {"id": 2, "name": "Coin", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform"},
            {"type": "Platform.UI.Image"},
            {"type": "CustomOutline", "effectColor": [1, 0, 0, 1], "useGraphicAlpha": false, "m_size": 7,
             "glintEffect": true, "glintVertex": 4, "glintWidth": 2, "glintColor": [0, 1, 0, 1]},
            {"type": "RewardFX", "isActive": true, "canvasGroup": null,
             "uiRect": {"ref": 2, "component": "Platform.UI.RectTransform"}}]}]})",
                                       "Panel.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> panel = Instantiate(prefab);
    Ref<SceneObject> coin = panel->transform().GetChild(0).sceneObject();

    auto* animator = panel->GetComponent<RewardAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->ignoreTimeScale);
    // The clock is not a field of the template; it follows from ignoreTimeScale, which is true
    // here.
    EXPECT_EQ(animator->scheduler(), rx::TimerClock::Unscaled);
    EXPECT_EQ(animator->rewardNumber, 4);
    // References must lead to the new copy's own objects, so they are compared by address with the
    // instantiated Coin and Panel.
    EXPECT_EQ(animator->rewardTemplate.get(), coin.get());
    EXPECT_EQ(animator->rewardParent.get(), ui::RectTransform::Of(*panel));
    EXPECT_EQ(animator->target.get(), ui::RectTransform::Of(*coin));
    EXPECT_EQ(animator->spawnRadius, 2);
    EXPECT_EQ(animator->spawnTime, 0.5f);
    EXPECT_EQ(animator->startScale, 1.5f);
    // 0.2 has no exact binary form, so the f suffix matters: the stored float would differ from
    // the double 0.2.
    EXPECT_EQ(animator->scaleStep, 0.2f);
    EXPECT_EQ(animator->scaleTime, 0.25f);
    EXPECT_EQ(animator->floatDistance, 3);
    EXPECT_EQ(animator->floatTime, 0.4f);
    EXPECT_EQ(animator->moveToTargetTime, 0.6f);
    EXPECT_EQ(animator->fadeOutTime, 0.2f);
    EXPECT_EQ(animator->finalScale, 0.3f);
    EXPECT_EQ(animator->targetOffset, Vector3(1, 2, 3));
    EXPECT_EQ(animator->scaleEasing, Ease::InOutBack);

    auto* outline = coin->GetComponent<CustomOutline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->effectColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(outline->useGraphicAlpha());
    EXPECT_EQ(outline->m_size, 7);
    EXPECT_TRUE(outline->glintEffect);
    EXPECT_EQ(outline->glintVertex, 4);
    EXPECT_EQ(outline->glintWidth, 2);
    EXPECT_EQ(outline->glintColor, Color(0, 1, 0, 1));

    auto* fx = coin->GetComponent<RewardFX>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->isActive);
    EXPECT_EQ(fx->uiRect.get(), ui::RectTransform::Of(*coin));
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace

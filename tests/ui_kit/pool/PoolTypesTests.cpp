/*
 * Parses a two-object template, instantiates it and checks that each pool component arrives on its
 * own object, with no pool set on the marker and no error logged.
 */
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/pool/PoolComponent.h"
#include "ui_kit/pool/UiPoolRegistry.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

TEST(PoolTypesTest, ThePoolsTypesLoadFromATemplate) {
    // The template names its components by string, so the kit's types are registered before
    // anything is parsed or instantiated.
    RegisterUiKitTypes();
    TestHost host;
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Panel", "components": [{"type": "Platform.UI.RectTransform"}, {"type": "UiPoolRegistry"}]},
        {"id": 2, "name": "Coin", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "PoolComponent"}]}]})",
                                       "Panel.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> panel = Instantiate(prefab);
    // Object 2 gives object 1 as its parent, which makes it the panel's child 0.
    Ref<SceneObject> coin = panel->transform().GetChild(0).sceneObject();
    EXPECT_NE(panel->GetComponent<UiPoolRegistry>(), nullptr);
    // The marker's pool is never saved: one read from a file has none.
    ASSERT_NE(coin->GetComponent<PoolComponent>(), nullptr);
    EXPECT_EQ(coin->GetComponent<PoolComponent>()->GetPool(), nullptr);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace

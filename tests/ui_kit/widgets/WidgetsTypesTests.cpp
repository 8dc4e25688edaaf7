// The widgets read from a template with their fields.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/widgets/CustomHorizontalScroller.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The template gives each listed field an explicit value, and the test reads the values back from
// the created component, so it covers the whole path from text through the prefab to the live
// object.
TEST(WidgetsTypesTest, TheScrollerLoadsFromATemplateWithItsFields) {
    // The template names its components by text, so the types are registered before anything is
    // parsed or created.
    RegisterUiKitTypes();
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(R"({"objects": [
      {"id": 1, "name": "Cards", "components": [
        {"type": "Platform.UI.RectTransform"},
        {"type": "CustomHorizontalScroller", "_clickThreshold": 64, "_clickTime": 0.2, "_smallScrollTime": 0.4,
         "_sideClickVelocity": 1, "_sensitivity": 2, "_inertia": 0.5, "_highVelocityThreshold": 3,
         "_nextCardVelocityThreshold": 4, "_dragForce": 1.5, "_useMagnet": true, "_magnetPower": 0.1,
         "_decelerationRate": 2, "_minDistanceToDrag": 5, "_minVelocityToDrag": 6, "_magnetPosition": 0.75,
         "NormalizedValue": 0.25}]}]})",
                                       "Cards.prefab.json", error);
    // An assertion rather than an expectation, because the next step needs a parsed prefab. The
    // parser's own message is printed on failure.
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> scrollerObject = Instantiate(prefab, &canvas->transform());

    auto* scroller = scrollerObject->GetComponent<CustomHorizontalScroller>();
    ASSERT_NE(scroller, nullptr);
    // The order here has to match the expected list below position by position. The one flag,
    // _useMagnet, is not a float and is checked separately.
    const float floats[] = {scroller->_clickThreshold,
                            scroller->_clickTime,
                            scroller->_smallScrollTime,
                            scroller->_sideClickVelocity,
                            scroller->_sensitivity,
                            scroller->_inertia,
                            scroller->_highVelocityThreshold,
                            scroller->_nextCardVelocityThreshold,
                            scroller->_dragForce,
                            scroller->_magnetPower,
                            scroller->_decelerationRate,
                            scroller->_minDistanceToDrag,
                            scroller->_minVelocityToDrag,
                            scroller->_magnetPosition,
                            scroller->NormalizedValue};
    // The comparison is exact, so fractions are written as float literals: 0.2f rounds as the
    // stored float does, while a double 0.2 would differ.
    EXPECT_EQ(std::vector<float>(std::begin(floats), std::end(floats)),
              (std::vector<float>{64, 0.2f, 0.4f, 1, 2, 0.5f, 3, 4, 1.5f, 0.1f, 2, 5, 6, 0.75f, 0.25f}));
    EXPECT_TRUE(scroller->_useMagnet);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace

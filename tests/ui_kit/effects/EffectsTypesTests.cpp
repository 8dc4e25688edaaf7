// The effects read from a template with their fields, and a window's pop-in started
// by a call bound by name in that template.
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/effects/GuiEffect.h"
#include "ui_kit/effects/LabelPopupFx.h"
#include "ui_kit/effects/SaturatedSprite.h"
#include "ui_kit/effects/SkipDesaturate.h"
#include "ui_kit/effects/UIWindowPopupFx.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Each "ref" names an object by its template id: the window points forward to 2 and 3, and the
// button in 3 points back to 1. The numbers are exact binary fractions, so the loaded floats can
// be compared without a tolerance. Object 3 is inactive, which gives the pop-in an element to
// leave out.
const char* const kWindowTemplate = R"({"objects": [
  {"id": 1, "name": "Window", "components": [
    {"type": "Platform.UI.RectTransform"},
    {"type": "GuiEffect", "grayColor": [0.25, 0.25, 0.25, 1]},
    {"type": "UIWindowPopupFx", "animationTime": 0.25, "delayBetweenElements": 0.5, "startScale": 0.5,
     "elements": [{"ref": 2, "component": "Platform.Transform"}, {"ref": 3, "component": "Platform.Transform"}]}]},
  {"id": 2, "name": "Title", "parent": 1, "components": [
    {"type": "Platform.UI.RectTransform"},
    {"type": "Platform.UI.Image"},
    {"type": "SaturatedSprite", "saturatedImage": {"ref": 2, "component": "Platform.UI.Image"}},
    {"type": "SkipDesaturate"}]},
  {"id": 3, "name": "Start", "parent": 1, "active": false, "components": [
    {"type": "Platform.UI.RectTransform"},
    {"type": "LabelPopupFx", "animationTime": 0.125, "showDuration": 0.25, "startScale": 0.5},
    {"type": "Platform.UI.Button",
     "onClick": {"persistentCalls": [{"target": {"ref": 1, "component": "UIWindowPopupFx"}, "method": "StartFx"}]}}]}
]})";

TEST(EffectsTypesTest, EffectsLoadFromATemplateAndItsCallsReachThem) {
    // The template names its component types by string, so they are registered before it is
    // parsed.
    RegisterUiKitTypes();
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(kWindowTemplate, "Window.prefab.json", error);
    // Everything below needs the prefab, so a parse failure ends the test here and prints the
    // parser's message.
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> window = Instantiate(prefab, &canvas->transform());
    // The children come in template order: object 2 is child 0 and object 3 is child 1.
    Ref<SceneObject> title = window->transform().GetChild(0).sceneObject();
    Ref<SceneObject> start = window->transform().GetChild(1).sceneObject();

    auto* effect = window->GetComponent<GuiEffect>();
    ASSERT_NE(effect, nullptr);
    // No frame has been stepped yet, so the component has to become the instance during
    // instantiation.
    EXPECT_EQ(GuiEffect::Instance(), effect);
    EXPECT_EQ(effect->grayColor, Color(0.25f, 0.25f, 0.25f, 1));

    auto* fx = window->GetComponent<UIWindowPopupFx>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->animationTime, 0.25f);
    EXPECT_EQ(fx->delayBetweenElements, 0.5f);
    EXPECT_EQ(fx->startScale, 0.5f);
    // The references must lead to the transforms of this window's own children, in the order the
    // template lists them.
    EXPECT_EQ(fx->elements,
              (std::vector<Ref<Transform>>{Ref<Transform>(&title->transform()), Ref<Transform>(&start->transform())}));

    auto* sprite = title->GetComponent<SaturatedSprite>();
    ASSERT_NE(sprite, nullptr);
    // This reference points to another component of the object that holds it.
    EXPECT_EQ(sprite->saturatedImage.get(), title->GetComponent<ui::Image>());
    EXPECT_NE(title->GetComponent<SkipDesaturate>(), nullptr);

    // The object is inactive, yet its components must be there with their fields filled in.
    auto* label = start->GetComponent<LabelPopupFx>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->animationTime, 0.125f);
    EXPECT_EQ(label->showDuration, 0.25f);
    EXPECT_EQ(label->startScale, 0.5f);

    // The start button's bound call pops the window's active elements in.
    start->GetComponent<ui::Button>()->onClick().Invoke();
    // No frame has run since the call, so the title still stands at startScale, 0.5 on each axis.
    // That also proves that the method bound by name was reached.
    EXPECT_EQ(title->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(start->transform().localScale(), Vector3::one()) << "inactive: left out";
    // Covers the whole path, from parsing to the bound call.
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace

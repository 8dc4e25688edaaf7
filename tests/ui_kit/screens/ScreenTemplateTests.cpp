// The screen types load from templates with their editor-set fields and references.
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/base/TriggerSceneObject.h"
#include "ui_kit/canvas/DynamicCanvas.h"
#include "ui_kit/canvas/SafeAreaFitter.h"
#include "ui_kit/screens/GentleAnimation.h"
#include "ui_kit/screens/GuiController.h"
#include "ui_kit/screens/GuiPopupTweener.h"
#include "ui_kit/toasts/ConnectingIcon.h"
#include "ui_kit/toasts/ConnectionElement.h"
#include "ui_kit/toasts/MessageElement.h"
#include "ui_kit/toasts/ScreenMessage.h"

using namespace platform;
using namespace uikit_testing;

namespace {

using ScreenTemplateTest = UiKitTest;

// The references must lead to the components of the new copy, so each is compared with what is
// found on the copy itself, not with anything in the template.
TEST_F(ScreenTemplateTest, AGuiTemplateCarriesItsAnimationSettingsAndReferences) {
    std::string error;
    // A reference gives an object's id and a component type, and may point forward: the
    // GuiController names a tweener listed after it and an animation on object 2. References can
    // therefore be resolved only once all the objects and their components exist. The animation
    // type is written by its name, not as a number.
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Dialog", "components": [
            {"type": "Platform.UI.RectTransform"},
            {"type": "Platform.UI.CanvasGroup"},
            {"type": "GuiController", "m_HideAlpha": 0.25,
             "m_CanvasGroup": {"ref": 1, "component": "Platform.UI.CanvasGroup"},
             "_dontDestroyWhenClose": true, "_animationType": "PopupTweener",
             "_popupTweener": {"ref": 1, "component": "GuiPopupTweener"},
             "_gentleAnimation": {"ref": 2, "component": "GentleAnimation"},
             "_crossFadeSpeed": 8, "_openSpeed": 2, "_closeSpeed": 0.5, "forceNoAutoSorting": true},
            {"type": "GuiPopupTweener", "animationTime": 0.4, "delayBetweenElements": 0.1, "startScale": 0.5,
             "elements": [{"ref": 2}], "animationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]},
        {"id": 2, "name": "Button", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "GentleAnimation"}]}]})",
                                "Screens/Dialog.prefab.json", error);
    // Stops here with the parser's message when the template is rejected, since the lines below
    // need a prefab to copy.
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> copy = Instantiate(prefab);
    auto* gui = copy->GetComponent<GuiController>();
    ASSERT_NE(gui, nullptr);
    EXPECT_FLOAT_EQ(gui->m_HideAlpha, 0.25f);
    EXPECT_EQ(gui->CanvasGroup(), copy->GetComponent<ui::CanvasGroup>());
    EXPECT_TRUE(gui->DontDestroyWhenClose());
    EXPECT_EQ(gui->_animationType, GuiController::AnimationType::PopupTweener);
    EXPECT_TRUE(gui->_popupTweener == copy->GetComponent<GuiPopupTweener>());
    // "Button" is the only object with parent 1, so it is child 0 of the copy.
    SceneObject& button = *copy->transform().GetChild(0).ownerOrNull();
    // The referenced component sits on another object than the GUI, which shows that ids are
    // followed across the hierarchy.
    EXPECT_TRUE(gui->_gentleAnimation == button.GetComponent<GentleAnimation>());
    EXPECT_FLOAT_EQ(gui->_crossFadeSpeed, 8);
    EXPECT_FLOAT_EQ(gui->_openSpeed, 2);
    EXPECT_FLOAT_EQ(gui->_closeSpeed, 0.5f);
    EXPECT_TRUE(gui->forceNoAutoSorting);

    auto* popup = copy->GetComponent<GuiPopupTweener>();
    EXPECT_FLOAT_EQ(popup->animationTime, 0.4f);
    EXPECT_FLOAT_EQ(popup->delayBetweenElements, 0.1f);
    EXPECT_FLOAT_EQ(popup->startScale, 0.5f);
    ASSERT_EQ(popup->elements.size(), 1u);
    // The entry in the template gives only an object id with no component, and it arrives as that
    // object's transform.
    EXPECT_TRUE(popup->elements[0] == &button.transform());
    EXPECT_EQ(popup->animationCurve.length(), 2);
}

// Both canvases are loaded in one template, and the test reaches them through their shared
// instances, as other code would, so instantiating has to register them.
TEST_F(ScreenTemplateTest, CanvasTemplatesCarryTheirContainersFadeCoverAndSafeAreaSettings) {
    std::string error;
    // The component keys must match the registered field names letter for letter, including the
    // spelling of "fitHorizontaly" and "fitVerticaly".
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Canvases", "components": [{"type": "Platform.UI.RectTransform"}]},
        {"id": 2, "name": "Static", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Canvas"},
            {"type": "Platform.UI.CanvasScaler"},
            {"type": "StaticCanvas", "fadeCanvasGroup": {"ref": 3, "component": "Platform.UI.CanvasGroup"}}]},
        {"id": 3, "name": "Fade", "parent": 2, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.CanvasGroup"},
            {"type": "SafeAreaFitter", "platforms": "IOS", "fitHorizontaly": false, "fitVerticaly": true},
            {"type": "Platform.UI.EventTrigger"}, {"type": "TriggerSceneObject"}]},
        {"id": 4, "name": "Dynamic", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Canvas"},
            {"type": "Platform.UI.CanvasScaler"},
            {"type": "DynamicCanvas", "_persistentContainer": {"ref": 5, "component": "Platform.UI.RectTransform"},
             "_temporaryContainer": {"ref": 6, "component": "Platform.UI.RectTransform"}}]},
        {"id": 5, "name": "Persistent", "parent": 4, "components": [{"type": "Platform.UI.RectTransform"}]},
        {"id": 6, "name": "Temporary", "parent": 4, "components": [{"type": "Platform.UI.RectTransform"}]}]})",
                                "Canvases.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> copy = Instantiate(prefab);
    StaticCanvas* staticCanvas = StaticCanvas::Instance();
    // Checked with an assert because the lines below dereference the instance; without it a canvas
    // that failed to register would crash the test.
    ASSERT_NE(staticCanvas, nullptr);
    // "Fade" is the only child of the static canvas, so index 0 finds it without a search by name.
    SceneObject& fade = *staticCanvas->transform().GetChild(0).ownerOrNull();
    EXPECT_EQ(staticCanvas->FadeCanvasGroup(), fade.GetComponent<ui::CanvasGroup>());
    auto* fitter = fade.GetComponent<SafeAreaFitter>();
    EXPECT_EQ(fitter->platforms, SafeAreaFitter::TargetPlatforms::IOS);
    // The two directions are given opposite values, so a mix-up between the fields would show.
    EXPECT_FALSE(fitter->fitHorizontaly);
    EXPECT_TRUE(fitter->fitVerticaly);
    EXPECT_EQ(fade.GetComponent<TriggerSceneObject>()->GetEventTrigger(), fade.GetComponent<ui::EventTrigger>());
    // The object already has an event trigger from the template, so TriggerSceneObject must use
    // that one; a count of 2 would mean that it had added its own.
    EXPECT_EQ(fade.GetComponents<ui::EventTrigger>().size(), 1u);

    DynamicCanvas* dynamicCanvas = DynamicCanvas::Instance();
    ASSERT_NE(dynamicCanvas, nullptr);
    // The two containers have the same component type, so only their object names can show that
    // the references were not swapped.
    EXPECT_EQ(dynamicCanvas->PersistentContainer()->objectName(), "Persistent");
    EXPECT_EQ(dynamicCanvas->TemporaryContainer()->objectName(), "Temporary");
}

// Checks the loaded fields first, then shows a message and a connection text, which work only if
// the references to the row, the list and the labels were resolved inside the copy.
TEST_F(ScreenTemplateTest, TheToastTemplateCarriesItsRowTemplateListAndIndicator) {
    std::string error;
    // The order of the children matters below: "List" comes first under the root, then "Row" and
    // "Connection". The row is stored inactive, so it serves only as a pattern to clone. An object
    // may also refer to itself, as "Row" and "Icon" do, and references may stand inside an array,
    // as in "_waveIcons".
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "ScreenMessage", "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.CanvasGroup"},
            {"type": "ScreenMessage", "_animationType": "None", "_maxMessages": 3,
             "_messageElemTemplate": {"ref": 3, "component": "MessageElement"},
             "_layoutRoot": {"ref": 2, "component": "Platform.UI.RectTransform"},
             "_showInfoDuration": 2, "_slideUpDuration": 0.5, "_defaultMessagesPosition": [0, 300],
             "_connectionElement": {"ref": 4, "component": "ConnectionElement"}}]},
        {"id": 2, "name": "List", "parent": 1, "components": [{"type": "Platform.UI.RectTransform"}]},
        {"id": 3, "name": "Row", "parent": 1, "active": false, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Text"}, {"type": "Platform.Animator"},
            {"type": "MessageElement", "_messageText": {"ref": 3, "component": "Platform.UI.Text"},
             "_animator": {"ref": 3, "component": "Platform.Animator"}}]},
        {"id": 4, "name": "Connection", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Text"},
            {"type": "ConnectionElement", "_label": {"ref": 4, "component": "Platform.UI.Text"},
             "_connectingIcon": {"ref": 5, "component": "ConnectingIcon"}}]},
        {"id": 5, "name": "Icon", "parent": 4, "components": [
            {"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.CanvasGroup"},
            {"type": "ConnectingIcon", "_radioIcon": {"ref": 5, "component": "Platform.UI.CanvasGroup"},
             "_waveIcons": [{"ref": 5, "component": "Platform.UI.CanvasGroup"}], "_radioDelay": 0.5,
             "_radioFadeInTime": 0.25, "_waveFadeTime": 0.2, "_waveStayTime": 0.1, "_waveFullPeriod": 1.5,
             "_waveDelays": [0.3]}]}]})",
                                "Screens/ScreenMessage.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> copy = Instantiate(prefab);
    auto* toasts = copy->GetComponent<ScreenMessage>();
    EXPECT_EQ(toasts->_maxMessages, 3);
    EXPECT_FLOAT_EQ(toasts->_showInfoDuration, 2);
    EXPECT_FLOAT_EQ(toasts->_slideUpDuration, 0.5f);
    // A pair of numbers in the template becomes a vector, x first.
    EXPECT_EQ(toasts->_defaultMessagesPosition, Vector2(0, 300));
    // The icon lies two levels down, under "Connection", so the search has to go past the direct
    // children.
    auto* icon = copy->GetComponentInChildren<ConnectingIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->_radioDelay, 0.5f);
    EXPECT_FLOAT_EQ(icon->_waveFullPeriod, 1.5f);
    // Comparing vectors is exact for each element, so the template's 0.3 must arrive as the very
    // float that 0.3f denotes.
    EXPECT_EQ(icon->_waveDelays, std::vector<float>{0.3f});
    EXPECT_EQ(icon->_waveIcons.size(), 1u);

    toasts->ShowMessage("hello");  // the row template inside the copy is cloned into the copy's list
    SceneObject& list = *copy->transform().GetChild(0).ownerOrNull();
    // The row template lies beside the list, not in it, so the single child is the clone. The
    // assert protects the GetChild call that follows.
    ASSERT_EQ(list.transform().childCount(), 1);
    SceneObject& row = *list.transform().GetChild(0).ownerOrNull();
    // The clone comes from an inactive row, so showing a message has to switch it on, or the text
    // would be set but not seen.
    EXPECT_TRUE(row.activeInHierarchy());
    EXPECT_EQ(row.GetComponent<ui::Text>()->text(), "hello");
    toasts->ShowConnection(true, "online");
    // The label refers to the Text on the connection element's own object, so the new text can be
    // read from there.
    EXPECT_EQ(copy->GetComponentInChildren<ConnectionElement>()->GetComponent<ui::Text>()->text(), "online");
    // Checked last so that it covers loading, copying and both show calls.
    EXPECT_TRUE(Errors().empty());
}

}  // namespace

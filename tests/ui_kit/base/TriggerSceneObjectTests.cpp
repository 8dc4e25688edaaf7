/*
 * Checks that a TriggerSceneObject has an EventTrigger beside it as soon as it is added, and that
 * its getters reach the siblings on the same object.
 */
#include "ui_kit/base/TriggerSceneObject.h"

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/ui/EventTrigger.h"
#include "tests/ui_kit/UiKitTestSupport.h"

using namespace platform;
using namespace uikit_testing;

namespace {

using TriggerSceneObjectTest = UiKitTest;

TEST_F(TriggerSceneObjectTest, TheTriggerObjectStandsBesideAnEventTrigger) {
    auto bare = SceneObject::Create("Bare");
    auto* trigger = bare->AddComponent<TriggerSceneObject>();
    ASSERT_NE(trigger->GetEventTrigger(), nullptr);
    EXPECT_EQ(trigger->GetEventTrigger(), bare->GetComponent<ui::EventTrigger>());
    EXPECT_EQ(trigger->ThisSceneObject(), bare.get());
    EXPECT_EQ(trigger->ThisTransform(), &bare->transform());
    EXPECT_EQ(trigger->ThisAnimator(), nullptr);
    // Added after the getter first returned null, so that null must not be remembered.
    auto* animator = bare->AddComponent<Animator>();
    EXPECT_EQ(trigger->ThisAnimator(), animator);
    EXPECT_EQ(trigger->ChController(), nullptr);

    auto bound = SceneObject::Create("Bound");
    // An EventTrigger that already holds entries must be taken over, not doubled, or its entries
    // would sit on a component the trigger object doesn't use.
    auto* existing = bound->AddComponent<ui::EventTrigger>();
    existing->Add(ui::EventTriggerType::PointerClick);
    EXPECT_EQ(bound->AddComponent<TriggerSceneObject>()->GetEventTrigger(), existing);
    EXPECT_EQ(bound->GetComponents<ui::EventTrigger>().size(), 1u);
}

}  // namespace

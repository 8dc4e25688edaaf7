// The template's leftover components.
#include <gtest/gtest.h>

#include "app_template/vestiges/CItem.h"
#include "app_template/vestiges/CTutorial.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;

namespace {

using VestigesTest = GameTest;

TEST_F(VestigesTest, OnlyMopsAndSprayGunsArePainting) {
    auto* item = SceneObject::Create("Item")->AddComponent<Furnishing::CItem>();
    for (auto [type, painting] :
         {std::pair{Furnishing::ItemType::Wallpaper, false}, std::pair{Furnishing::ItemType::Mop, true},
          std::pair{Furnishing::ItemType::SprayGun, true}}) {
        // The type changes on one and the same item, so the answer has to follow the field's
        // current value and not the one at creation.
        item->_itemType = type;
        EXPECT_EQ(item->isPainting(), painting) << static_cast<int>(type);
    }
}

TEST_F(VestigesTest, ATutorialCaptionShowsNothingUntilShown) {
    auto object = SceneObject::Create("Tutorial");
    // Inactive while it is assembled, so that the tutorial is first enabled with its group and
    // text already assigned.
    object->SetActive(false);
    auto* group = object->AddComponent<ui::CanvasGroup>();
    auto text = SceneObject::Create("Text");
    text->transform().SetParent(&object->transform(), false);
    auto* tutorial = object->AddComponent<CTutorial>();
    tutorial->_canvasGroup = group;
    tutorial->_text = text->AddComponent<ui::Text>();
    object->SetActive(true);
    // No frame is stepped after the activation: the group must be transparent and the text's own
    // active flag cleared by the time SetActive returns.
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(text->activeSelf());
}

}  // namespace

// Icon look-ups: inside the array the sprite, outside it the error line and the last sprite.
#include <gtest/gtest.h>

#include "gameplay/dna/IconsConfig.h"
#include "platform/render/Texture2D.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;

namespace {

using IconsConfigTest = GameTest;

TEST_F(IconsConfigTest, AnIndexOutsideItsArrayIsLoggedAndAnsweredWithTheLastSprite) {
    auto icons = New<Quillmore::Configs::IconsConfig>();
    // Three sprites per form array but one food sprite, so the last index differs: 2 for the
    // forms, 0 for food.
    for (int i = 0; i < 3; ++i) {
        icons->_activeDinoImages.push_back(ui::Sprite::Create(New<Texture2D>(2, 2)));
        icons->_disabledDinoImages.push_back(ui::Sprite::Create(New<Texture2D>(2, 2)));
    }
    icons->_foodSprites.push_back(ui::Sprite::Create(New<Texture2D>(2, 2)));
    EXPECT_EQ(icons->GetActiveDinoSpriteByIndex(1), icons->_activeDinoImages[1]);
    // A valid index logs nothing, so the lines compared further down come from the three failed
    // look-ups alone.
    EXPECT_EQ(TakeLog(), Lines{});

    // 3 is the first index past the end. A negative index also gets the last sprite, not the
    // first.
    EXPECT_EQ(icons->GetActiveDinoSpriteByIndex(3), icons->_activeDinoImages[2]);
    EXPECT_EQ(icons->GetDisabledDinoSpriteByIndex(-1), icons->_disabledDinoImages[2]);
    EXPECT_EQ(icons->GetFoodSpriteByIndex(12), icons->_foodSprites[0]);
    EXPECT_EQ(TakeLog(), (Lines{"Error: " + Gray("Can't find Active Dino Image by index: 3"),
                                "Error: " + Gray("Can't find Disabled Dino Image by index: -1"),
                                "Error: " + Gray("Can't find Food Image by index: 12")}));

    // With no elements there is no last sprite to fall back on, so the result is an empty
    // reference that callers must be ready for.
    icons->_foodSprites.clear();
    EXPECT_FALSE(icons->GetFoodSpriteByIndex(0)) << "an empty array has no sprite to give";
}

}  // namespace

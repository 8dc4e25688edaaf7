/*
 * Takes each KeyCode from 1 up to Count through SDL and back, then asks the reflection registry
 * for the input enums by C++ type. RegisterInputTypes runs before the lookups, and a null EnumInfo
 * ends the test before it is dereferenced.
 */
#include "platform/input/KeyCode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"

using namespace platform;

namespace {

TEST(KeyCodeTest, EveryKeyRoundTripsThroughSdlWithAUniqueName) {
    std::set<std::string> names;
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        SCOPED_TRACE(ToString(key));
        EXPECT_NE(SdlKeyFromKeyCode(key), 0);
        EXPECT_EQ(KeyCodeFromSdl(SdlKeyFromKeyCode(key)), key);
        // insert reports false for a name already in the set, so two keys sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(ToString(key)).second);
    }
    // The mapping from SDL is many-to-one: the back button also arrives as Escape, and an unmapped
    // key becomes None.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_CAPSLOCK), KeyCode::None);
    EXPECT_EQ(SdlKeyFromKeyCode(KeyCode::Count), 0);
    EXPECT_STREQ(ToString(static_cast<KeyCode>(-3)), "None");
}

TEST(KeyCodeTest, EnumsAreRegisteredByName) {
    RegisterInputTypes();
    const EnumInfo* keys = EnumRegistry::Find(typeid(KeyCode));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->fullName, "Platform.KeyCode");
    ASSERT_NE(keys->ValueOf("Escape"), nullptr);
    EXPECT_EQ(*keys->ValueOf("Escape"), static_cast<long long>(KeyCode::Escape));
    const EnumInfo* phases = EnumRegistry::Find(typeid(TouchPhase));
    ASSERT_NE(phases, nullptr);
    EXPECT_EQ(*phases->NameOf(static_cast<long long>(TouchPhase::Stationary)), "Stationary");
}

}  // namespace

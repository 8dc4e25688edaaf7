/*
 * Checks the helpers that address the clips of an animation player by position instead of by name.
 * The fixture adds three clips in a fixed order, so index 0 is "open", 1 is "idle" and 2 is
 * "close", and the tests compare the helpers with the player's own queries by name. No test steps
 * the host, so a clip stops because of a call and not because its time ran out.
 */
#include "utilities/extensions/AnimationExtensions.h"

#include <gtest/gtest.h>

#include "platform/animation/AnimationTypes.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct AnimationExtensionsTest : ::testing::Test {
    AnimationExtensionsTest() {
        for (const char* name : {"open", "idle", "close"}) {
            auto clip = AnimationClip::Create(name);
            clip->SetLength(1);
            player->AddClip(clip);
        }
    }
    // Fields are initialised in the order they are declared, so the comma expression registers the
    // animation types before the player component is created below. The constructor body, which
    // needs the player, runs last.
    bool registered = (RegisterAnimationTypes(), true);
    TestHost host;
    Ref<SceneObject> object = SceneObject::Create("Panel");
    Animation* player = object->AddComponent<Animation>();
};

TEST_F(AnimationExtensionsTest, StatesByIndex) {
    struct Case {
        int index;
        const char* name;  // null: none
    };
    for (auto [index, name] : std::vector<Case>{{0, "open"}, {2, "close"}, {-1, nullptr}, {3, nullptr}}) {
        AnimationState* state = AnimationExtensions::GetClipByIndex(*player, index);
        if (name) {
            ASSERT_NE(state, nullptr) << index;
            EXPECT_EQ(state->name(), name);
        } else {
            EXPECT_EQ(state, nullptr) << index;
        }
    }
}

TEST_F(AnimationExtensionsTest, PlaysByIndexWithThePlayMode) {
    AnimationExtensions::PlayClipByIndex(*player, 1);
    EXPECT_TRUE(AnimationExtensions::IsPlayingByIndex(*player, 1));
    EXPECT_FALSE(AnimationExtensions::IsPlayingByIndex(*player, 0));

    // Moves "close" to layer 1 while the other two clips stay together on their own layer.
    player->GetState(2)->SetLayer(1);
    AnimationExtensions::PlayClipByIndex(*player, 2);
    // Starting "open" stops "idle", which shares its layer, and leaves "close" running.
    AnimationExtensions::PlayClipByIndex(*player, 0, PlayMode::StopSameLayer);
    EXPECT_TRUE(player->IsPlaying("close"));  // another layer
    EXPECT_FALSE(player->IsPlaying("idle"));
    AnimationExtensions::PlayClipByIndex(*player, 1, PlayMode::StopAll);
    EXPECT_EQ(player->IsPlaying("open") || player->IsPlaying("close"), false);
    EXPECT_TRUE(player->IsPlaying("idle"));
}

TEST_F(AnimationExtensionsTest, AMissingIndexIsRefusedWithoutTouchingThePlayer) {
    AnimationExtensions::PlayClipByIndex(*player, 0);
    // The values just outside the valid range of 0 to 2.
    for (int index : {-1, 3}) {
        try {
            AnimationExtensions::PlayClipByIndex(*player, index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The animation of 'Panel' has no clip at index " + std::to_string(index) + " (it has 3)");
        }
        // Even StopAll must not stop anything for a bad index, so the index has to be checked
        // before the mode is applied. The check that "open" still plays relies on this.
        EXPECT_THROW(AnimationExtensions::PlayClipByIndex(*player, index, PlayMode::StopAll), std::out_of_range);
        EXPECT_THROW(AnimationExtensions::IsPlayingByIndex(*player, index), std::out_of_range);
    }
    EXPECT_TRUE(player->IsPlaying("open"));
    EXPECT_TRUE(host.log().Entries().empty());
}

}  // namespace

#pragma once
// Legacy animation states by their 0-based position in the player's list, for code that knows a
// clip by index rather than by name. GetClipByIndex gives none outside the list; playing or
// asking about an index outside it is a contract violation and raises std::out_of_range naming
// the index and the number of states, instead of acting on a state that is not there.
#include "platform/animation/Animation.h"

struct AnimationExtensions {
    static platform::AnimationState* GetClipByIndex(platform::Animation& animation, int index) {
        return animation.GetState(index);
    }
    static void PlayClipByIndex(platform::Animation& animation, int index) {
        animation.Play(Require(animation, index).name());
    }
    static void PlayClipByIndex(platform::Animation& animation, int index, platform::PlayMode mode) {
        animation.Play(Require(animation, index).name(), mode);
    }
    static bool IsPlayingByIndex(platform::Animation& animation, int index) {
        return animation.IsPlaying(Require(animation, index).name());
    }

private:
    static platform::AnimationState& Require(platform::Animation& animation, int index);
};

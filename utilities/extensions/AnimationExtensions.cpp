/*
 * Turns a clip index into a state reference or throws, so the by-index helpers that need a clip's
 * name never read it through a null state.
 */
#include "utilities/extensions/AnimationExtensions.h"

#include <stdexcept>
#include <string>

platform::AnimationState& AnimationExtensions::Require(platform::Animation& animation, int index) {
    platform::AnimationState* state = animation.GetState(index);
    if (!state)
        throw std::out_of_range("The animation of '" + animation.objectName() + "' has no clip at index " +
                                std::to_string(index) + " (it has " + std::to_string(animation.GetClipCount()) + ")");
    return *state;
}

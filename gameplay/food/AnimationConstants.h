#pragma once
// AnimationConstants: the caterpillar's animator states and its cross-fade time.
namespace Vornek::Quillmore::Constants {

struct AnimationConstants {
    static constexpr const char* CaterpillarIdleAnimationName = "Idle";
    static constexpr const char* CaterpillarRunAnimationName = "Run";
    // Seconds.
    static constexpr float CaterpillarsAnimationsTransitionDuration = 0.1f;
};

}  // namespace Vornek::Quillmore::Constants

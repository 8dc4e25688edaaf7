#pragma once
// HashNameAnimation: the animator state names and the float parameter that the creatures' animator
// controllers must contain, as the animator's hashes (computed on each read).
#include "platform/animation/Animator.h"

namespace Vornek::Corvale {

class HashNameAnimation {
public:
    HashNameAnimation() = delete;

    static int IdleAnim1() { return platform::Animator::StringToHash("Idle1"); }
    static int RunAnim1() { return platform::Animator::StringToHash("Run1"); }
    static int RunEatAnim1() { return platform::Animator::StringToHash("RunEat1"); }
    static int Bite1() { return platform::Animator::StringToHash("Bite1"); }
    static int Death1() { return platform::Animator::StringToHash("Death1"); }
    static int Jump1() { return platform::Animator::StringToHash("Jump1"); }
    // A float parameter, not a state.
    static int RunSpeed() { return platform::Animator::StringToHash("RunSpeed"); }
};

}  // namespace Vornek::Corvale

#pragma once
// Steering: where the scripted player pushes the joystick in a round. It reads the level only to
// choose: the nearest thing the current form may eat (the level's food, and live creatures whose
// kind is in the form's diet, both by the game's own type data), on the player's side of the next
// fence, and away from every live creature that may eat the form (its diet holds the form's kind)
// and is near. A target the player has not come closer to for a second (a caterpillar at the edge
// of the ground, a creature behind an obstacle) is given up for the rest of the round.
//
// Deterministic: the level's tables are hash maps, so candidates are compared by distance and then
// by position, never by the order the maps hold them in.
#include <set>

#include "platform/math/Math.h"

namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace evo::autoplay {

class Steering {
public:
    // Distance (world units) within which a creature that may eat the player pushes it away.
    static constexpr float kDangerRadius = 9.0f;

    // The direction to push (x and z of the world; length 0 when there is nothing to do), or none
    // when the player is not there to steer.
    bool Direction(const Vornek::Tuv_Tamplate::Components::CPlayer& player, platform::Vector3& direction);
    // A new round: every target is worth trying again.
    void Reset();

private:
    bool NearestTarget(const platform::Vector3& from, const Vornek::Tuv_Tamplate::Components::CPlayer& player,
                       platform::Vector3& at);
    platform::Vector3 Danger(const platform::Vector3& from, const Vornek::Tuv_Tamplate::Components::CPlayer& player);
    void Progress(float distance);

    const void* _target = nullptr;
    const void* _lastTarget = nullptr;
    float _closest = 0;
    int _stalled = 0;
    std::set<const void*> _unreachable;
};

}  // namespace evo::autoplay

#pragma once
// IEnemies: what other systems read of an enemy creature.
#include "platform/math/Math.h"

namespace Vornek::Corvale {

class IEnemies {
public:
    virtual ~IEnemies() = default;

    virtual platform::Vector3 Position() const = 0;
    virtual bool IsAlive() const = 0;
    // Set when the enemy can eat the player.
    virtual bool EnemyForPlayer() const = 0;
    virtual void SetEnemyForPlayer(bool value) = 0;
};

}  // namespace Vornek::Corvale

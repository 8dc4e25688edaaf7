#pragma once
// MArrows: the two chase commands behind the danger arrows, with the enemy as payload: raised when an
// enemy starts and stops chasing the player.
#include "architecture/Manager.h"
#include "gameplay/enemies/CEnemy.h"
#include "platform/rx/ReactiveCommand.h"

class MArrows : public Manager<MArrows> {
public:
    platform::rx::ReactiveCommand<platform::Ref<Vornek::Quillmore::Components::CEnemy>> EnemyRunToPlayer;
    platform::rx::ReactiveCommand<platform::Ref<Vornek::Quillmore::Components::CEnemy>> EnemyStopRunToPlayer;
};

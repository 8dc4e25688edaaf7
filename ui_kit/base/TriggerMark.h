/*
 * Numbers the marks explicitly from 0 to 13 in a 32-bit enum, so reordering the lines leaves each
 * value unchanged.
 */
#pragma once
// TriggerMark: the marks of BaseSceneObject's process-wide broadcast.
#include <cstdint>

enum class TriggerMark : int32_t {
    NoArmor = 0,
    StartRegeneration = 1,
    StopRegeneration = 2,
    FullHp = 3,
    TinPickup = 4,
    HGExplosion = 5,
    DashUse = 6,
    TPSShooting = 7,
    DeathScreenSecondLeft = 8,
    DeathScreenLastSecond = 9,
    PlayerRespawned = 10,
    AbilityRecharge = 11,
    EndBattle = 12,
    EndBattleTick = 13,
};

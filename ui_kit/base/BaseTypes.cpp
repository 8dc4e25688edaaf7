/*
 * Enters the trigger marks and the two scene-object bases in the type registry, after the engine's
 * core types. The work sits in the initializer of a static local: the returned true only marks it
 * as done, and a second call registers nothing.
 */
#include "ui_kit/base/BaseTypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/base/BaseSceneObject.h"
#include "ui_kit/base/TriggerSceneObject.h"

using namespace platform;

void RegisterUiKitBaseTypes() {
    static const bool done = [] {
        RegisterCoreTypes();

        // Each mark is paired by hand with its text. A mark added to the enumeration has no text
        // here until its pair is added, and renaming one in C++ leaves the old text until the
        // string changes too.
        RegisterEnum<TriggerMark>("TriggerMark", {{TriggerMark::NoArmor, "NoArmor"},
                                                  {TriggerMark::StartRegeneration, "StartRegeneration"},
                                                  {TriggerMark::StopRegeneration, "StopRegeneration"},
                                                  {TriggerMark::FullHp, "FullHp"},
                                                  {TriggerMark::TinPickup, "TinPickup"},
                                                  {TriggerMark::HGExplosion, "HGExplosion"},
                                                  {TriggerMark::DashUse, "DashUse"},
                                                  {TriggerMark::TPSShooting, "TPSShooting"},
                                                  {TriggerMark::DeathScreenSecondLeft, "DeathScreenSecondLeft"},
                                                  {TriggerMark::DeathScreenLastSecond, "DeathScreenLastSecond"},
                                                  {TriggerMark::PlayerRespawned, "PlayerRespawned"},
                                                  {TriggerMark::AbilityRecharge, "AbilityRecharge"},
                                                  {TriggerMark::EndBattle, "EndBattle"},
                                                  {TriggerMark::EndBattleTick, "EndBattleTick"}});
        // Both bases are registered without fields: their cached sibling references are private
        // and are looked up at run time.
        RegisterType<BaseSceneObject, Behaviour>("BaseSceneObject");
        RegisterType<TriggerSceneObject, Behaviour>("TriggerSceneObject");
        return true;
    }();
    (void)done;
}

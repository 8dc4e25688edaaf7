/*
 * Enters the level behaviours in the type registry, after the architecture, enemies and cameras
 * types. All of it runs inside the initialiser of a function-local static, so the first call does
 * the work and later calls find it done.
 */
#include "app_template/level/LevelTypes.h"

#include "app_template/level/BounceTest.h"
#include "app_template/level/LevelData.h"
#include "app_template/level/LookAtCamera.h"
#include "app_template/level/RotateArrowPivot.h"
#include "architecture/ArchitectureTypes.h"
#include "gameplay/cameras/CamerasTypes.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterLevelTypes() {
    // The initialiser must not lead back into RegisterLevelTypes, because re-entering it while it
    // runs is undefined behaviour.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterEnemiesTypes();
        RegisterCamerasTypes();
        RegisterType<LevelData, Behaviour>("LevelData").Fields([](LevelData& l, FieldVisitor& v) {
            v("_playerFormForStartLevel", l._playerFormForStartLevel);
            v("_playerFormForEndLevel", l._playerFormForEndLevel);
            v("_cameraPoints", l._cameraPoints);
            v("_hasTutorial", l._hasTutorial);
            v("_playerStartPoint", l._playerStartPoint);
            v("_isBonusLevel", l._isBonusLevel);
        });
        // No fields are registered here: the target is private and arrives at run time through
        // SetTargetForRotate.
        RegisterType<Vornek::Corvale::RotateArrowPivot, Behaviour>("Vornek.Corvale.RotateArrowPivot");
        RegisterType<Vornek::Corvale::Components::LookAtCamera, Behaviour>("Vornek.Corvale.Components.LookAtCamera");
        RegisterType<Vornek::Corvale::BounceTest, Behaviour>("Vornek.Corvale.BounceTest")
            .Fields([](Vornek::Corvale::BounceTest& b, FieldVisitor& v) {
                v("objectForBounce", b.objectForBounce);
                v("Val", b.Val);
            });
        return true;
    }();
    (void)done;
}

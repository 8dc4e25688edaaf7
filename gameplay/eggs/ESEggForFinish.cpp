/*
 * Sizes and dresses the finish egg when its entity registers. The scale comes from the region
 * level and the material from the saved egg index, each with its own table look-up and error
 * handling, so one can fail without stopping the other. Only the growing egg uses the tween, which
 * is killed when an egg leaves the system.
 */
#include "gameplay/eggs/ESEggForFinish.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MData.h"
#include "gameplay/eggs/CEggForFinish.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CEggForFinish;

namespace Vornek::Quillmore::Systems {

void ESEggForFinish::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CEggForFinish* egg = entity.EComponent<CEggForFinish>();
    if (!egg || !M::Data) return;
    try {
        const float scale =
            config_tables::Entry(egg->EggsScale(), M::Data->CurrentRegionLevel(), "CEggForFinish._eggsScale");
        const Vector3 s(scale, scale, scale);
        Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
        // A missing world, level or player counts as not alive, so the egg then takes the growing
        // branch. For a table scale of 2 it passes 1 after half a second.
        const bool alive = level && level->Player() && level->Player()->IsAlive.Value();
        if (alive) {
            egg->transform().SetLocalScale(s);
        } else {
            egg->transform().SetLocalScale(Vector3::zero());
            _tweener = Tweens::Scale(egg->transform(), s, 1).SetEase(Ease::Linear);
        }
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[ESEggForFinish] ") + error.what(), DebugColor::Gray);
    }
    // Stands outside the try block so that a missing scale entry does not cost the egg its look.
    SetEggMaterial(*egg, M::Data->PreviousEggIndex());
}

void ESEggForFinish::OnEntityUnregistered(Tessaly::Core::Entity&) {
    _tweener.Kill(false);
}

void ESEggForFinish::SetEggMaterial(CEggForFinish& egg, int index) {
    if (!egg.EggMeshRenderer()) return;
    try {
        // The look-up precedes the change, so a bad index leaves the renderer's materials as they
        // were.
        const Ref<Material>& look = config_tables::Entry(egg.EggMaterials(), index, "CEggForFinish._eggMaterials");
        std::vector<Ref<Material>> materials = egg.EggMeshRenderer()->sharedMaterials();
        if (materials.empty()) materials.resize(1);
        materials[0] = look;
        egg.EggMeshRenderer()->SetSharedMaterials(std::move(materials));
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[ESEggForFinish] ") + error.what(), DebugColor::Gray);
    }
}

}  // namespace Vornek::Quillmore::Systems

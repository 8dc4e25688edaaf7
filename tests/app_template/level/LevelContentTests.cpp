// The shipped round content, loaded through the engine: the player template, the eggs, and every
// level of the shipped level table, each laid out as the round needs it and winnable with the
// shipped diets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_template/configs/DinoPreferencesConfig.h"
#include "app_template/configs/LevelsConfig.h"
#include "app_template/level/LevelData.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/eggs/CEgg.h"
#include "gameplay/eggs/CEggForFinish.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/fence/FenceSectionsByDinoLvl.h"
#include "gameplay/food/CFood.h"
#include "gameplay/food/CaterpillarsMove.h"
#include "gameplay/player/CPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/TestHost.h"

using namespace platform;
using Vornek::Corvale::EAllObjectTypes;
using Vornek::Quillmore::Enums::Regions;

namespace {

// Instantiates the shipped prefabs and checks their structure and their balance without playing a
// round. Make turns a resource path into a live object, and the tests then read its components.
// The level test joins three sources: the level table gives the names, each level prefab gives
// fences, food and enemies, and the diet table decides who eats what. Forms, enemy kinds and diet
// rows share one numbering, which is why the enum values are cast to indices and back.
struct ContentTest : ::testing::Test {
    bool registered = (RegisterGameplayTypes(), true);
    platform::testing::TestHost host;

    // A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller then gets an empty reference and has to check it before use.
    Ref<SceneObject> Make(const std::string& path) {
        Ref<Prefab> prefab = Resources::Load<Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        return prefab ? Instantiate(*prefab) : Ref<SceneObject>();
    }
};

TEST_F(ContentTest, ThePlayerHasNineAnimatedFormsWithTheirTriggersOnThePlayersLayer) {
    Ref<SceneObject> player = Make("Prefabs/Player");
    ASSERT_TRUE(player);
    auto* component = player->GetComponent<Vornek::Tuv_Tamplate::Components::CPlayer>();
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->CharacterController());
    EXPECT_TRUE(component->AllObjectTypes());
    ASSERT_TRUE(component->FXes());
    EXPECT_TRUE(component->FXes()->FXUp() && component->FXes()->FxUp_SmallEvolution() &&
                component->FXes()->FxDinoDamage());
    EXPECT_TRUE(player->GetComponentInChildren<Vornek::Quillmore::Components::CTrail>(true));
    const int playerLayer = LayerMask::NameToLayer("Player");
    // The count is asserted first because the loop below indexes entries 0 to 8.
    ASSERT_EQ(component->PlayerSkinsInMainModel().size(), 9u);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        SceneObject& form = *component->PlayerSkinsInMainModel()[static_cast<size_t>(k)];
        // In the template only form 0 is switched on. A level that starts at a higher form
        // switches the models when the player spawns.
        EXPECT_EQ(form.activeSelf(), k == 0);
        auto* animator = form.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
        // The states are looked up by hash on layer 0, so renaming a state in the controller shows
        // up here and not as a missing animation in play.
        for (const char* state : {"Idle1", "Run1", "RunEat1", "Bite1", "Jump1", "Death1", "JumpDown"})
            EXPECT_TRUE(animator->HasState(0, Animator::StringToHash(state))) << state;
        auto* box = form.GetComponent<Collider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(form.layer(), playerLayer);
        // The search includes inactive objects, because eight of the nine forms are switched off
        // in the template.
        EXPECT_GT(form.GetComponentsInChildren<MeshRenderer>(true).size(), 5u);
    }
}

TEST_F(ContentTest, TheEggsCoverEveryEggIndexAndRegionLevel) {
    for (const char* path : {"Prefabs/Eggs/RegionEgg_Green", "Prefabs/Eggs/RegionEgg_Sahara"}) {
        SCOPED_TRACE(path);
        Ref<SceneObject> egg = Make(path);
        auto* component = egg->GetComponent<Vornek::Quillmore::Components::CEgg>();
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->EggMeshRenderer() && component->FX() && component->FxEvolution());
        EXPECT_EQ(component->EggMaterials().size(), 9u);
        EXPECT_EQ(component->LevelSprites().size(), 9u);
        // The scale is picked by region level, so five entries are the minimum and more are
        // allowed.
        EXPECT_GE(component->EggsScale().size(), 5u);
    }
    auto* finish = Make("Prefabs/Eggs/FinishEgg")->GetComponent<Vornek::Quillmore::Components::CEggForFinish>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->EggMaterials().size(), 9u);
    EXPECT_GE(finish->EggsScale().size(), 5u);
}

// Walks each region's levels in table order, carrying the previous start form from one level to
// the next and gathering the ground meshes of the whole region. Each level is instantiated,
// measured and destroyed before the next one is made. A failed ASSERT ends the whole test, so the
// levels after it are not reported in that run, while a failed EXPECT lets the walk continue.
TEST_F(ContentTest, EveryLevelIsLaidOutForItsFormsAndWinnable) {
    Ref<LevelsConfig> levels = Resources::Load<LevelsConfig>("Configs/LevelsConfig");
    Ref<DinoPreferencesConfig> diets = Resources::Load<DinoPreferencesConfig>("Configs/DinoPreferencesConfig");
    ASSERT_TRUE(levels && diets);
    std::map<Regions, std::set<std::string>> groundLooks;
    for (Regions region : {Regions::Green, Regions::Sahara}) {
        const auto& names = levels->Levels.at(region).levels;
        EXPECT_GE(names.size(), 5u);
        // Starts below form 0, so the first level of a region passes with any start form. It is
        // reset for each region, so Sahara may start lower than Green ended.
        int previousStart = -1;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Ref<SceneObject> level = Make("Levels/" + name);
            ASSERT_TRUE(level);
            auto* root = level->GetComponent<LevelData>();
            ASSERT_NE(root, nullptr);
            const int start = static_cast<int>(root->_playerFormForStartLevel);
            EXPECT_GE(start, previousStart) << "later levels start at the same form or higher";
            previousStart = start;
            ASSERT_TRUE(root->CameraPoints());
            EXPECT_EQ(root->CameraPoints()->cameraPoints.size(), 3u);
            ASSERT_TRUE(root->_playerStartPoint);
            const Vector3 startPoint = root->_playerStartPoint->position();

            // The ground under the start point, its top at y = 0.
            RaycastHit hit;
            // The ray starts 5 above the start point and is 10 long, so it finds ground down to 5
            // below it. The mask limits it to the Ground layer, so food, fences or enemies over
            // the spot cannot be hit instead.
            ASSERT_TRUE(Physics::Raycast(startPoint + Vector3(0, 5, 0), Vector3::down(), hit, 10,
                                         LayerMask::GetMask({"Ground"}).value()));
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
            // Collects the mesh paths of ground tiles, recognised by a name that begins with Tile
            // or equals GroundTile. Repeated tiles collapse in the set, so its size is the number
            // of different meshes used across the region.
            for (MeshFilter* filter : level->GetComponentsInChildren<MeshFilter>(true))
                if (filter->sceneObject()->name().rfind("Tile", 0) == 0 ||
                    filter->sceneObject()->name() == "GroundTile")
                    groundLooks[region].insert(Resources::PathOf(*filter->sharedMesh()));

            // One fence section per evolution the level expects, each of breakable pieces.
            auto* fences = level->GetComponent<Vornek::Quillmore::FenceSectionsByDinoLvl>();
            ASSERT_NE(fences, nullptr);
            const int evolutions = static_cast<int>(fences->FenceDatas().size());
            EXPECT_GE(evolutions, 2);
            // A full bar evolves up to form 7 (Carnotaurus7): the level's evolutions must fit below it.
            EXPECT_LE(start + evolutions, 7)
                << "a level starting at form " << start << " cannot evolve " << evolutions << " times";
            // Each section is placed by the z of its first piece, so the pieces of one section are
            // expected to stand in one line across the level.
            std::vector<float> fenceZ;
            for (auto& section : fences->FenceDatas()) {
                ASSERT_FALSE(section.Fences().empty());
                // Every piece is checked before the first one is dereferenced below.
                for (auto& piece : section.Fences()) ASSERT_TRUE(piece);
                fenceZ.push_back(section.Fences().front()->transform().position().z);
            }
            // Sorting makes the zones follow the level's z axis whatever the order of the fence
            // table.
            std::sort(fenceZ.begin(), fenceZ.end());

            // 20 to 40 food items (the enemies, which are eaten like food, aside), caterpillars among them;
            // each zone's form can fill its bar there.
            auto foods = level->GetComponentsInChildren<Vornek::Quillmore::Components::CFood>(true);
            // Enemies carry a CFood too, so without this step they would count towards the item
            // limits and fill the bar sums below.
            std::erase_if(foods, [](Vornek::Quillmore::Components::CFood* food) {
                return food->GetComponent<Vornek::Quillmore::Components::CEnemy>() != nullptr;
            });
            EXPECT_GE(foods.size(), 20u);
            EXPECT_LE(foods.size(), 40u);
            EXPECT_TRUE(std::any_of(foods.begin(), foods.end(), [](Vornek::Quillmore::Components::CFood* food) {
                return food->GetComponent<Vornek::Quillmore::Food::CaterpillarsMove>() != nullptr;
            }));
            // Zone k is the stretch before fence k. With fences at z 100 and 110, zone 0 is
            // everything below 100 and zone 1 lies between 100 and 110. The stretch behind the
            // last fence has no bar requirement here.
            for (int zone = 0; zone < evolutions; ++zone) {
                // The form limit above is only an EXPECT, so a level that breaks it still gets
                // here. The cap at 8 keeps the index inside the nine diet rows.
                const int form = std::min(start + zone, 8);
                const auto& diet = diets->ListDinoPreference()[static_cast<size_t>(form)].types;
                // Zone 0 has no fence behind it, so its lower bound is a value far below any
                // position.
                const float from = zone == 0 ? -1e9f : fenceZ[static_cast<size_t>(zone - 1)];
                const float to = fenceZ[static_cast<size_t>(zone)];
                float bar = 0;
                for (auto* food : foods) {
                    const float z = food->transform().position().z;
                    const auto kind = food->GetComponent<Vornek::Quillmore::Components::CAllObjectTypes>()->ItemType;
                    // Both bounds are exclusive, so an item standing exactly at a fence's z counts
                    // for neither zone. Food outside the form's diet adds nothing, however much
                    // profit it carries.
                    if (z > from && z < to && std::find(diet.begin(), diet.end(), kind) != diet.end())
                        bar += food->profitForBar;
                }
                EXPECT_GE(bar, 110.0f) << "zone " << zone << " holds a full bar and some to spare for form " << form;
            }

            // Enemies, each complete; in every level some that can eat the player in one of its forms, in
            // every level after the first some that it can eat; none that can eat the start form near the
            // start point.
            using Vornek::Quillmore::Components::CEnemy;
            const auto enemies = level->GetComponentsInChildren<CEnemy>(true);
            EXPECT_GE(enemies.size(), 3u);
            // Both flags gather over all enemies and all forms of the level, so one matching pair
            // is enough to set each.
            bool danger = false, prey = false;
            for (CEnemy* enemy : enemies) {
                // These are asserted because the lines below dereference the object types and
                // would crash on an incomplete enemy.
                ASSERT_TRUE(enemy->AllObjectTypes() && enemy->NavMeshAgent() && enemy->enemyBaseForm &&
                            enemy->rayPoint);
                EXPECT_GT(enemy->AttentionDistance, 1.0f);
                EXPECT_TRUE(enemy->GetComponent<Vornek::Quillmore::Components::CFood>());
                // The enemy's kind doubles as the row of its own diet in the preference table.
                const int kind = static_cast<int>(enemy->AllObjectTypes()->ItemType);
                const auto& own = diets->ListDinoPreference()[static_cast<size_t>(kind)].types;
                // Runs one step further than the food loop, to include the form reached after the
                // last evolution. Start form 2 with 2 evolutions checks forms 2, 3 and 4.
                for (int zone = 0; zone <= evolutions; ++zone) {
                    const auto form = static_cast<Vornek::Corvale::EAllObjectTypes>(std::min(start + zone, 8));
                    const auto& diet = diets->ListDinoPreference()[static_cast<size_t>(form)].types;
                    // The player's form is itself an item type, so an enemy can eat the player
                    // when that form appears in the enemy's diet.
                    const bool eats = std::find(own.begin(), own.end(), form) != own.end();
                    danger |= eats;
                    prey |= std::find(diet.begin(), diet.end(), enemy->AllObjectTypes()->ItemType) != diet.end();
                    // Only the start form matters here, since the player has that form when it
                    // appears at the start point. Enemies that become dangerous at later forms may
                    // stand closer.
                    if (zone == 0 && eats) {
                        EXPECT_GT(Vector3::Distance(enemy->transform().position(), startPoint), 10.0f);
                    }
                }
            }
            EXPECT_TRUE(danger);
            // The first level may have no edible enemy, but it still has to contain a dangerous
            // one.
            if (name != "Green_1") {
                EXPECT_TRUE(prey);
            }
            // The level has to be gone before the next one is instantiated, otherwise the ground
            // ray of the next level could hit this level's tiles.
            Object::DestroyImmediate(level.get());
        }
    }
    // The regions look different: their ground tiles are their own models.
    EXPECT_EQ(groundLooks[Regions::Green].size(), 1u);
    // One mesh per region, so a single tile with another model in any of its levels raises the
    // size to 2 and fails.
    EXPECT_EQ(groundLooks[Regions::Sahara].size(), 1u);
    EXPECT_NE(groundLooks[Regions::Green], groundLooks[Regions::Sahara]);
}

}  // namespace

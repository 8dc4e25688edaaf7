/*
 * Builds a whole game for tests without a scene file: configs filled with numbers, JSON templates
 * for levels, creatures, eggs and screens, and the objects that carry the managers. The
 * constructor writes the templates into a test assets folder and loads them into the configs.
 * Start then writes the levels, creates the scene, runs one frame and fills the static registry M;
 * LoadLevel and StartRound go on from there by stepping frames. The configs are shared by all
 * these stages, so a test changes them before Start. Helpers returning JSON text leave object ids
 * to the caller, who must keep them unique within a template.
 */
#include "tests/support/GameFixture.h"

#include <algorithm>

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/assets/Resources.h"
#include "platform/async/Task.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Log.h"
#include "platform/pool/SpawnPool.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using Vornek::Corvale::EAllObjectTypes;
using Vornek::Quillmore::Enums::Regions;

namespace gametesting {

namespace {

// Each entry is one unit higher and one further back than the one before: Offsets(9, 8) runs from
// (0, 8, -8) to (0, 16, -16). A count of 0 gives an empty list.
std::vector<Vector3> Offsets(size_t count, float base) {
    std::vector<Vector3> offsets;
    for (size_t i = 0; i < count; ++i) offsets.emplace_back(0.0f, base + static_cast<float>(i), -base - i);
    return offsets;
}

// A parse error fails the test but does not stop it, and the caller gets an empty reference back.
Ref<Prefab> Parse(const std::string& name, const std::string& text) {
    std::string error;
    Ref<Prefab> prefab = Prefab::Parse(text, name + ".prefab.json", error);
    if (!prefab) ADD_FAILURE() << error;
    return prefab;
}

// The result is written into a screen's JSON as its _animationType, so each string has to be
// spelled as the template reader expects. The switch has no default; the return after it covers a
// value outside the enumerators.
const char* AnimationName(GuiController::AnimationType type) {
    switch (type) {
        case GuiController::AnimationType::None:
            return "None";
        case GuiController::AnimationType::Animator:
            return "Animator";
        case GuiController::AnimationType::GentleAnimation:
            return "GentleAnimation";
        case GuiController::AnimationType::CrossFade:
            return "CrossFade";
        case GuiController::AnimationType::PopupTweener:
            return "PopupTweener";
    }
    return "None";
}

}  // namespace

// Fills every list long enough for nine creature forms and for the requested number of levels. A
// region given 0 levels simply gets empty lists.
Configs Configs::Complete(int greenLevels, int saharaLevels) {
    Configs c;
    c.core = New<CoreConfig>();
    c.core->_secondsForTimer = 60;
    c.core->_maxBarIterationInOnePlaySession = 5;
    // 27 different speeds, from 4.0 to 10.5 in steps of 0.25, so a lookup at a wrong index yields
    // a visibly wrong number.
    for (int i = 0; i < 27; ++i) c.core->_playerSpeed.push_back(4.0f + 0.25f * static_cast<float>(i));
    // Nine entries, indexed by form 0 to 8. The run animation limits go from 1.0 to 1.8 and the
    // outline distances from 6 to 14.
    for (int i = 0; i < 9; ++i) {
        c.core->_playerSpeedRunAnimationLimit.push_back(1.0f + 0.1f * static_cast<float>(i));
        c.core->_distanceForFoodOutline.push_back(6.0f + static_cast<float>(i));
        c.core->_smallEvolutionScales.push_back(1.1f);
    }

    c.fx = New<FXConfig>();
    c.fx->enemyDino_DamageFX_Scale.assign(9, 1.5f);
    c.fx->playerDino_FxDNK_Scale.assign(9, 1.0f);
    c.fx->playerDino_FxDNK_Height.assign(9, 2.0f);
    for (Regions region : {Regions::Green, Regions::Sahara})
        c.fx->FenceFXScaleValues[region].fenceFxScales.assign(8, 2);

    // Level names count from 1 (Green_1, Green_2 and so on). WriteLevels uses the same names as
    // file names, so these lists decide which level templates exist.
    c.levels = New<LevelsConfig>();
    for (int i = 1; i <= greenLevels; ++i)
        c.levels->Levels[Regions::Green].levels.push_back(text::Format("Green_{0}", i));
    for (int i = 1; i <= saharaLevels; ++i)
        c.levels->Levels[Regions::Sahara].levels.push_back(text::Format("Sahara_{0}", i));

    // The two finish egg lists are as long as the longer region, so that a level index from either
    // one stays in range: 3 green and 5 Sahara levels give 5 entries.
    const size_t longest = static_cast<size_t>(std::max(greenLevels, saharaLevels));
    c.camera = New<CameraSettingsConfig>();
    c.camera->camerasPoint1_FollowOffset = Offsets(9, 8);
    c.camera->camerasPoint1_TrackedObjectOffset = Offsets(9, 1);
    c.camera->camerasPoint2_FollowOffset = Offsets(9, 10);
    c.camera->camerasPoint2_TrackedObjectOffset = Offsets(9, 1);
    c.camera->camerasPoint3_FollowOffset = Offsets(9, 6);
    c.camera->camerasPoint3_TrackedObjectOffset = Offsets(9, 1);
    c.camera->followOffset_ForFinishEgg_ZoomNear = Offsets(longest, 4);
    c.camera->trackedObjectOffset_ForFinishEgg_ZoomNear = Offsets(longest, 0.5f);

    c.diets = New<DinoPreferencesConfig>();
    // Diets grow with the form. Form 0 eats berries, form 1 adds pineapples, and from form 2 on
    // one more type is added, taken by its enum value form - 2: value 0 for form 2, value 6 for
    // form 8.
    for (int form = 0; form < 9; ++form) {
        FoodTypes diet;
        diet.types.push_back(EAllObjectTypes::Berries);
        if (form >= 1) diet.types.push_back(EAllObjectTypes::Pineapples);
        if (form >= 2) diet.types.push_back(static_cast<EAllObjectTypes>(form - 2));
        c.diets->_listDinoPreference.push_back(diet);
    }

    c.dna = New<Quillmore::Configs::DnaConfig>();
    // Amounts rise by 100 per level, so level 3 gets 300 in either region.
    for (int i = 1; i <= greenLevels; ++i) c.dna->dnaForEvolution[Regions::Green].dNAs.push_back(100 * i);
    for (int i = 1; i <= saharaLevels; ++i) c.dna->dnaForEvolution[Regions::Sahara].dNAs.push_back(100 * i);

    // The shipped icons (GameTest links the sprites into its assets folder).
    c.icons = New<Quillmore::Configs::IconsConfig>();
    // The digit that ends each name is its index, and the order of this array is the order of the
    // icon lists.
    static const char* const kForms[] = {"Parasaurolophus0", "Dilophosaurus1", "Stegosaurus2",
                                         "Velociraptor3",    "Triceratops4",   "Dimetrodon5",
                                         "Brachiosaurus6",   "Carnotaurus7",   "Tyrannosaurus8"};
    static const char* const kFoods[] = {"Berries", "Pineapples", "Bushes", "Pines", "Palms", "Eggs", "Caterpillars"};
    // Loading sprites needs a running engine. Without one the icon lists stay empty and the rest
    // of the configs is still usable.
    if (Engine::TryInstance()) {
        for (const char* form : kForms) {
            auto active = Resources::Load<ui::Sprite>(std::string("Sprites/Icons/") + form + "_Active");
            c.icons->_activeDinoImages.push_back(active);
            c.icons->_disabledDinoImages.push_back(
                Resources::Load<ui::Sprite>(std::string("Sprites/Icons/") + form + "_Disabled"));
            // The food list starts with the nine creatures, since a creature can be food too. The
            // same active icon serves both lists.
            c.icons->_foodSprites.push_back(active);
        }
        // Has to run after the loop over the forms: the plain foods follow at index 9 (Berries) to
        // 15 (Caterpillars).
        for (const char* food : kFoods)
            c.icons->_foodSprites.push_back(Resources::Load<ui::Sprite>(std::string("Sprites/Food/") + food));
    }
    return c;
}

// Puts a level together as text. Ids 1 to 7 are taken here, so extra objects start at 8 or higher,
// name 1 as their parent to belong to the level, and come as a comma-separated list without a
// leading comma. The name goes in as it is, so it must not contain characters that JSON would need
// escaped.
std::string LevelTemplate(const std::string& name, const std::string& rootComponents, const std::string& extraObjects) {
    // Given root components replace the default ones completely. They must then bring their own
    // LevelData, whose references to 2 and 6 mean the cameras and the start point below.
    const std::string root = rootComponents.empty()
                                 ? R"({"type": "LevelData", "_playerFormForStartLevel": "Dilophosaurus1",
                                       "_cameraPoints": {"ref": 2, "component": "Vornek.Quillmore.Components.CCameraPoints"},
                                       "_playerStartPoint": {"ref": 6, "component": "Transform"}},
                                      {"type": "Vornek.Quillmore.FenceSectionsByDinoLvl", "_destDelay": 0.1})"
                                 : rootComponents;
    // The ground box is 1 high with its centre at -0.5, so its top lies at y = 0, level with the
    // start point, and it reaches 20 units from the centre along x and z.
    return R"({"objects": [
        {"id": 1, "name": ")" +
           name + R"(", "components": [)" + root + R"(]},
        {"id": 2, "name": "Cameras", "parent": 1, "components": [
            {"type": "Vornek.Quillmore.Components.CCameraPoints", "cameraPoints": [
                {"ref": 3, "component": "Platform.CameraPoint"}, {"ref": 4, "component": "Platform.CameraPoint"},
                {"ref": 5, "component": "Platform.CameraPoint"}]}]},
        {"id": 3, "name": "Run", "parent": 2, "components": [{"type": "Platform.CameraPoint"}]},
        {"id": 4, "name": "Chase", "parent": 2, "components": [{"type": "Platform.CameraPoint"}]},
        {"id": 5, "name": "Evolution", "parent": 2, "components": [{"type": "Platform.CameraPoint"}]},
        {"id": 6, "name": "StartPoint", "parent": 1, "transform": {"position": [0, 0, 0]}},
        {"id": 7, "name": "Ground", "parent": 1, "layer": "Ground",
         "components": [{"type": "Platform.BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 40]}]})" +
           (extraObjects.empty() ? std::string() : ",\n" + extraObjects) + "]}";
}

namespace {

// Writes a vector as a JSON array, ready to stand where a template expects a position.
std::string Json(Vector3 v) {
    return text::Format("[{0}, {1}, {2}]", v.x, v.y, v.z);
}

}  // namespace

// Uses up two ids, the food itself and id + 1 for its effect, so the next object can start at id +
// 2. The kind serves both as the object's name and as its ItemType, so it must be a name that type
// knows. The trigger sphere rests on the ground: centre 0.5, radius 0.5. Doubled braces are how
// Format writes a single one.
std::string FoodObject(long long id, const std::string& kind, Vector3 position, int dna, float profitForBar) {
    return text::Format(R"({{"id": {0}, "name": "{1}", "parent": 1, "layer": "Default",
        "transform": {{"position": {2}}}, "components": [
            {{"type": "Platform.SphereCollider", "isTrigger": true, "center": [0, 0.5, 0], "radius": 0.5}},
            {{"type": "Platform.MeshRenderer"}},
            {{"type": "Vornek.Quillmore.Components.CAllObjectTypes", "ItemType": "{1}"}},
            {{"type": "Vornek.Quillmore.Components.CFood", "dna": {3}, "profitForBar": {4},
              "fx": {{"ref": {5}, "component": "Platform.ParticleSystem"}},
              "meshRenderer": {{"ref": {0}, "component": "Platform.MeshRenderer"}}}}]}},
        {{"id": {5}, "name": "EatFx", "parent": {0}, "components": [
            {{"type": "Platform.ParticleSystem", "playOnAwake": false, "loop": false}}]}})",
                        id, kind, Json(position), dna, profitForBar, id + 1);
}

// Lays out a row of pieces along x, 1.5 apart from -6 on: the third stands at -3. Each is 1 wide,
// which leaves gaps of 0.5. The ids run on from firstId, and no pieces gives an empty string,
// which LevelTemplate takes as no extra objects.
std::string FencePieces(long long firstId, int pieces, float z) {
    std::string out;
    for (int i = 0; i < pieces; ++i) {
        if (!out.empty()) out += ",\n";
        out += text::Format(R"({{"id": {0}, "name": "Fence{0}", "parent": 1, "layer": "Destructable",
            "transform": {{"position": [{1}, 0, {2}]}}, "components": [
                {{"type": "Platform.BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 0.2]}},
                {{"type": "Vornek.Quillmore.Components.CDestructible", "_dinoLvlToDestroy": 8,
                  "_posForDestFx": {{"ref": {0}, "component": "Transform"}}}}]}})",
                            firstId + i, static_cast<float>(i) * 1.5f - 6.0f, z);
    }
    return out;
}

// Each section is a first id and a count, so {100, 3} refers to pieces 100, 101 and 102. These
// have to be ids that FencePieces was given for the same level. Without sections the component is
// still written, with an empty list.
std::string FenceTable(const std::vector<std::pair<long long, int>>& sections, float destDelay) {
    std::string datas;
    for (const auto& [first, count] : sections) {
        std::string fences;
        for (int i = 0; i < count; ++i)
            fences += text::Format("{0}{{\"ref\": {1}, \"component\": \"Vornek.Quillmore.Components.CDestructible\"}}",
                                   i ? ", " : "", first + i);
        datas += text::Format("{0}{{\"_fences\": [{1}]}}", datas.empty() ? "" : ", ", fences);
    }
    return text::Format(R"({{"type": "Vornek.Quillmore.FenceSectionsByDinoLvl", "_destDelay": {0},
        "_fenceDatas": [{1}]}})",
                        destDelay, datas);
}

// Uses up three ids: the enemy, id + 1 for the placeholder of its base form and id + 2 for its ray
// point. The form indexes the name table directly and must be 0 to 8. The start state is written
// as text and has to be one of the names the component knows.
std::string EnemyObject(long long id, int form, Vector3 position, const std::string& start, float attention,
                        float follow, float patrol, float radius) {
    static const char* kForms[] = {"Parasaurolophus0", "Dilophosaurus1", "Stegosaurus2",
                                   "Velociraptor3",    "Triceratops4",   "Dimetrodon5",
                                   "Brachiosaurus6",   "Carnotaurus7",   "Tyrannosaurus8"};
    // The placeholders are numbered by argument order, not by position in the text: {8} and {9}
    // are the two child ids, while {7} is the start state. A new argument is best added at the
    // end.
    return text::Format(R"({{"id": {0}, "name": "Enemy{0}", "parent": 1, "transform": {{"position": {1}}},
        "components": [
            {{"type": "Vornek.Quillmore.Components.CAllObjectTypes", "ItemType": "{2}"}},
            {{"type": "Vornek.Quillmore.Components.CFood", "dna": 20, "profitForBar": 10}},
            {{"type": "Platform.NavMeshAgent", "radius": 0.5, "height": 1}},
            {{"type": "Vornek.Quillmore.Components.CEnemy", "AttentionDistance": {3}, "SpeedForFollow": {4},
              "SpeedForPatrol": {5}, "RadiusForPatrol": {6}, "eStartState": "{7}",
              "AllObjectTypes": {{"ref": {0}, "component": "Vornek.Quillmore.Components.CAllObjectTypes"}},
              "NavMeshAgent": {{"ref": {0}, "component": "Platform.NavMeshAgent"}},
              "enemyBaseForm": {{"ref": {8}}}, "rayPoint": {{"ref": {9}}}}},
            {{"type": "Platform.Outline", "color": [1, 1, 1, 0], "enabled": false}},
            {{"type": "Vornek.Quillmore.Components.COutlineData",
              "_outlineCustom": {{"ref": {0}, "component": "Platform.Outline"}}}}]}},
        {{"id": {8}, "name": "Placeholder", "parent": {0}}},
        {{"id": {9}, "name": "RayPoint", "parent": {0}, "transform": {{"position": [0, 1, 1]}}}})",
                        id, Json(position), kForms[form], attention, follow, patrol, radius, start, id + 1, id + 2);
}

// Returns two components separated by a comma, without brackets, to be passed as LevelTemplate's
// root components. References 2 and 6 are the cameras and the start point of that template. The
// form must be 0 to 8.
std::string LevelRoot(int form, const std::string& fenceTable, bool tutorial, bool bonus) {
    static const char* kForms[] = {"Parasaurolophus0", "Dilophosaurus1", "Stegosaurus2",
                                   "Velociraptor3",    "Triceratops4",   "Dimetrodon5",
                                   "Brachiosaurus6",   "Carnotaurus7",   "Tyrannosaurus8"};
    // An empty fence table is replaced by one without sections, so the root has a fence component
    // in either case and the comma before it stays valid.
    return text::Format(R"({{"type": "LevelData", "_playerFormForStartLevel": "{0}", "_hasTutorial": {1},
        "_isBonusLevel": {2},
        "_cameraPoints": {{"ref": 2, "component": "Vornek.Quillmore.Components.CCameraPoints"}},
        "_playerStartPoint": {{"ref": 6, "component": "Transform"}}}},
        {3})",
                        kForms[form], tutorial ? "true" : "false", bonus ? "true" : "false",
                        fenceTable.empty() ? FenceTable({}) : fenceTable);
}

// Makes bare screens, each with just a canvas group and its screen component. The name doubles as
// the component's type, so it has to be a registered one. The animation applies to the five
// screens; the modal has none and instead a button bound by name to its own OnClicked.
std::vector<Ref<Prefab>> ScreenTemplates(GuiController::AnimationType animation) {
    std::vector<Ref<Prefab>> templates;
    for (const char* name : {"GameScreen", "GameEndScreen", "LobbyScreen", "TopPanel", "CheatsScreen"}) {
        templates.push_back(
            Parse(name, std::string(R"({"objects": [{"id": 1, "name": ")") + name +
                            R"(", "components": [
            {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Platform.UI.CanvasGroup"},
            {"type": ")" + name +
                            R"(", "_animationType": ")" + AnimationName(animation) +
                            R"(", "m_CanvasGroup": {"ref": 1, "component": "Platform.UI.CanvasGroup"}}]}]})"));
    }
    templates.push_back(Parse("Modal", R"({"objects": [{"id": 1, "name": "Modal", "components": [
        {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Platform.UI.Image"},
        {"type": "Platform.UI.Button",
         "onClick": {"persistentCalls": [{"target": {"ref": 1, "component": "Modal"}, "method": "OnClicked"}]}},
        {"type": "Modal"}]}]})"));
    return templates;
}

// Templates name their components by string, so the types have to be registered before the first
// one is parsed.
GameTest::Registered::Registered() {
    RegisterGameplayTypes();
}

namespace {

// The creature states of the test forms (no clips: each lasts 1 s).
const char* kCreatureController = R"({"parameters": [{"name": "RunSpeed", "type": "Float", "default": 1}],
    "layers": [{"name": "Base Layer", "defaultState": "Idle1", "states": [
        {"name": "Idle1", "loop": true}, {"name": "Run1", "loop": true, "speedParameter": "RunSpeed"},
        {"name": "RunEat1"}, {"name": "Bite1"}, {"name": "Jump1"}, {"name": "Death1"}, {"name": "JumpDown"}]}]})";

// Builds the player with all nine forms as children, plus its effects, trail and three arrows. The
// form objects and the list of references to them are generated side by side, so that entry k of
// the list is form k.
std::string TestPlayer() {
    std::string forms, list;
    // Forms take ids 10 to 18 and the ray point has 19, so a tenth form would clash with it. Only
    // form 0 starts active, and the scale grows from 1.0 to 1.8, which tells the forms apart by
    // size.
    for (int k = 0; k < 9; ++k) {
        // Each piece begins with a comma because the text is inserted straight after the closing
        // brace of object 2.
        forms += text::Format(R"(,
        {{"id": {0}, "name": "Form{1}", "parent": 2, "layer": "Player", "active": {2},
         "transform": {{"scale": [{3}, {3}, {3}]}}, "components": [
            {{"type": "Platform.Animator", "controller": {{"asset": "Test/Creature"}}}},
            {{"type": "Platform.BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [1, 1, 1]}}]}})",
                              10 + k, k, k == 0 ? "true" : "false", 1.0f + 0.1f * static_cast<float>(k));
        list += text::Format("{0}{{\"ref\": {1}}}", k ? ", " : "", 10 + k);
    }
    // The three arrow lists run in parallel: pivots 31, 33 and 35 each hold the arrow with the
    // next id. Pivots start inactive. Scales and offsets have nine values, as many as there are
    // forms.
    return text::Format(R"({{"objects": [
        {{"id": 1, "name": "Player", "layer": "Player", "components": [
            {{"type": "Platform.CharacterController", "radius": 0.3, "height": 1, "center": [0, 0.5, 0],
              "stepOffset": 0.2, "skinWidth": 0.05}},
            {{"type": "Vornek.Quillmore.Components.CAllObjectTypes"}},
            {{"type": "Vornek.Quillmore.Components.CFXes",
              "FXUp": {{"ref": 20, "component": "Platform.ParticleSystem"}},
              "FxUp_SmallEvolution": {{"ref": 21, "component": "Platform.ParticleSystem"}},
              "FxDinoDamage": {{"ref": 22, "component": "Platform.ParticleSystem"}}}},
            {{"type": "Platform.Outline"}},
            {{"type": "Vornek.Tuv_Tamplate.Components.CPlayer",
              "_rayPoint": {{"ref": 19, "component": "Transform"}},
              "AllObjectTypes": {{"ref": 1, "component": "Vornek.Quillmore.Components.CAllObjectTypes"}},
              "PlayerSkinsInMainModel": [{0}],
              "CharacterController": {{"ref": 1, "component": "Platform.CharacterController"}},
              "FXes": {{"ref": 1, "component": "Vornek.Quillmore.Components.CFXes"}}}}]}},
        {{"id": 2, "name": "Forms", "parent": 1, "layer": "Player"}}{1},
        {{"id": 19, "name": "RayPoint", "parent": 1, "transform": {{"position": [0, 1, 0.5]}}}},
        {{"id": 20, "name": "FxLevelUp", "parent": 1, "components": [
            {{"type": "Platform.ParticleSystem", "playOnAwake": false, "loop": false}}]}},
        {{"id": 21, "name": "FxSmallEvolution", "parent": 1, "components": [
            {{"type": "Platform.ParticleSystem", "playOnAwake": false, "loop": false}}]}},
        {{"id": 22, "name": "FxDamage", "parent": 1, "components": [
            {{"type": "Platform.ParticleSystem", "playOnAwake": false, "loop": false}}]}},
        {{"id": 23, "name": "Trail", "parent": 1, "components": [
            {{"type": "Platform.TrailRenderer"}}, {{"type": "Vornek.Quillmore.Components.CTrail"}}]}},
        {{"id": 30, "name": "Arrows", "parent": 1, "components": [
            {{"type": "Vornek.Quillmore.Components.CArrowPoints",
              "_arrowPivots": [{{"ref": 31, "component": "Transform"}}, {{"ref": 33, "component": "Transform"}},
                               {{"ref": 35, "component": "Transform"}}],
              "_arrows": [{{"ref": 32, "component": "Transform"}}, {{"ref": 34, "component": "Transform"}},
                          {{"ref": 36, "component": "Transform"}}],
              "_rotateArrowPivots": [{{"ref": 31, "component": "Vornek.Corvale.RotateArrowPivot"}},
                                     {{"ref": 33, "component": "Vornek.Corvale.RotateArrowPivot"}},
                                     {{"ref": 35, "component": "Vornek.Corvale.RotateArrowPivot"}}],
              "_arrowScales": [1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8],
              "_arrowOffset": [1, 1.2, 1.4, 1.6, 1.8, 2, 2.2, 2.4, 2.6]}}]}},
        {{"id": 31, "name": "Pivot0", "parent": 30, "active": false,
          "components": [{{"type": "Vornek.Corvale.RotateArrowPivot"}}]}},
        {{"id": 32, "name": "Arrow0", "parent": 31}},
        {{"id": 33, "name": "Pivot1", "parent": 30, "active": false,
          "components": [{{"type": "Vornek.Corvale.RotateArrowPivot"}}]}},
        {{"id": 34, "name": "Arrow1", "parent": 33}},
        {{"id": 35, "name": "Pivot2", "parent": 30, "active": false,
          "components": [{{"type": "Vornek.Corvale.RotateArrowPivot"}}]}},
        {{"id": 36, "name": "Arrow2", "parent": 35}}]}})",
                        list, forms);
}

std::string TestEnemyForm() {
    return R"({"objects": [
        {"id": 1, "name": "EnemyForm"},
        {"id": 2, "name": "Body", "parent": 1, "transform": {"scale": [0.25, 0.25, 0.25]}, "components": [
            {"type": "Platform.Animator", "controller": {"asset": "Test/Creature"}},
            {"type": "Platform.BoxCollider", "isTrigger": true, "center": [0, 2, 0], "size": [6, 4, 6]}]},
        {"id": 3, "name": "Skin", "parent": 2, "components": [
            {"type": "Platform.MeshRenderer", "materials": [{"asset": "Test/Egg0"}, {"asset": "Test/Egg1"}]},
            {"type": "Vornek.Pallwick.Components.CColorPart"}]}]})";
}

// Nine materials and nine marker objects, with entry k of each list belonging together. The
// markers have ids 10 to 18, clear of the three fixed objects. The break effect is named by asset
// path and is written by the constructor.
std::string TestEgg() {
    std::string looks, markers, objects;
    for (int k = 0; k < 9; ++k) {
        looks += text::Format("{0}{{\"asset\": \"Test/Egg{1}\"}}", k ? ", " : "", k);
        markers += text::Format("{0}{{\"ref\": {1}}}", k ? ", " : "", 10 + k);
        // Starts with a comma, since it is inserted after object 3 and there is always at least
        // one marker.
        objects += text::Format(R"(, {{"id": {0}, "name": "Marker{1}", "parent": 1}})", 10 + k, k);
    }
    return text::Format(R"({{"objects": [
        {{"id": 1, "name": "Egg", "components": [{{"type": "Vornek.Quillmore.Components.CEgg",
            "_eggMeshRenderer": {{"ref": 2, "component": "Platform.MeshRenderer"}},
            "_fx": {{"asset": "Test/EggBreak"}},
            "_fxEvolution": {{"ref": 3, "component": "Platform.ParticleSystem"}},
            "_eggMaterials": [{0}], "_levelSprites": [{1}], "_eggsScale": [1.5, 1.6, 1.7, 1.8, 1.9]}}]}},
        {{"id": 2, "name": "Shell", "parent": 1, "components": [{{"type": "Platform.MeshRenderer"}}]}},
        {{"id": 3, "name": "Evolution", "parent": 1, "components": [
            {{"type": "Platform.ParticleSystem", "playOnAwake": false, "loop": false}}]}}{2}]}})",
                        looks, markers, objects);
}

// Has the same nine materials as the ordinary egg, but neither markers nor effects.
std::string TestFinishEgg() {
    std::string looks;
    for (int k = 0; k < 9; ++k) looks += text::Format("{0}{{\"asset\": \"Test/Egg{1}\"}}", k ? ", " : "", k);
    return text::Format(R"({{"objects": [
        {{"id": 1, "name": "FinishEgg", "components": [{{"type": "Vornek.Quillmore.Components.CEggForFinish",
            "_eggMeshRenderer": {{"ref": 2, "component": "Platform.MeshRenderer"}},
            "_eggMaterials": [{0}], "_eggsScale": [1.2, 1.3, 1.4, 1.5, 1.6]}}]}},
        {{"id": 2, "name": "Shell", "parent": 1, "components": [{{"type": "Platform.MeshRenderer"}}]}}]}})",
                        looks);
}

}  // namespace

// Loads the real GUI templates instead of the bare ones from ScreenTemplates. One that does not
// load fails the test and is left out, so the result holds no empty references.
std::vector<Ref<Prefab>> GameGuiTemplates() {
    std::vector<Ref<Prefab>> templates;
    for (const char* name : {"LobbyScreen", "GameScreen", "GameEndScreen", "TopPanel", "RateUsScreen", "CheatsScreen",
                             "ScreenMessage", "Modal"}) {
        Ref<Prefab> prefab = Resources::Load<Prefab>(std::string("Gui/") + name);
        if (!prefab) ADD_FAILURE() << "The GUI template Gui/" << name << " does not load";
        if (prefab) templates.push_back(prefab);
    }
    return templates;
}

// The host is created from options that read the assets folder's path, so assets has to be
// declared before host in the class. The test files are all written before the first is loaded,
// because templates refer to one another: the egg to its break effect, the player to the creature
// controller.
GameTest::GameTest(bool development, bool rendering, const std::filesystem::path& dataDir)
    : host(Options(development, rendering, dataDir)) {
    assets.Write("Resources/Test/Creature.controller.json", kCreatureController);
    // The materials differ in red alone, from 0 for Egg0 to 0.8 for Egg8, so a test can tell from
    // the colour which one was applied.
    for (int k = 0; k < 9; ++k)
        assets.Write(text::Format("Resources/Test/Egg{0}.material.json", k),
                     text::Format(R"({{"shader": "Lit", "color": [{0}, 1, 1, 1]}})", 0.1f * static_cast<float>(k)));
    assets.Write("Resources/Test/Player.prefab.json", TestPlayer());
    assets.Write("Resources/Test/Egg.prefab.json", TestEgg());
    assets.Write("Resources/Test/FinishEgg.prefab.json", TestFinishEgg());
    // The %s is swapped by a plain text replacement further down, not by a formatting call, so the
    // braces stay single.
    const char* effect = R"({"objects": [{"id": 1, "name": "%s", "components": [
        {"type": "Platform.ParticleSystem", "playOnAwake": true, "loop": false}]}]})";
    assets.Write("Resources/Test/Gray.material.json", R"({"shader": "Lit", "color": [0.5, 0.5, 0.5, 1]})");
    // The same content at nine paths, so that each form has a template of its own.
    for (int k = 0; k < 9; ++k) assets.Write(text::Format("Resources/Test/Enemy{0}.prefab.json", k), TestEnemyForm());
    for (const char* name : {"PickUp", "EggBreak", "EnemyDeath"}) {
        std::string text = effect;
        // Works on a fresh copy of the effect in each round; 2 is the length of the placeholder.
        text.replace(text.find("%s"), 2, name);
        assets.Write(std::string("Resources/Test/") + name + ".prefab.json", text);
    }
    // Uses EXPECT because an ASSERT cannot return from a function that has a result. A failed load
    // is recorded with its path and leaves an empty reference in the config.
    auto load = [](const char* path) {
        Ref<Prefab> prefab = Resources::Load<Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        return prefab;
    };
    configs.core->_playerTemplate = load("Test/Player");
    configs.core->_eggForFinishTemplate = load("Test/FinishEgg");
    configs.core->eggs[Regions::Green] = load("Test/Egg");
    configs.core->eggs[Regions::Sahara] = load("Test/Egg");
    // All nine entries share one template, so it is loaded once.
    configs.core->_fxesDNK.assign(9, load("Test/PickUp"));
    configs.core->DinoFx = load("Test/EnemyDeath");
    configs.core->grayMat = Resources::Load<Material>("Test/Gray");
    // The formatted path is a temporary that lives to the end of the full expression, long enough
    // for load to use its c_str().
    for (int k = 0; k < 9; ++k) configs.core->_enemyDinoForms.push_back(load(text::Format("Test/Enemy{0}", k).c_str()));
}

// The body of a destructor runs before any member is destroyed, so the engine shuts down while the
// configs, the assets folder and the host still exist.
GameTest::~GameTest() {
    host.engine().Shutdown();
}

// Called from the constructor's initialiser list, when the host does not exist yet, so it may use
// nothing but its arguments and the assets folder.
EngineOptions GameTest::Options(bool development, bool rendering, const std::filesystem::path& dataDir) const {
    EngineOptions options;
    options.development = development;
    options.headless = !rendering;
    options.dataDir = dataDir;
    options.assetsDir = assets.root();
    return options;
}

// Writes a default level for each name listed in the configs at this moment. Names added later get
// no file unless the test writes one itself.
void GameTest::WriteLevels() {
    for (auto& [region, list] : configs.levels->Levels)
        for (const std::string& name : list.levels)
            assets.Write("Resources/Levels/" + name + ".prefab.json", LevelTemplate(name));
}

// The order matters: the objects are created and wired, the automatic systems follow if wanted,
// and the step gives the managers a frame to start and register. Only then can they be resolved.
// With fillRegistry false the function stops there and leaves M untouched.
void GameTest::Build(const std::function<void()>& beforeStart, bool fillRegistry) {
    CreateObjects(beforeStart);
    // The first scene is in place: the systems marked for automatic registration are created.
    if (withSystems) host.engine().FirstSceneLoaded();
    host.Step();
    if (!fillRegistry) return;

    // Reports a manager that did not register together with the log, which usually holds the
    // reason. The log is read only on failure, and reading empties it, so the first failure shows
    // the entries and later ones just what came after.
    auto require = [this](auto resolved, const char* name) {
        EXPECT_TRUE(resolved) << name << " did not register: " << ::testing::PrintToString(TakeLog());
        return resolved;
    };
    M::Game = require(Managers::Resolve<MGame>(), "MGame");
    M::World = require(Managers::Resolve<Vornek::Quillmore::AppManagers::MWorld>(), "MWorld");
    M::Data = require(Managers::Resolve<MData>(), "MData");
    M::Config = require(Managers::Resolve<MConfig>(), "MConfig");
    M::Gui = require(Managers::Resolve<MGui>(), "MGui");
    M::Vibrations = require(Managers::Resolve<MVibrations>(), "MVibrations");
    M::RateUs = require(Managers::Resolve<MRateUs>(), "MRateUs");
    M::Pool = require(Managers::Resolve<MPool>(), "MPool");
    M::Sound = require(Managers::Resolve<MSound>(), "MSound");
    M::Camera = require(Managers::Resolve<MCamera>(), "MCamera");
    M::Tools = require(Managers::Resolve<MTools>(), "MTools");
    M::Arrows = require(Managers::Resolve<MArrows>(), "MArrows");
    M::Advertising = require(Managers::Resolve<MAdvertising>(), "MAdvertising");
    M::Analytics = require(Managers::Resolve<MAnalytics>(), "MAnalytics");
}

// Creates the scene in the order its references need: camera, pools and canvas come first, then
// the managers that point to them.
void GameTest::CreateObjects(const std::function<void()>& beforeStart) {
    mainCamera = SceneObject::Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->AddComponent<Camera>();
    mainCamera->AddComponent<CameraBrain>();

    Ref<SceneObject> guiPoolObject = SceneObject::Create("GuiPool");
    // The object is switched on again only after name and templates are set, so the pool becomes
    // active with both in place. guiTemplates therefore has to be filled before Build.
    guiPoolObject->SetActive(false);
    auto* guiPool = guiPoolObject->AddComponent<SpawnPool>();
    guiPool->poolName = "GuiPool";
    guiPool->templates = guiTemplates;
    guiPoolObject->SetActive(true);
    Ref<SceneObject> mainPoolObject = SceneObject::Create("MainPool");
    auto* mainPool = mainPoolObject->AddComponent<SpawnPool>();
    mainPool->poolName = "MainPool";

    Ref<SceneObject> canvas = SceneObject::Create("StaticCanvas");
    // Kept off until the cover and the joystick hang below it and the static canvas knows its fade
    // group.
    canvas->SetActive(false);
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    canvas->AddComponent<ui::CanvasGroup>();
    staticCanvas = canvas->AddComponent<StaticCanvas>();
    Ref<SceneObject> fade = SceneObject::Create("FadeCover");
    fade->transform().SetParent(&canvas->transform(), false);
    fade->AddComponent<ui::RectTransform>();
    auto* cover = fade->AddComponent<ui::CanvasGroup>();
    // Fully transparent and open to raycasts: the cover lies over the screen, but touches pass
    // through to what is beneath until something fades it in.
    cover->SetAlpha(0);
    cover->SetBlocksRaycasts(false);
    staticCanvas->fadeCanvasGroup = cover;
    joystick = SceneObject::Create("Joystick");
    joystick->transform().SetParent(&canvas->transform(), false);
    joystick->AddComponent<ui::RectTransform>();
    auto* joystickGroup = joystick->AddComponent<ui::CanvasGroup>();
    // The joystick starts invisible. Its group, area and stick are handed to the input manager
    // further down, so these must be the very same objects.
    joystickGroup->SetAlpha(0);
    Ref<SceneObject> stickArea = SceneObject::Create("StickArea");
    stickArea->transform().SetParent(&joystick->transform(), false);
    auto* area = stickArea->AddComponent<ui::RectTransform>();
    Ref<SceneObject> stick = SceneObject::Create("Stick");
    stick->transform().SetParent(&stickArea->transform(), false);
    auto* knob = stick->AddComponent<ui::RectTransform>();
    canvas->SetActive(true);

    managers = SceneObject::Create("Managers");
    // All managers sit on one inactive object while their fields are filled, so that none of them
    // becomes active before the others it refers to exist.
    managers->SetActive(false);
    pool = managers->AddComponent<MPool>();
    pool->_spawnPool = mainPool;
    pool->_guiPool = guiPool;
    config = managers->AddComponent<MConfig>();
    config->_coreConfig = configs.core;
    config->_fxConfig = configs.fx;
    config->_cameraSettingsConfig = configs.camera;
    config->_levelsConfig = configs.levels;
    config->_dinoPreferencesConfig = configs.diets;
    config->_dnaConfig = configs.dna;
    config->_iconsConfig = configs.icons;
    game = managers->AddComponent<MGame>();
    world = managers->AddComponent<Vornek::Quillmore::AppManagers::MWorld>();
    data = managers->AddComponent<MData>();
    gui = managers->AddComponent<MGui>();
    // Wired by hand here; the other managers can find each other only after they have registered.
    gui->_config = config;
    gui->_staticCanvas = staticCanvas;
    vibrations = managers->AddComponent<MVibrations>();
    vibrations->_vibrationsConfig = New<VibrationsConfig>();
    // Only these three vibrations are configured; a lookup of any other key finds no entry.
    for (const char* key : {"RoundWin", "RoundLose", "UIButtonClick"})
        vibrations->_vibrationsConfig->vibrations[key] = VibrationParameters{HapticPreset::None, true, 0.1f, 1, 1};
    vibrations->_enableLog = true;
    rateUs = managers->AddComponent<MRateUs>();
    sound = managers->AddComponent<MSound>();
    sound->_soundsConfig = New<SoundsConfig>();
    sound->_musicSource = managers->AddComponent<AudioSource>();
    sound->_soundSource = managers->AddComponent<AudioSource>();
    camera = managers->AddComponent<MCamera>();
    camera->_mainCamera = mainCamera->GetComponent<Camera>();
    tools = managers->AddComponent<MTools>();
    arrows = managers->AddComponent<MArrows>();
    advertising = managers->AddComponent<MAdvertising>();
    analytics = managers->AddComponent<MAnalytics>();
    input = managers->AddComponent<MInput>();
    // Turns the stick on, which is why the three parts created with the canvas are assigned right
    // after.
    input->_useJoyStick = true;
    input->_joystickGroup = joystickGroup;
    input->_stickArea = area;
    input->_stick = knob;
    // The last chance for a test to change a manager's fields or add objects: everything is wired,
    // but the managers are still inactive. Without a callback this is skipped.
    if (beforeStart) beforeStart();
    managers->SetActive(true);
}

// The usual way in. Levels are on disk before the managers start, and the log is cleared at the
// end so that a test finds only its own messages in it.
void GameTest::Start() {
    WriteLevels();
    Build();
    host.log().Clear();
}

// Counts frame time, not real time, so the limit does not depend on the machine's speed. The
// condition is checked before each step: if it already holds, no frame runs. With a limit of 0 one
// frame still runs, because the time must exceed the limit to give up.
bool GameTest::StepUntil(const std::function<bool()>& done, double seconds) {
    double elapsed = 0;
    while (!done()) {
        if (elapsed > seconds) return false;
        host.Step();
        elapsed += platform::testing::TestHost::kFrame;
    }
    return true;
}

// The load spreads over several frames, so it is stepped until the task completes. A failed ASSERT
// leaves this function only; the caller goes on.
void GameTest::LoadLevel() {
    Task<> task = world->LoadLevel(data->CurrentRegion(), data->CurrentRegionLevel());
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); })) << ::testing::PrintToString(TakeLog());
    task.Result();
    ASSERT_TRUE(world->CurrentLevel.Value()) << ::testing::PrintToString(TakeLog());
}

void GameTest::StartRound() {
    // A level that a test has already loaded is kept, along with whatever was changed in it.
    if (!world->LevelLoaded.Value()) LoadLevel();
    // As the lobby's play button does, within a frame's update (the egg breaks and the player spawns
    // there, and its components start before the frame ends).
    rx::EveryUpdate().First().Subscribe([this](int64_t) {
        // Forget lets the round run on without being waited for. The subscription fires once, in
        // the first frame stepped below, and the wait ends when the player is reported as born.
        game->LaunchRound().Forget();
        tools->StartRoundAfterTapPlayButton.Execute();
    });
    ASSERT_TRUE(StepUntil([&] { return tools->PlayerWasBorn.Value(); })) << ::testing::PrintToString(TakeLog());
}

// Gives null both before the managers exist and while no level is loaded, so tests may ask at any
// stage.
LevelData* GameTest::Level() const {
    return world ? world->CurrentLevel.Value().get() : nullptr;
}

// Also null between loading a level and the start of the round, as the player is spawned only
// then.
Vornek::Tuv_Tamplate::Components::CPlayer* GameTest::Player() const {
    LevelData* level = Level();
    return level ? level->Player().get() : nullptr;
}

// The fixture's touches all use finger 0. They are just queued here and take effect in the next
// step; a test with several fingers uses the injector directly.
void GameTest::TouchDown(Vector2 position) {
    inject.TouchDown(0, position);
}

void GameTest::TouchMove(Vector2 position) {
    inject.TouchMove(0, position);
}

void GameTest::TouchUp(Vector2 position) {
    inject.TouchUp(0, position);
}

// Returns each entry as its type, a colon and the text, then empties the log, so a second call
// gives only what was logged in between.
Lines GameTest::TakeLog() {
    Lines lines;
    for (auto& e : host.log().Entries()) lines.push_back(std::string(ToString(e.type)) + ": " + e.text);
    host.log().Clear();
    return lines;
}

// Takes the whole log, so the lines that do not match are gone as well. To check for two different
// parts, call TakeLog once and search its result.
Lines GameTest::TakeLogWith(const std::string& part) {
    Lines lines;
    for (const std::string& line : TakeLog())
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

// The tag is part of the returned string, so comparing with it checks the colour as well as the
// words.
std::string Gray(const std::string& text) {
    return "<color=#adadad>" + text + "</color>";
}

std::string Red(const std::string& text) {
    return "<color=#e34234>" + text + "</color>";
}

}  // namespace gametesting

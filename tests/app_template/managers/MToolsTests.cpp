// The tools manager's diets, form switching, edible test and scale bounce.
#include <gtest/gtest.h>

#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Corvale::EAllObjectTypes;
using Vornek::Quillmore::Components::CAllObjectTypes;

namespace {

using MToolsTest = GameTest;

// The tests call MTools directly on small objects made on the spot, after Build has set up the
// managers and configurations. Kind supplies the creatures and foods: a new scene object whose
// component carries a kind and, if given, a diet. The functions called on the class need just
// their arguments, while those called through tools also use the game's tables, such as the
// configured diets and the food data.
CAllObjectTypes* Kind(EAllObjectTypes kind, std::vector<EAllObjectTypes> diet = {}) {
    auto* types = SceneObject::Create("Kind")->AddComponent<CAllObjectTypes>();
    types->ItemType = kind;
    types->PreferFoodTypes() = std::move(diet);
    return types;
}

TEST_F(MToolsTest, ACreatureCanEatWhatItsDietHolds) {
    Build();
    struct Case {
        const char* name;
        std::vector<EAllObjectTypes> diet;
        EAllObjectTypes target;
        bool canEat;
    };
    // The diet alone decides: an empty one refuses everything, and a creature's own kind is edible
    // once it is listed.
    const Case cases[] = {
        {"empty diet", {}, EAllObjectTypes::Berries, false},
        {"in the diet", {EAllObjectTypes::Pines, EAllObjectTypes::Berries}, EAllObjectTypes::Berries, true},
        {"not in the diet", {EAllObjectTypes::Pines}, EAllObjectTypes::Palms, false},
        {"its own kind", {EAllObjectTypes::Velociraptor3}, EAllObjectTypes::Velociraptor3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MTools::CheckDinoFoodPreference(*Kind(EAllObjectTypes::Velociraptor3, c.diet), *Kind(c.target)),
                  c.canEat)
            << c.name;
}

TEST_F(MToolsTest, SettingTheDietReplacesIt) {
    Build();
    // Starts with Eggs so that a leftover entry would show. The call is made twice because
    // appending would double the list.
    CAllObjectTypes* raptor = Kind(EAllObjectTypes::Stegosaurus2, {EAllObjectTypes::Eggs});
    tools->SetDinoFoodPreferences(*raptor);
    tools->SetDinoFoodPreferences(*raptor);
    // The kind's numeric value is the index into the configured list, here 2.
    EXPECT_EQ(raptor->PreferFoodTypes(), configs.diets->_listDinoPreference[2].types);

    CAllObjectTypes* berries = Kind(EAllObjectTypes::Berries);
    // A try block instead of EXPECT_THROW, so that the message can be checked too. Berries has the
    // value 9, one past the last index of a list of nine.
    try {
        tools->SetDinoFoodPreferences(*berries);
        ADD_FAILURE() << "a kind without a diet must be refused";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "DinoPreferencesConfig._listDinoPreference has no entry 9 (9 entries)");
    }
}

TEST_F(MToolsTest, OnlyTheChosenFormStaysActive) {
    Build();
    std::vector<Ref<SceneObject>> forms = {SceneObject::Create("0"), SceneObject::Create("1"),
                                           SceneObject::Create("2")};
    auto active = [&forms] {
        std::vector<bool> flags;
        for (auto& f : forms) flags.push_back(f->activeSelf());
        return flags;
    };
    MTools::SetNewSkinsForPlayer(forms, 1);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
    // Choosing the form that is already active must not switch it off.
    MTools::SetNewSkinsForPlayer(forms, 1);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
    // Index 5 lies outside the three forms, and the check has to come before any form is switched,
    // or the list would be left half changed.
    EXPECT_THROW(MTools::SetNewSkinsForPlayer(forms, 5), std::out_of_range);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false})) << "a refused form changes nothing";
}

TEST_F(MToolsTest, TheEdibleTestLooksUpTheFoodByCollider) {
    Build();
    auto* collider = SceneObject::Create("Berry")->AddComponent<BoxCollider>();
    EXPECT_FALSE(tools->CanIEatThisTarget(*collider));
    // The entry's value is null on purpose: the presence of the collider as a key makes it edible,
    // not what is stored under it.
    game->FoodData()[Ref<Collider>(collider)] = nullptr;
    EXPECT_TRUE(tools->CanIEatThisTarget(*collider));
}

TEST_F(MToolsTest, ScalingAlwaysReturnsToOne) {
    Build();
    Ref<SceneObject> object = SceneObject::Create("Bouncer");
    // Starting at 2 tells a return to one apart from a return to the scale the object had before.
    object->transform().SetLocalScale(Vector3(2, 2, 2));
    tools->ScaleObject(*object, 0.2f, Vector3(3, 3, 3));
    // Exactly the given duration, so the scale is at its peak of 3; the 0.25 s that follow cover
    // the way back.
    host.Advance(0.2);
    EXPECT_EQ(object->transform().localScale(), Vector3(3, 3, 3));
    host.Advance(0.25);
    EXPECT_EQ(object->transform().localScale(), Vector3::one());
}

}  // namespace

// The registry is filled in its own order, one await after another, whatever order the managers
// register in.
#include <gtest/gtest.h>

#include <map>

#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/M.h"
#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/world/MWorld.h"
#include "tests/support/GameFixture.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using namespace gametesting;

namespace {

using PopulateManagersTest = GameTest;

// Switches off all fourteen managers, starts PopulateManagers(), then enables them one at a time
// in an order unlike the registry's. After each enabling one frame runs and the journal records
// how far the registry is filled from its front. The journal shows that filling waits at the first
// manager still absent, then passes in one go over those that registered earlier.
TEST_F(PopulateManagersTest, FillsTheRegistryInItsOrderAsTheManagersRegister) {
    std::map<std::string, Behaviour*> byName;
    Build(
        [&] {
            byName = {{"Game", game},
                      {"World", world},
                      {"Data", data},
                      {"Config", config},
                      {"Gui", gui},
                      {"Vibrations", vibrations},
                      {"RateUs", rateUs},
                      {"Pool", pool},
                      {"Sound", sound},
                      {"Camera", camera},
                      {"Tools", tools},
                      {"Arrows", arrows},
                      {"Advertising", advertising},
                      {"Analytics", analytics}};
            // Held back while the fixture is built, so that a manager registers only when the loop
            // below enables it.
            for (auto& [name, manager] : byName) manager->SetEnabled(false);
        },
        false);
    auto* core = SceneObject::Create("AppCore")->AddComponent<AppCore>();
    TakeLog();
    // The task is kept because it stays suspended across the loop; its completion is checked once
    // the last manager is in.
    Task<> populate = core->PopulateManagers();

    // The registry's own order. Each entry pairs a field's name with a captureless lambda, which
    // converts to a plain function pointer and reads the field when called, not when the list is
    // made.
    const std::vector<std::pair<std::string, bool (*)()>> order = {
        {"Game", [] { return bool(M::Game); }},
        {"World", [] { return bool(M::World); }},
        {"Data", [] { return bool(M::Data); }},
        {"Config", [] { return bool(M::Config); }},
        {"Gui", [] { return bool(M::Gui); }},
        {"Vibrations", [] { return bool(M::Vibrations); }},
        {"RateUs", [] { return bool(M::RateUs); }},
        {"Pool", [] { return bool(M::Pool); }},
        {"Sound", [] { return bool(M::Sound); }},
        {"Camera", [] { return bool(M::Camera); }},
        {"Tools", [] { return bool(M::Tools); }},
        {"Arrows", [] { return bool(M::Arrows); }},
        {"Advertising", [] { return bool(M::Advertising); }},
        {"Analytics", [] { return bool(M::Analytics); }},
    };
    // The managers that others await (the configuration and the pools) come first.
    const Lines activation = {"Config", "Pool",       "Analytics", "Advertising", "Sound",  "Data",  "World",
                              "Gui",    "Vibrations", "Game",      "RateUs",      "Camera", "Tools", "Arrows"};
    Lines journal;
    for (const std::string& name : activation) {
        byName[name]->SetEnabled(true);
        // One frame is enough for the enabled manager to register and for the waiting task to move
        // on through those already present.
        host.Step();
        std::string filled;
        for (auto& [field, isSet] : order) {
            // Stopping at the first empty field makes the text the unbroken run of filled fields
            // from the front.
            if (!isSet()) break;
            filled += (filled.empty() ? "" : " ") + field;
        }
        journal.push_back(name + ": " + filled);
    }
    // Nine managers register with nothing to show, since Game, the first awaited, is enabled
    // tenth. Its arrival fills six fields at once and the task stops at RateUs. RateUs then also
    // lets Pool and Sound through, enabled second and fifth, and Arrows, the last, releases
    // Advertising and Analytics.
    EXPECT_EQ(journal, (Lines{"Config: ", "Pool: ", "Analytics: ", "Advertising: ", "Sound: ", "Data: ", "World: ",
                              "Gui: ", "Vibrations: ", "Game: Game World Data Config Gui Vibrations",
                              "RateUs: Game World Data Config Gui Vibrations RateUs Pool Sound",
                              "Camera: Game World Data Config Gui Vibrations RateUs Pool Sound Camera",
                              "Tools: Game World Data Config Gui Vibrations RateUs Pool Sound Camera Tools",
                              "Arrows: Game World Data Config Gui Vibrations RateUs Pool Sound Camera Tools Arrows "
                              "Advertising Analytics"}));
    EXPECT_TRUE(populate.IsCompletedSuccessfully());
    for (auto& [field, isSet] : order) {
        (void)field;
        EXPECT_TRUE(isSet());
    }
    // The first and last fields are compared by address, to show that they hold the fixture's own
    // managers.
    EXPECT_EQ(M::Game.get(), game);
    EXPECT_EQ(M::Analytics.get(), analytics);
}

}  // namespace

/*
 * Takes systems through their whole life: a start held back by a gate, frame hooks, disabling,
 * tags, dependency checks, waiting tasks and the catalog. The `open` gate lets a test decide when
 * a start completes, and opening it resumes the start inside SetValue, so many checks need no
 * frame. Failed starts and unmet dependencies do not reach the test as exceptions but as log
 * lines, which is why the log is compared exactly and emptied before the part that matters.
 */
#include "architecture/ecs/Systems.h"

#include "architecture/ecs/SystemsContainer.h"
#include "platform/core/ArgumentMissingError.h"
#include "tests/architecture/ArchitectureFixture.h"
#include "tests/architecture/ecs/TestSystems.h"

namespace architecturetests {
namespace {

using namespace platform;
using namespace Tessaly::Core;
using Lines = std::vector<std::string>;

struct SystemsTest : ArchitectureTest {
    // A system whose start waits until `open` is set (it is set already unless `gated`).
    template <class T>
    T* AddSystem(const std::string& name, bool gated = false) {
        // Activation enables the system, and its start runs straight through an open gate, so the
        // gate has to be closed while the object is still inactive.
        auto object = Inactive(name);
        T* system = object->AddComponent<T>();
        if (gated) system->open.SetValue(false);
        object->SetActive(true);
        return system;
    }
};

TEST_F(SystemsTest, HooksRunOnlyOnceTheStartHasCompleted) {
    BSPlain* plain = AddSystem<BSPlain>("Plain", true);
    host.StepFrames(2, 0.02);
    EXPECT_FALSE(plain->isInitialized());
    EXPECT_EQ(plain->updates + plain->physicsSteps + plain->afterUpdates, 0);

    plain->open.SetValue(true);
    EXPECT_TRUE(plain->isInitialized());
    // A frame of 0.02 s brings exactly one physics step here, so all three counters reach 2.
    host.StepFrames(2, 0.02);
    EXPECT_EQ(plain->updates, 2);
    EXPECT_EQ(plain->physicsSteps, 2);
    EXPECT_EQ(plain->afterUpdates, 2);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(SystemsTest, DisablingDuringTheStartEndsItWithACancellationAndNoDependencyCheck) {
    BSGated* gated = AddSystem<BSGated>("Gated", true);
    gated->SetEnabled(false);
    // OnSystemDisable runs even though the start never completed, so it must cope with a system
    // that is only partly set up.
    EXPECT_EQ(gated->disables, 1);
    // Opening the gate afterwards does not revive the cancelled start. BSGated requires BSMissing,
    // so a finished start would have added an error to the log.
    gated->open.SetValue(true);
    EXPECT_FALSE(gated->isInitialized());
    EXPECT_EQ(TakeLog(), Lines{"Exception: The operation was canceled."});

    // A start that completes runs the dependency check: BSMissing is nowhere.
    gated->SetEnabled(true);
    EXPECT_TRUE(gated->isInitialized());
    EXPECT_EQ(TakeLog(),
              Lines{"Error: Missing required system! EntitySystem = Tests.BSGated; requiredSystem = Tests.BSMissing"});
}

TEST_F(SystemsTest, InitializedStaysSetWhileDisabledAndStartsOverOnTheNextEnable) {
    BSPlain* plain = AddSystem<BSPlain>("Plain");
    ASSERT_TRUE(plain->isInitialized());
    plain->SetEnabled(false);
    // The flag tells that the last start completed, not that the system is running; code that
    // needs a running system has to check enabled() as well.
    EXPECT_TRUE(plain->isInitialized());
    host.Step(0.02);
    EXPECT_EQ(plain->updates, 0);

    // With the gate open the new start would complete inside SetEnabled, and the reset of the flag
    // could not be observed.
    plain->open.SetValue(false);
    plain->SetEnabled(true);
    EXPECT_FALSE(plain->isInitialized());
    plain->open.SetValue(true);
    EXPECT_TRUE(plain->isInitialized());
}

TEST_F(SystemsTest, AFailingStartIsLoggedAndLeavesTheSystemUninitialised) {
    // Built by hand because failInside must be set before activation starts the system.
    auto object = Inactive("Plain");
    BSPlain* plain = object->AddComponent<BSPlain>();
    plain->failInside = true;
    object->SetActive(true);
    EXPECT_FALSE(plain->isInitialized());
    Task<> wait = Systems::SystemInitialization<BSPlain>();
    host.StepFrames(3);
    // A waiter is not told of the failure: its task stays pending for as long as no start
    // succeeds.
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_EQ(TakeLog(), Lines{"Exception: BSPlain could not start"});
}

TEST_F(SystemsTest, TagsAreDistinctInOrderAndSwitchTheSystemsThatCarryThem) {
    BSPlain* plain = AddSystem<BSPlain>("Plain");
    BSGated* gated = AddSystem<BSGated>("Gated");
    // Discards the error that BSGated's completed start logs about BSMissing.
    TakeLog();
    EXPECT_EQ(plain->Tags(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(gated->Tags(), std::vector<std::string>{"Beta"});

    // No system carries this tag, so the call changes nothing.
    Systems::DisableSystemsWithTag("Delta");
    Systems::DisableSystemsWithTag("beta");  // tags are case-sensitive
    EXPECT_TRUE(plain->enabled() && gated->enabled());
    Systems::DisableSystemsWithTag("Beta");
    EXPECT_FALSE(plain->enabled() || gated->enabled());
    // Gamma belongs to BSPlain alone, so BSGated stays off although the two share Beta.
    Systems::EnableSystemsWithTag("Gamma");
    EXPECT_TRUE(plain->enabled());
    EXPECT_FALSE(gated->enabled());
    Systems::EnableAllRegisteredSystems();
    EXPECT_TRUE(gated->enabled());
    Systems::DisableAllRegisteredSystems();
    EXPECT_FALSE(plain->enabled() || gated->enabled());
}

TEST_F(SystemsTest, TheDependencyCheckNamesEachMissingOrDisabledClassOnce) {
    BSGated* gated = AddSystem<BSGated>("Gated");
    // BSGated stays in the catalog but is disabled, which the check treats like a missing system.
    gated->SetEnabled(false);
    AddSystem<BSPlain>("Plain");
    TakeLog();
    AddSystem<BSNeedsOthers>("NeedsOthers");
    // BSNeedsOthers lists BSGated twice, yet one line is logged; BSPlain is enabled and is not
    // named.
    EXPECT_EQ(TakeLog(), Lines{"Error: Missing required system! EntitySystem = Tests.BSNeedsOthers; requiredSystem = "
                               "Tests.BSGated"});
}

TEST_F(SystemsTest, WaitingForAllBeforeAnySystemExistsLetsOneTickPass) {
    Task<> empty = Systems::AllSystemsInitialization();
    EXPECT_FALSE(empty.IsCompleted());
    host.Step();
    EXPECT_TRUE(empty.IsCompleted());

    Task<> all = Systems::AllSystemsInitialization();
    BSPlain* plain = AddSystem<BSPlain>("Plain", true);  // catalogued before the tick is over
    // The wait looks at the catalog after its tick, so it finds Plain, added after the call, and
    // now depends on its gate.
    host.Step();
    EXPECT_FALSE(all.IsCompleted());
    plain->open.SetValue(true);
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(SystemsTest, WaitingForATagOrAClass) {
    BSPlain* plain = AddSystem<BSPlain>("Plain", true);
    Task<> beta = Systems::SystemsWithTagInitialization("Beta");
    Task<> none = Systems::SystemsWithTagInitialization("Delta");
    Task<> byClass = Systems::SystemInitialization<BSPlain>();
    // Despite the variable's name this task completes: a class that is not in the catalog is
    // logged as an error and not waited for. A tag without systems completes too, but without a
    // log line.
    Task<> never = Systems::SystemInitialization<BSMissing>();
    host.Step();
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_TRUE(never.IsCompleted());
    EXPECT_FALSE(beta.IsCompleted() || byClass.IsCompleted());
    EXPECT_EQ(TakeLog(), Lines{"Error: System Tests.BSMissing is not cataloged."});
    plain->open.SetValue(true);
    EXPECT_TRUE(beta.IsCompleted() && byClass.IsCompleted());
}

TEST_F(SystemsTest, ADuplicateIsRefusedAndItsDestructionLeavesTheFirstCatalogued) {
    BSPlain* first = AddSystem<BSPlain>("First");
    BSPlain* second = AddSystem<BSPlain>("Second");
    EXPECT_EQ(TakeLog(), Lines{"Error: [SystemsContainer]: Couldn't add system to catalog Tests.BSPlain -> Second! "
                               "Another instance of this system is already added."});
    // Both objects share one class key, so removal has to compare the instance as well; otherwise
    // destroying the refused one would drop the first from the catalog.
    Object::DestroyImmediate(second->ownerOrNull());
    EXPECT_TRUE(SystemsContainer::Instance()->CatalogedSystem(typeid(BSPlain)) == first);
    Object::DestroyImmediate(first->ownerOrNull());
    EXPECT_FALSE(SystemsContainer::Instance()->CheckIfSystemCataloged(typeid(BSPlain)));
    EXPECT_THROW(SystemsContainer::Instance()->AddSystemToCatalog(nullptr, typeid(BSPlain)), ArgumentMissingError);
}

TEST_F(SystemsTest, MarkedClassesAreCreatedOnTheContainerAfterTheFirstSceneInRegistrationOrder) {
    // Placed before the automatic pass, which must then keep this instance and create no second
    // one.
    BSAutoSecond* placed = AddSystem<BSAutoSecond>("Placed");
    // Triggers the automatic creation directly, without loading a scene.
    host.engine().FirstSceneLoaded();
    EXPECT_EQ(TakeLog(), Lines{"Log: System Tests.BSAutoSecond is already registered."});

    std::vector<std::string> catalogued;
    for (auto& system : SystemsContainer::Instance()->CatalogedSystems()) {
        // typeid of the dereferenced pointer yields the concrete class and not the base class the
        // catalog hands out.
        catalogued.push_back(TypeRegistry::NameOf(typeid(*system.get())) + " on " + system->objectName());
        EXPECT_TRUE(system->isInitialized());
    }
    // BSAutoBase is marked but abstract, so it is not created; BSAutoInherited is created through
    // the mark it inherits.
    EXPECT_EQ(catalogued, (Lines{"Tests.BSAutoSecond on Placed", "Tests.BSAutoFirst on SystemsContainer",
                                 "Tests.BSAutoInherited on SystemsContainer"}));
    EXPECT_TRUE(SystemsContainer::Instance()->sceneObject()->persistent());
    EXPECT_TRUE(SystemsContainer::Instance()->CatalogedSystem(typeid(BSAutoSecond)) == placed);
}

}  // namespace
}  // namespace architecturetests

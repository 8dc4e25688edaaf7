/*
 * Checks how managers are catalogued when created, registered when their initialisation completes,
 * and delivered to code that waits for them. Where the moment of registration matters, a manager
 * is added to an inactive object, its gate or failure switch is set, and only then is the object
 * activated. A wait ends either inside the call that registers its manager or after thirty seconds
 * of stepped unscaled time, with none as its result and two error lines. The log is read whole, so
 * an unexpected line fails a test as surely as a missing one.
 */
#include "architecture/ManagersContainer.h"

#include <source_location>

#include "platform/core/Time.h"

#include "architecture/Managers.h"
#include "platform/core/ArgumentMissingError.h"
#include "tests/architecture/ArchitectureFixture.h"
#include "tests/architecture/TestManagers.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// The object is active from the start, so initialisation begins inside AddComponent; a manager
// with nothing to wait for is already registered when this returns. Use an inactive object instead
// when fields must be set first.
template <class T>
T* AddManager(const std::string& name) {
    return SceneObject::Create(name)->AddComponent<T>();
}

// The two time-out lines of a wait for `type` started at `where`: the first compared whole, the
// stack trace by its first line (the caller), then the call stack.
void ExpectTimeOutLines(const Lines& log, const std::string& type, const std::source_location& where) {
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Error: [ManagersContainer]: Awaiting for " + type + " Manager timed out!");
    // Callers pass the same location to the wait and to this check, so the line expected here is
    // the one where they captured it.
    const std::string head = "Error: StackTrace: " + Log::Where(where);
    EXPECT_EQ(log[1].substr(0, head.size()), head);
    const std::string rest = log[1].substr(head.size());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // an empty rest is accepted for a trace without further frames.
    EXPECT_TRUE(rest.empty() || rest.rfind("\n  at ", 0) == 0) << rest;
}

using ManagersContainerTest = ArchitectureTest;

TEST_F(ManagersContainerTest, CataloguesAtCreationAndResolvesOnceInitialised) {
    MAlpha* alpha = AddManager<MAlpha>("Alpha");
    ManagersContainer* container = ManagersContainer::Instance();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->objectName(), "ManagersContainer");
    EXPECT_TRUE(container->sceneObject()->persistent());
    EXPECT_EQ(container->CatalogedManagersTypes(), std::vector<std::type_index>{typeid(MAlpha)});
    EXPECT_TRUE(Managers::Resolve<MAlpha>() == alpha);
    EXPECT_TRUE(Managers::Resolve<MGated>() == none);

    // Already registered: the wait completes inside the call, without a time-out and without a line.
    Task<Ref<MAlpha>> wait = Managers::ResolveAsync<MAlpha>();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.Result() == alpha);
    // Sixty seconds pass, twice the time-out, so a timer left running by the completed wait would
    // show up in the log.
    host.StepFrames(3, 20.0);
    EXPECT_EQ(TakeLog(), Lines{});
}

// Seconds that pass before the manager is created; at 30 the wait has timed out first.
struct ResolveAsyncWait : ArchitectureTest, ::testing::WithParamInterface<int> {};

TEST_P(ResolveAsyncWait, ResolvesUntilThirtySecondsOfUnscaledTimeThenYieldsNone) {
    const int seconds = GetParam();
    Time::SetTimeScale(0.5f);  // the time-out counts unscaled time
    const std::source_location here = std::source_location::current();
    Task<Ref<MGated>> wait = Managers::ResolveAsync<MGated>(here);
    // With the scale at 0.5, thirty steps make only 15 s of scaled time, so the case of 30 can
    // time out only if the unscaled clock is counted.
    for (int i = 0; i < seconds; ++i) host.Step(1.0);
    if (seconds < 30) {
        EXPECT_FALSE(wait.IsCompleted());
        MGated* gated = AddManager<MGated>("Gated");
        // No frame is stepped after the manager is added: its registration completes the wait
        // directly.
        ASSERT_TRUE(wait.IsCompleted());
        EXPECT_TRUE(wait.Result() == gated);
        EXPECT_EQ(TakeLog(), Lines{});
    } else {
        ASSERT_TRUE(wait.IsCompleted());
        EXPECT_TRUE(wait.Result() == none);
        ExpectTimeOutLines(TakeLog(), "Tests.MGated", here);
    }
    Time::SetTimeScale(1.0f);
}

// The cases are no time at all, the last whole second before the limit, and the limit itself,
// which already counts as timed out.
INSTANTIATE_TEST_SUITE_P(Seconds, ResolveAsyncWait, ::testing::Values(0, 29, 30));

TEST_F(ManagersContainerTest, AWaiterForAClassIgnoresASubclass) {
    const std::source_location here = std::source_location::current();
    Task<Ref<MAlpha>> wait = Managers::ResolveAsync<MAlpha>(here);
    MAlphaChild* child = AddManager<MAlphaChild>("Child");
    // The subclass registers under its base's class, but the wait wants that exact class.
    EXPECT_TRUE(Managers::Resolve<MAlpha>() == child);
    EXPECT_FALSE(wait.IsCompleted());
    for (int i = 0; i < 30; ++i) host.Step(1.0);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.Result() == none);
    ExpectTimeOutLines(TakeLog(), "Tests.MAlpha", here);
}

TEST_F(ManagersContainerTest, DisablingDuringInitialisationSkipsTheRegistrationAndReEnablingStartsAgain) {
    auto object = Inactive("Gated");
    MGated* gated = object->AddComponent<MGated>();
    // A closed gate holds the initialisation open, so the manager is active but not yet
    // registered.
    gated->open.SetValue(false);
    object->SetActive(true);
    EXPECT_TRUE(Managers::Resolve<MGated>() == none);

    object->SetActive(false);
    gated->open.SetValue(true);  // the first initialisation completes now, after the disable
    EXPECT_TRUE(Managers::Resolve<MGated>() == none);

    object->SetActive(true);
    // One initialisation per activation: the first ended while the object was inactive and
    // registered nothing, the second found the gate open and registered inside SetActive.
    EXPECT_EQ(gated->initializations, 2);
    EXPECT_TRUE(Managers::Resolve<MGated>() == gated);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(ManagersContainerTest, AnAbortedManagerMakesTheRegistrationOfAllWaitThirtySeconds) {
    AddManager<MAlpha>("Alpha");
    auto object = Inactive("Gated");
    // The aborted manager stays in the catalogue without ever registering, so the wait for all has
    // something to wait for until its time-out.
    object->AddComponent<MGated>()->abortInside = true;
    object->SetActive(true);
    EXPECT_TRUE(Managers::Resolve<MGated>() == none);

    const std::source_location here = std::source_location::current();
    Task<> all = Managers::AllManagersRegistration(here);
    for (int i = 0; i < 29; ++i) host.Step(1.0);
    EXPECT_FALSE(all.IsCompleted());
    host.Step(1.0);
    // The wait for all completes normally even though one manager is absent, so its completion
    // alone does not prove that every manager can be resolved.
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_TRUE(Managers::Resolve<MGated>() == none);
    ExpectTimeOutLines(TakeLog(), "Tests.MGated", here);
}

TEST_F(ManagersContainerTest, TheRegistrationOfAllFollowsTheCatalogueAsItChanges) {
    EXPECT_TRUE(Managers::AllManagersRegistration().IsCompleted());  // empty catalogue

    auto first = Inactive("Gated");
    MGated* gated = first->AddComponent<MGated>();
    gated->open.SetValue(false);
    first->SetActive(true);
    Task<> all = Managers::AllManagersRegistration();

    auto second = Inactive("Late");
    MLate* late = second->AddComponent<MLate>();
    late->open.SetValue(false);
    second->SetActive(true);  // catalogued while the walk waits for the first class
    Object::DestroyImmediate(AddManager<MAlpha>("Gone")->ownerOrNull());  // leaves before its turn

    // This releases the class the walk was waiting for, but the walk goes on to the one catalogued
    // meanwhile. The manager already destroyed must not hold it up.
    gated->open.SetValue(true);
    EXPECT_FALSE(all.IsCompleted());
    late->open.SetValue(true);
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(ManagersContainerTest, ForceRegistrationRegistersAtOnceAndOnlyOnce) {
    MAlpha* alpha = AddManager<MAlpha>("Alpha");
    alpha->ForceRegistration();
    EXPECT_EQ(TakeLog(), Lines{"Log: [Manager]: Manager Tests.MAlpha is already registered."});
    EXPECT_TRUE(Managers::Resolve<MAlpha>() == alpha);

    auto object = Inactive("Gated");
    MGated* gated = object->AddComponent<MGated>();
    gated->open.SetValue(false);
    object->SetActive(true);
    // Registers while the gate is still closed, without waiting for the initialisation to finish.
    gated->ForceRegistration();
    EXPECT_TRUE(Managers::Resolve<MGated>() == gated);
    gated->open.SetValue(true);  // the completion registers nothing a second time
    EXPECT_TRUE(Managers::Resolve<MGated>() == gated);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(ManagersContainerTest, ADuplicateIsRefusedAndLeavesTheFirstInstanceRegisteredAndCatalogued) {
    MAlpha* first = AddManager<MAlpha>("First");
    MAlpha* second = AddManager<MAlpha>("Second");
    // The second instance is refused twice, once for the catalogue and once for the registration,
    // and its object lives on.
    EXPECT_EQ(TakeLog(), (Lines{"Error: [ManagersContainer]: Couldn't add Tests.MAlpha manager to catalog Another "
                                "instance of this manager is already added.",
                                "Error: [ManagersContainer]: Couldn't register manager Tests.MAlpha -> Second! "
                                "Another instance of this manager is already registered."}));
    // Both instances share one class, so taking entries out by class alone would remove the first
    // one's. Disabling and then destroying the refused instance must leave them untouched.
    second->SetEnabled(false);
    EXPECT_TRUE(Managers::Resolve<MAlpha>() == first);
    Object::DestroyImmediate(second->ownerOrNull());
    EXPECT_TRUE(Managers::Resolve<MAlpha>() == first);
    EXPECT_EQ(ManagersContainer::Instance()->CatalogedManagersTypes(), std::vector<std::type_index>{typeid(MAlpha)});

    // The first instance's own disable and destruction do take its entries out.
    first->SetEnabled(false);
    EXPECT_TRUE(Managers::Resolve<MAlpha>() == none);
    Object::DestroyImmediate(first->ownerOrNull());
    EXPECT_TRUE(ManagersContainer::Instance()->CatalogedManagersTypes().empty());
}

TEST_F(ManagersContainerTest, AWaitSkipsALastRegisteredManagerThatWasUnregistered) {
    MAlpha* alpha = AddManager<MAlpha>("Alpha");
    // Disabling takes the registration out, so the wait below must not be satisfied by the
    // instance that registered last.
    alpha->SetEnabled(false);
    Task<Ref<MAlpha>> wait = Managers::ResolveAsync<MAlpha>();
    EXPECT_FALSE(wait.IsCompleted());
    alpha->SetEnabled(true);  // the same instance registers again
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.Result() == alpha);
}

// A waiter's continuation that completes another manager's registration (a manager that awaited the
// first one) does not hide the first registration from the waiters after it.
TEST_F(ManagersContainerTest, ARegistrationDuringANotificationReachesEveryWaiter) {
    auto late = Inactive("Late");
    auto* gated = late->AddComponent<MLate>();
    gated->open.SetValue(false);
    late->SetActive(true);
    MAlpha* alpha = AddManager<MAlpha>("Alpha");
    // Unregistered again so that the waits below stay pending until the manager is enabled once
    // more.
    alpha->SetEnabled(false);
    // The manager is a parameter and not a capture because a coroutine keeps its parameters in its
    // own frame, while captures stay in the lambda object.
    auto opener = [](MLate* manager) -> Task<> {
        co_await Managers::ResolveAsync<MAlpha>();
        manager->open.SetValue(true);  // MLate registers inside this continuation
    };
    // The order of the waits matters: this one is queued ahead of the second, so its continuation
    // registers MLate before the second waiter has been told about MAlpha.
    Task<> first = opener(gated);
    Task<Ref<MAlpha>> second = Managers::ResolveAsync<MAlpha>();
    Task<Ref<MLate>> third = Managers::ResolveAsync<MLate>();
    // One call settles all three: MAlpha registers, the first continuation opens the gate, MLate
    // registers within it, and the second waiter must still receive MAlpha and not the newer
    // registration.
    alpha->SetEnabled(true);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result() == alpha);
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_TRUE(third.Result() == gated);
}

TEST_F(ManagersContainerTest, AFailedInitialisationRegistersNothingAndIsLogged) {
    auto object = Inactive("Gated");
    object->AddComponent<MGated>()->failInside = true;
    object->SetActive(true);
    EXPECT_TRUE(Managers::Resolve<MGated>() == none);
    // The failure does not escape from SetActive; it appears only as this one log line.
    EXPECT_EQ(TakeLog(), Lines{"Exception: the gate broke"});
}

TEST_F(ManagersContainerTest, RegisteringOrUnregisteringNoneIsAContractViolation) {
    ManagersContainer* container = ManagersContainer::Instance();
    for (bool registering : {true, false}) {
        try {
            if (registering) {
                container->RegisterManager<MAlpha>(nullptr);
            } else {
                container->UnregisterManager<MAlpha>(nullptr);
            }
            // Reached only when the call returns normally; both calls must throw at once and name
            // the same parameter.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentMissingError& error) {
            EXPECT_EQ(error.parameterName(), "manager");
        }
    }
}

}  // namespace
}  // namespace architecturetests

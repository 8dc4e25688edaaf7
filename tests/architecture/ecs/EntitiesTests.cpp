/*
 * Builds scene objects with components and systems, lets the host run frames, and compares the
 * exact lines written to one shared journal. The systems' hooks, the pulse subscriptions and the
 * container's update notification write to that same journal, so the order of the lines shows the
 * order of events. Taking the journal empties it, and a check sees just what happened since the
 * previous take. A new object's components start in the next frame, so most tests step the host
 * once and discard those first lines before the change they are about.
 */
#include "architecture/ecs/Entity.h"

#include "architecture/ecs/EntitiesContainer.h"
#include "architecture/ecs/SystemsEntityDisposableExtension.h"
#include "platform/core/ArgumentMissingError.h"
#include "tests/architecture/ArchitectureFixture.h"
#include "tests/architecture/ecs/TestSystems.h"

namespace architecturetests {
namespace {

using namespace platform;
using namespace Tessaly::Core;
using Lines = std::vector<std::string>;

struct EntitiesTest : ArchitectureTest {
    EntitiesTest() {
        // The journal is a function-local static that outlives a test, so lines left by an earlier
        // one would otherwise show up in this one's comparisons.
        Journal().clear();
        // Recomputations are noted beside the systems' own lines, so a single comparison also
        // checks which of the two came first.
        EntitiesContainer::Instance()->EntityRegistrationUpdated.Subscribe(
            [](const Ref<Entity>& entity) { Journal().push_back("updated " + entity->objectName()); });
    }
    // An entity object whose components start in the next frame.
    template <class... C>
    static Ref<SceneObject> MakeEntity(const std::string& name) {
        // The comma fold below adds the components in the order of the template arguments.
        auto object = SceneObject::Create(name);
        (object->AddComponent<C>(), ...);
        return object;
    }
    template <class T>
    static T* AddSystem(bool gated = false) {
        // Built inactive so that the gate can be closed before activation enables the system and
        // its start looks at the gate.
        Ref<SceneObject> object = Inactive(ShortName<T>());
        T* system = object->AddComponent<T>();
        // For a system class without an `open` member the branch is discarded, so the helper still
        // compiles and `gated` has no effect.
        if constexpr (requires { system->open; })
            if (gated) system->open.SetValue(false);
        object->SetActive(true);
        return system;
    }
    // Dereferences without a check, so the object must already have its Entity; objects from
    // MakeEntity get theirs in the first frame.
    static Entity& EntityOf(const Ref<SceneObject>& object) { return *object->GetComponent<Entity>(); }
};

TEST_F(EntitiesTest, ANewEntityJoinsTheSystemsThatRequireComponentsAtTheEndOfTheFrameItsComponentsStart) {
    auto* needsA = AddSystem<ESNeedsA>();
    auto* everything = AddSystem<ESEverything>();
    auto object = MakeEntity<CA, CB>("Dino");
    EXPECT_FALSE(object->GetComponent<Entity>());  // added when the components start

    // Within the frame: the entity is enabled with no enabled classes yet, so only the system
    // without requirements takes it; the recomputation at the end of the frame brings the other.
    host.Step();
    EXPECT_EQ(TakeJournal(), (Lines{"ESEverything registered Dino", "updated Dino", "ESNeedsA registered Dino"}));
    EXPECT_TRUE(needsA->AffectedEntities().Contains(&EntityOf(object)));
    EXPECT_TRUE(everything->AffectedEntities().Contains(&EntityOf(object)));
    EXPECT_EQ(EntityOf(object).EnabledComponents(), (ComponentSet{typeid(CA), typeid(CB)}));

    // An idle entity is not recomputed.
    host.StepFrames(3);
    EXPECT_EQ(TakeJournal(), Lines{});
}

TEST_F(EntitiesTest, MembershipFollowsTheRequiredClassAtTheEndOfTheFrame) {
    AddSystem<ESNeedsA>();
    auto object = MakeEntity<CA, CB>("Dino");
    host.Step();
    TakeJournal();

    // ESNeedsA does not require CB, so the entity is recomputed but its membership stays as it
    // was.
    object->GetComponent<CB>()->Disable();
    host.Step();
    EXPECT_EQ(TakeJournal(), Lines{"updated Dino"});

    // Several changes in one frame: one recomputation, and A back on means no leave and no join.
    object->GetComponent<CA>()->Disable();
    object->GetComponent<CA>()->Enable();
    object->GetComponent<CB>()->Enable();
    host.Step();
    EXPECT_EQ(TakeJournal(), Lines{"updated Dino"});

    object->GetComponent<CA>()->Disable();
    // The pulse reaches the journal through the subscription tied to the entity in
    // OnEntityRegistered, so its line proves that the membership is still alive.
    Pulse().OnNext(1);
    EXPECT_EQ(TakeJournal(), Lines{"ESNeedsA pulse Dino"});  // still served until the frame ends
    host.Step();
    EXPECT_EQ(TakeJournal(), (Lines{"updated Dino", "ESNeedsA unregistered Dino"}));
    Pulse().OnNext(2);  // the entity's group in the system is disposed
    EXPECT_EQ(TakeJournal(), Lines{});
}

TEST_F(EntitiesTest, AnExcludedClassDropsTheEntityAtTheEndOfTheFrameItIsEnabled) {
    AddSystem<ESAExceptX>();
    auto object = MakeEntity<CA, CX>("Dino");
    // Switched off before the first frame, so the first recomputation finds CA alone and the
    // exclusion does not apply yet.
    object->GetComponent<CX>()->SetEnabled(false);
    host.Step();
    EXPECT_EQ(TakeJournal(), (Lines{"updated Dino", "ESAExceptX registered Dino"}));
    object->GetComponent<CX>()->Enable();
    host.Step();
    EXPECT_EQ(TakeJournal(), (Lines{"updated Dino", "ESAExceptX unregistered Dino"}));
}

TEST_F(EntitiesTest, DeactivatingTheObjectUnregistersAtOnceAndReactivatingRegistersWithThePreviousClasses) {
    AddSystem<ESNeedsA>();
    AddSystem<ESEverything>();
    auto object = MakeEntity<CA>("Dino");
    host.Step();
    TakeJournal();
    // The check follows without a step: both systems let go inside SetActive, and no "updated"
    // line appears because nothing was recomputed.
    object->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Lines{"ESNeedsA unregistered Dino", "ESEverything unregistered Dino"}));
    EXPECT_FALSE(EntitiesContainer::Instance()->RegisteredEntities().Contains(&EntityOf(object)));
    host.Step();
    EXPECT_EQ(TakeJournal(), Lines{});

    object->SetActive(true);
    // ESNeedsA takes the entity at once, unlike a new entity, because CA is still in the set of
    // enabled classes from before. The recomputation in the next frame then finds nothing to
    // change.
    EXPECT_EQ(TakeJournal(), (Lines{"ESNeedsA registered Dino", "ESEverything registered Dino"}));
    host.Step();
    EXPECT_EQ(TakeJournal(), Lines{"updated Dino"});
}

TEST_F(EntitiesTest, DisablingASystemDropsItsEntitiesSilentlyAndEnablingTakesThemAfterItsStart) {
    auto* needsA = AddSystem<ESNeedsA>();
    // The returned Ref can be dropped; the objects live on without it, as the two registrations at
    // the end show.
    MakeEntity<CA>("First");
    MakeEntity<CA>("Second");
    host.Step();
    TakeJournal();

    needsA->SetEnabled(false);
    EXPECT_EQ(needsA->AffectedEntities().Count(), 0u);
    // Neither a pulse line nor an "unregistered" line follows: the per-entity subscriptions ended
    // with the disabling, and OnEntityUnregistered was not called.
    Pulse().OnNext(1);
    EXPECT_EQ(TakeJournal(), Lines{});

    // Closed before enabling, so that OnSystemEnable suspends and the test can see that no entity
    // is taken while the start is pending. Opening the gate then registers both inside SetValue,
    // without another frame.
    needsA->open.SetValue(false);
    needsA->SetEnabled(true);
    host.Step();
    EXPECT_EQ(TakeJournal(), Lines{});
    needsA->open.SetValue(true);
    EXPECT_EQ(TakeJournal(), (Lines{"ESNeedsA registered First", "ESNeedsA registered Second"}));
    EXPECT_EQ(needsA->AffectedEntities().Count(), 2u);
}

TEST_F(EntitiesTest, AComponentSystemIsHandedTheComponentBeforeListingIt) {
    auto* system = AddSystem<CSOnA>();
    auto object = MakeEntity<CA>("Dino");
    host.Step();
    // "(not listed)" means that OnComponentRegistered runs before the component enters
    // AffectedComponents, so a hook that searches the list will not find its own component.
    EXPECT_EQ(TakeJournal(), (Lines{"updated Dino", "CSOnA registered Dino (not listed)"}));
    EXPECT_TRUE(system->AffectedComponents().Contains(object->GetComponent<CA>()));
    object->GetComponent<CA>()->Disable();
    host.Step();
    // On leaving, the order is reversed: the component is off the list before the hook receives
    // it.
    EXPECT_EQ(TakeJournal(), (Lines{"updated Dino", "CSOnA unregistered Dino (not listed)"}));
    EXPECT_EQ(system->AffectedComponents().Count(), 0u);
}

TEST_F(EntitiesTest, ASubscriptionForAnEntityTheSystemDoesNotServeEndsAtOnce) {
    auto* needsA = AddSystem<ESNeedsA>();
    auto object = MakeEntity<CB>("Dino");
    host.Step();
    rx::Subscription kept = Pulse().Subscribe([](int) { Journal().push_back("pulse"); });
    // Dino has CB alone, so ESNeedsA never took it. With no membership to end the subscription
    // later, it is disposed here.
    SystemsEntityDisposableExtension::AddToEntityDisposable(kept, needsA, &EntityOf(object));
    EXPECT_TRUE(kept.isDisposed());

    struct Case {
        bool disposable, system, entity;
        const char* missing;
    };
    // The arguments are checked in the order disposable, system, entity, and the first missing one
    // is named: with all three missing the error says "disposable", with the last two missing it
    // says "system".
    for (auto c :
         {Case{false, true, true, "disposable"}, Case{false, false, false, "disposable"},
          Case{true, false, true, "system"}, Case{true, false, false, "system"}, Case{true, true, false, "entity"}}) {
        try {
            // A default-constructed Subscription counts as missing, just as a null pointer does
            // for the other two.
            SystemsEntityDisposableExtension::AddToEntityDisposable(
                c.disposable ? Pulse().Subscribe([](int) {}) : rx::Subscription(), c.system ? needsA : nullptr,
                c.entity ? &EntityOf(object) : nullptr);
            ADD_FAILURE() << c.missing;
        } catch (const platform::ArgumentMissingError& error) {  // the one type every layer raises
            EXPECT_EQ(error.parameterName(), c.missing);
        }
    }
}

TEST_F(EntitiesTest, TheEntityRecordsOneComponentPerClass) {
    auto object = Inactive("Dino");
    object->AddComponent<CA>();
    object->AddComponent<CA>();
    // Added by hand, so the entity exists before activation and the record can be checked before
    // any frame has run.
    object->AddComponent<Entity>();
    object->SetActive(true);
    EXPECT_EQ(TakeLog(), Lines{"Error: [Entity]: Dino already has a Tests.CA component; the second one takes no part "
                               "in the entity."});
    Entity& entity = EntityOf(object);
    EXPECT_EQ(entity.EComponent<CA>(), object->GetComponents<CA>()[0]);

    // AddEComponent gives the recorded one, or adds and records a new one.
    EXPECT_EQ(entity.AddEComponent<CA>(), object->GetComponents<CA>()[0]);
    // AddEComponent records the new component immediately, whereas one added through the object
    // has to wait for its start.
    CB* added = entity.AddEComponent<CB>();
    EXPECT_EQ(entity.EComponent<CB>(), added);
    host.Step();  // the second CA starts and is refused again
    EXPECT_EQ(TakeLog(), Lines{"Error: [Entity]: Dino already has a Tests.CA component; the second one takes no part "
                               "in the entity."});
    EXPECT_EQ(entity.EnabledComponents(), (ComponentSet{typeid(CA), typeid(CB)}));

    // A component added by other means joins the record when it starts.
    CX* later = object->AddComponent<CX>();
    // The component is already on the object here, but the entity does not know it until it
    // starts.
    EXPECT_EQ(entity.EComponent<CX>(), nullptr);
    host.Step();
    EXPECT_EQ(entity.EComponent<CX>(), later);
    EXPECT_EQ(later->Entity(), &entity);
    EXPECT_TRUE(entity.EnabledComponents().Contains(typeid(CX)));
}

TEST_F(EntitiesTest, EnablingAMissingComponentIsAContractViolationAndDisablingOneDoesNothing) {
    auto object = MakeEntity<CA>("Dino");
    host.Step();
    Entity& entity = EntityOf(object);
    EXPECT_NO_THROW(entity.DisableComponent<CB>());
    try {
        entity.EnableComponent<CB>();
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "[Entity]: Dino has no Tests.CB component to enable");
    }
    // Both calls change the component's enabled flag directly, so no frame is needed between call
    // and check.
    entity.DisableComponent<CA>();
    EXPECT_FALSE(object->GetComponent<CA>()->enabled());
    entity.EnableComponent<CA>();
    EXPECT_TRUE(object->GetComponent<CA>()->enabled());
}

TEST_F(EntitiesTest, ADestroyedComponentLeavesTheRecordAndItsSystemsAtTheEndOfThatFrame) {
    AddSystem<ESNeedsA>();
    auto* components = AddSystem<CSOnA>();
    auto object = MakeEntity<CA, CB>("Dino");
    host.Step();
    TakeJournal();
    // The Ref is taken before the destruction so that the component can still be compared with
    // lastUnregistered afterwards.
    Ref<CA> destroyed(object->GetComponent<CA>());
    Object::Destroy(destroyed.get());
    host.Step();  // destroyed at the end of this frame, recomputed at the end of the next
    // The record loses CA one frame before the systems are told, so for that frame they can still
    // list a component the entity no longer has.
    EXPECT_EQ(EntityOf(object).EComponent<CA>(), nullptr);
    host.Step();
    // The component system is handed the destroyed component, which has left its object (no name).
    EXPECT_EQ(TakeJournal(), (Lines{"updated Dino", "ESNeedsA unregistered Dino", "CSOnA unregistered  (not listed)"}));
    EXPECT_EQ(components->lastUnregistered, destroyed);
    EXPECT_EQ(components->AffectedComponents().Count(), 0u);
    EXPECT_EQ(EntityOf(object).EnabledComponents(), ComponentSet{typeid(CB)});
}

TEST_F(EntitiesTest, EntitiesWithAnEnabledComponentClass) {
    auto first = MakeEntity<CA>("First");
    auto second = MakeEntity<CA, CB>("Second");
    MakeEntity<CB>("Third");
    host.Step();
    // An inactive entity is left out of both queries. CA is on First and Second, which leaves
    // First; CB is on Second and Third, which leaves one.
    second->SetActive(false);
    std::vector<std::string> names;
    for (auto& entity : CA::GetAllEntities()) names.push_back(entity->objectName());
    EXPECT_EQ(names, Lines{"First"});
    EXPECT_EQ(EntitiesContainer::Instance()->GetAllEntitiesWithComponent(typeid(CB)).size(), 1u);
}

}  // namespace
}  // namespace architecturetests

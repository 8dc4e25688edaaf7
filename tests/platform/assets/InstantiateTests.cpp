/*
 * Checks what Instantiate makes of prefab templates, live objects and single components. Most
 * tests start from Nest(), a two-object template full of cross references, and pass the copies to
 * ExpectSelfContained, which follows each reference to see where it leads. The others cover the
 * order of callbacks, the placement overloads, the errors, and what remains referenced after a
 * copy is destroyed.
 */
#include "platform/assets/Instantiate.h"

#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"
#include "tests/platform/assets/AssetsFixture.h"

namespace assettests {
namespace {

// The base fixture is complete before this constructor runs, so Dino's file is written into the
// folder of an engine that is already up. It must be there before a test resolves the
// "Enemies/Dino" asset.
struct Instantiation : AssetsTest {
    // Root "Nest" with a child "Egg": each one's Link refers to the other and to itself.
    Ref<Prefab> Nest() {
        // The same {"ref": 2} is used for several fields, and the field's type decides what it
        // becomes: Egg itself for `target`, its Link for `partner`, its Transform for `anchor`,
        // its Probe for `probe`. `any` can hold every kind of object, so there the JSON has to
        // name the component.
        std::string error;
        auto prefab = Prefab::Parse(R"({"objects": [
            {"id": 1, "name": "Nest", "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
             "components": [{"type": "Test.Link", "target": {"ref": 2}, "partner": {"ref": 2},
                             "anchor": {"ref": 2}, "probe": {"ref": 2}, "list": [{"ref": 1}, {"ref": 2}],
                             "spawn": {"asset": "Enemies/Dino"}}]},
            {"id": 2, "name": "Egg", "parent": 1, "transform": {"position": [0, 1, 0]},
             "components": [{"type": "Test.Probe", "other": {"ref": 1}},
                            {"type": "Test.Link", "target": {"ref": 1}, "partner": {"ref": 1, "component": "Test.Link"},
                             "any": {"ref": 2, "component": "Test.Probe"}}]}]})",
                                    "Nest.prefab.json", error);
        // ASSERT_TRUE returns without a value and would not compile in a function that returns a
        // Ref, so a failed parse is recorded here and the empty prefab is passed on.
        EXPECT_TRUE(prefab) << error;
        return prefab;
    }
    Instantiation() { assets.Write("Resources/Enemies/Dino.prefab.json", R"({"objects": [{"id": 1}]})"); }

    // Every reference of the copy points into the copy (or at the shared asset).
    void ExpectSelfContained(const Ref<SceneObject>& nest) {
        // A failed ASSERT leaves only this helper, not the calling test. It still protects the
        // lines below, which dereference the child and index the list.
        ASSERT_TRUE(nest);
        ASSERT_EQ(nest->transform().childCount(), 1);
        SceneObject* egg = nest->transform().GetChild(0).ownerOrNull();
        auto* nestLink = nest->GetComponent<Link>();
        auto* eggLink = egg->GetComponent<Link>();
        auto* eggProbe = egg->GetComponent<Probe>();
        EXPECT_TRUE(nestLink->target == egg);
        EXPECT_TRUE(nestLink->partner == eggLink);
        EXPECT_TRUE(nestLink->anchor == &egg->transform());
        EXPECT_TRUE(nestLink->probe == eggProbe);
        ASSERT_EQ(nestLink->list.size(), 2u);
        EXPECT_TRUE(nestLink->list[0] == nest);
        EXPECT_TRUE(nestLink->list[1] == egg);
        // Assets are not copied: loading the same path has to give the very prefab that the copy
        // refers to.
        EXPECT_TRUE(nestLink->spawn == Resources::Load<Prefab>("Enemies/Dino"));
        EXPECT_TRUE(eggLink->target == nest);
        EXPECT_TRUE(eggLink->partner == nestLink);
        EXPECT_TRUE(eggLink->any == eggProbe);
        EXPECT_TRUE(eggProbe->other == nest);
    }
};

TEST_F(Instantiation, CopiesOfATemplateReferToThemselves) {
    auto prefab = Nest();
    auto first = Instantiate(prefab);
    auto second = Instantiate(prefab);
    EXPECT_EQ(first->name(), "Nest (Clone)");
    EXPECT_EQ(first->transform().GetChild(0).ownerOrNull()->name(), "Egg");
    ExpectSelfContained(first);
    ExpectSelfContained(second);
    // Each copy has its own Links, so two copies of one template must not share a partner.
    EXPECT_FALSE(first->GetComponent<Link>()->partner == second->GetComponent<Link>()->partner);
    // The template keeps its object count and its plain name; the "(Clone)" suffix belongs to the
    // copies.
    EXPECT_EQ(prefab->objectCount(), 2u);
    EXPECT_EQ(prefab->rootName(), "Nest");
}

TEST_F(Instantiation, CopiesOfALiveObjectReferToThemselvesAndKeepOutsideReferences) {
    auto outside = SceneObject::Create("Outside");
    auto original = Instantiate(Nest());
    // The template leaves this field of the root's Link unset, so pointing it outside the
    // hierarchy does not disturb what ExpectSelfContained checks.
    original->GetComponent<Link>()->any = outside;
    original->GetComponent<Link>()->SetEnabled(false);
    original->transform().GetChild(0).ownerOrNull()->SetLayer(9);
    auto copy = Instantiate(original);
    // The suffix is added to the original's current name, so a copy of a copy carries it twice.
    // Only the root is renamed; the child stays "Egg".
    EXPECT_EQ(copy->name(), "Nest (Clone) (Clone)");
    ExpectSelfContained(copy);
    EXPECT_TRUE(copy->GetComponent<Link>()->any == outside);
    EXPECT_FALSE(copy->GetComponent<Link>()->enabled());
    EXPECT_EQ(copy->transform().GetChild(0).ownerOrNull()->layer(), 9);
    // The original is untouched.
    ExpectSelfContained(original);
}

// P refers to C2, which comes later in the list, and C2 refers back to P. Both names appear in the
// OnCreate entries, so all objects exist and are wired before the first callback, and the root
// already has its new name. OnCreate runs through the whole hierarchy, parents first, before any
// OnEnable. C1 appears twice because it has two Probes, and "Off" never appears because it is
// inactive.
TEST_F(Instantiation, TheCopyIsWiredAndPlacedBeforeAnyCallbackAndCreatedBeforeEnabled) {
    std::string error;
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "P", "components": [{"type": "Test.Probe", "other": {"ref": 3}}]},
        {"id": 2, "name": "C1", "parent": 1, "components": [{"type": "Test.Probe"}, {"type": "Test.Probe"}]},
        {"id": 3, "name": "C2", "parent": 1, "components": [{"type": "Test.Probe", "other": {"ref": 1}}]},
        {"id": 4, "name": "Off", "parent": 3, "active": false, "components": [{"type": "Test.Probe"}]}]})",
                                "P.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    auto copy = Instantiate(prefab);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"P (Clone).OnCreate(C2)", "C1.OnCreate", "C1.OnCreate",
                                                       "C2.OnCreate(P (Clone))", "P (Clone).OnEnable", "C1.OnEnable",
                                                       "C1.OnEnable", "C2.OnEnable"}));
    // A live copy follows the same order.
    Instantiate(copy);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"P (Clone) (Clone).OnCreate(C2)", "C1.OnCreate", "C1.OnCreate",
                                                       "C2.OnCreate(P (Clone) (Clone))", "P (Clone) (Clone).OnEnable",
                                                       "C1.OnEnable", "C1.OnEnable", "C2.OnEnable"}));
    // An inactive original gives an inactive copy and no callbacks.
    copy->SetActive(false);
    // Drops the entries written so far, including those from the deactivation, so that the check
    // below sees only what the last Instantiate caused.
    TakeJournal();
    auto quiet = Instantiate(copy);
    EXPECT_FALSE(quiet->activeSelf());
    EXPECT_TRUE(TakeJournal().empty());
}

// Runs each overload once with the template and once with a live object whose local and world
// positions differ: local (1, 0, 0) under a holder at (0, 5, 0) is world (1, 5, 0). That
// difference shows which of the two placements an overload keeps.
TEST_F(Instantiation, EveryPlacementFormForTemplatesAndLiveObjects) {
    auto parentObject = SceneObject::Create("Parent");
    Transform& parent = parentObject->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 180, 0));
    // A live original placed away from the origin under another parent.
    auto holder = SceneObject::Create("Holder");
    holder->transform().SetPosition({0, 5, 0});
    auto live = Instantiate(Nest(), &holder->transform(), false);
    const Vector3 here{3, 4, 5};
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* name;
        // Original can be made from a prefab or from a live object, so one lambda per row serves
        // both. The lambdas capture this test's locals by reference and must not outlive it.
        std::function<Ref<SceneObject>(const Original&)> make;
        Transform* parent;
        Vector3 templatePosition, livePosition;  // world
        Quaternion templateRotation, liveRotation;
    };
    const Quaternion own = Quaternion::Euler(0, 90, 0);
    // The parent stands at (10, 0, 0), turned by 180 degrees around y, so local (1, 0, 0) under it
    // becomes world (9, 0, 0), for the template and the live object alike. Without a parent, a
    // live copy keeps its world position (1, 5, 0), even when the last argument is false.
    const std::vector<Case> cases = {
        {"default", [](const Original& o) { return Instantiate(o); }, nullptr, {1, 0, 0}, {1, 5, 0}, own, own},
        {"world placement", [&](const Original& o) { return Instantiate(o, here, turn); }, nullptr, here, here, turn,
         turn},
        {"under a parent, local placement kept", [&](const Original& o) { return Instantiate(o, &parent, false); },
         &parent, parent.TransformPoint({1, 0, 0}), parent.TransformPoint({1, 0, 0}), parent.rotation() * own,
         parent.rotation() * own},
        {"under a parent, world placement kept",
         [&](const Original& o) { return Instantiate(o, &parent, true); },
         &parent,
         {1, 0, 0},
         {1, 5, 0},
         own,
         own},
        {"world placement under a parent", [&](const Original& o) { return Instantiate(o, here, turn, &parent); },
         &parent, here, here, turn, turn},
        {"null parent",
         [&](const Original& o) { return Instantiate(o, nullptr, false); },
         nullptr,
         {1, 0, 0},
         {1, 5, 0},
         own,
         own},
    };
    auto prefab = Nest();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool fromTemplate : {true, false}) {
            SCOPED_TRACE(fromTemplate ? "template" : "live");
            Ref<SceneObject> copy = fromTemplate ? c.make(prefab) : c.make(live);
            Transform& t = copy->transform();
            EXPECT_EQ(t.parent(), c.parent);
            EXPECT_EQ(t.position(), fromTemplate ? c.templatePosition : c.livePosition);
            EXPECT_EQ(t.rotation(), fromTemplate ? c.templateRotation : c.liveRotation);
            // The holder and the parent are unscaled, so the root's own scale of 2 must come
            // through in every row.
            EXPECT_EQ(t.lossyScale(), Vector3(2, 2, 2));
            EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());
            ExpectSelfContained(copy);
        }
    }
}

// Passing a component copies the whole object it sits on and returns the matching component of the
// copy, not the original one.
TEST_F(Instantiation, AComponentOriginalGivesTheCopysCounterpart) {
    auto nest = Instantiate(Nest());
    SceneObject* egg = nest->transform().GetChild(0).ownerOrNull();
    Probe* probe = Instantiate(*egg->GetComponent<Probe>(), Vector3{0, 2, 0}, Quaternion::identity());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->objectName(), "Egg (Clone)");
    EXPECT_NE(probe, egg->GetComponent<Probe>());
    EXPECT_EQ(probe->transform().position(), Vector3(0, 2, 0));
    // The new parent lies inside the hierarchy being copied. The result still has to be one
    // complete copy placed under the egg.
    Transform* copied = Instantiate(nest->transform(), &egg->transform());
    EXPECT_EQ(copied->ownerOrNull()->name(), "Nest (Clone) (Clone)");
    EXPECT_EQ(copied->parent(), &egg->transform());
}

// Deliberately left out of RegisterTestTypes, so there is no factory that could create it for a
// copy.
class Unregistered : public Behaviour {};

TEST_F(Instantiation, ContractViolationsRaiseAndCreateNothing) {
    auto original = SceneObject::Create("Original");
    auto child = SceneObject::Create("Child");
    child->transform().SetParent(&original->transform());
    child->AddComponent<Unregistered>();
    // Taken after the originals exist, so any object left over from a failed copy would raise the
    // count. The offending component sits on the child, which means the check has to cover the
    // whole hierarchy and not just the root.
    size_t before = host.engine().liveObjectCount();
    try {
        Instantiate(original);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot instantiate 'Original': the component assettests.(anonymous namespace).Unregistered of "
                  "'Child' is not registered with a factory");
    }
    EXPECT_EQ(host.engine().liveObjectCount(), before);
    EXPECT_THROW(Instantiate(Ref<Prefab>()), MissingObjectError);
    auto gone = SceneObject::Create("Gone");
    Object::DestroyImmediate(gone.get());
    EXPECT_THROW(Instantiate(gone), MissingObjectError);
    auto prefab = Nest();
    // Both the access through the destroyed `gone` and the call itself are inside the macro, so
    // either one may raise the error.
    EXPECT_THROW(Instantiate(prefab, &gone->transform()), MissingObjectError);
    // "Gone" has been destroyed and a prefab parsed since the count was taken, so this also relies
    // on a parsed template adding nothing to the live objects.
    EXPECT_EQ(host.engine().liveObjectCount(), before);
    Object::DestroyImmediate(prefab.get());
    EXPECT_THROW(Instantiate(*prefab), MissingObjectError);
}

TEST_F(Instantiation, DestroyedObjectsReleaseTheirReferencesToEachOther) {
    auto copy = Instantiate(Nest());
    // The root's Link and the egg's Link refer to each other, a cycle that would keep both in
    // memory if destruction did not clear it. These two Refs are taken beforehand, so that the
    // fields of the destroyed components can still be read below.
    Ref<Link> link(copy->GetComponent<Link>());
    Ref<Link> partner = link->partner;
    Object::DestroyImmediate(copy.get());
    // Both ends are destroyed, so neither keeps the other's memory.
    EXPECT_EQ(link->partner.get(), nullptr);
    EXPECT_EQ(partner->partner.get(), nullptr);
    EXPECT_TRUE(link->spawn);  // the asset is alive and stays referenced
}

}  // namespace
}  // namespace assettests

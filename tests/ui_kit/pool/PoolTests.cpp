/*
 * Exercises Pool from both ends: copies made from a live or stored template are handed out and
 * taken back, and then the copy, the template or the pool itself is destroyed underneath. Each
 * test starts from a fixture with one template, one parent for free copies and one pool. A copy
 * finds its way back through the PoolComponent marker it carries, which reads its pool, or none
 * once that pool is gone. Callbacks write to one journal shared by the tests, so a test that reads
 * it clears it just before the calls it measures.
 */
#include "ui_kit/pool/Pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/pool/IPoolable.h"
#include "ui_kit/pool/PoolableUtils.h"

using namespace platform;
using platform::testing::TestHost;
using platform::ui::RectTransform;

namespace {

const std::string kForeignLine = "<color=#adadad>Trying to unspawn object from another pool</color>";

// Shared by all tests in this file and filled by callbacks, so entries from building objects stay
// in it until something clears it.
std::vector<std::string> journal;

// Notes its pool notifications and its enables.
class Card : public Behaviour, public IPoolable {
public:
    void OnEnable() override { journal.push_back(objectName() + ".OnEnable"); }
    void OnSpawn() override { journal.push_back(objectName() + ".OnSpawn"); }
    void OnUnspawn() override { journal.push_back(objectName() + ".OnUnspawn"); }
};

// Sends its own object back to its pool whenever it is disabled, as a self-recycling widget might.
class ReturnsItself : public Behaviour {
public:
    // Runs inside whatever call disabled the object, so a return started by the pool comes back
    // into the pool before the first call has finished. An object with no marker, or whose marker
    // reads no pool, is left alone.
    void OnDisable() override {
        if (auto* marker = sceneObject()->GetComponent<PoolComponent>(); marker && marker->GetPool()) marker->Unspawn();
    }
};

struct PoolTest : ::testing::Test {
    // Returns a value only so that it can serve as a member initializer, which puts registration
    // ahead of the other members.
    static bool Register() {
        RegisterUiKitTypes();
        RegisterType<Card, Behaviour>("UiKitTests.Card");
        RegisterType<ReturnsItself, Behaviour>("UiKitTests.ReturnsItself");
        journal.clear();
        return true;
    }
    // Members are initialized in declaration order: types first, then the host, then the objects
    // that need both. Destruction runs backwards, so the pool goes before its template, its parent
    // and the host.
    bool registered = Register();
    TestHost host;
    Ref<SceneObject> freeParent = SceneObject::Create("Free");
    // A live template placed away from the origin, as a template in a scene often is.
    Ref<SceneObject> card = [] {
        auto o = SceneObject::Create("Card");
        o->AddComponent<Card>();
        o->transform().SetLocalPosition({5, 6, 7});
        o->transform().SetLocalEulerAngles({0, 90, 0});
        o->transform().SetLocalScale({3, 3, 3});
        return o;
    }();
    Pool pool{card, Ref<Transform>(&freeParent->transform())};

    // Compares exactly, not within a tolerance, so the pool has to assign these values. The
    // template's own 5, 6, 7 position, 90 degree turn and scale of 3 must not show through.
    static void ExpectIdentityPlacement(const Transform& t) {
        EXPECT_EQ(t.localPosition(), Vector3::zero());
        EXPECT_EQ(t.localEulerAngles(), Vector3::zero());
        EXPECT_EQ(t.localScale(), Vector3::one());
    }
};

TEST_F(PoolTest, CopiesAreMadeOnlyWhenNoneIsFreeAndTheLastReturnedComesBackFirst) {
    // Building the live template may already have written to the journal; the check below wants
    // the copy's entry alone.
    journal.clear();
    pool.Allocate(1);
    ASSERT_EQ(pool.freeCount(), 1u);
    Ref<SceneObject> first = freeParent->transform().GetChild(0).sceneObject();
    EXPECT_FALSE(first->activeSelf());
    ExpectIdentityPlacement(first->transform());
    ASSERT_NE(first->GetComponent<PoolComponent>(), nullptr);
    EXPECT_EQ(first->GetComponent<PoolComponent>()->GetPool(), &pool);
    // Each copy is made active and then put away, so its first use is a re-enable.
    EXPECT_EQ(journal, (std::vector<std::string>{"Card (Clone).OnEnable"}));

    EXPECT_EQ(pool.Spawn(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &freeParent->transform());
    Ref<SceneObject> second = pool.Spawn();
    EXPECT_NE(second, first);
    EXPECT_EQ(freeParent->transform().childCount(), 2);
    EXPECT_EQ(pool.spawnedCount(), 2u);

    // Moves the copy to another parent and off the origin, so that its return has both a parent
    // and a placement to restore.
    auto elsewhere = SceneObject::Create("Elsewhere");
    first->transform().SetParent(&elsewhere->transform());
    first->transform().SetLocalPosition({1, 2, 3});
    // Free copies form a stack. Returning second and then first leaves first on top, so the next
    // two spawns give first and then second, and the child count stays at 2 because nothing new is
    // made.
    pool.Unspawn(second);
    pool.Unspawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &freeParent->transform());
    ExpectIdentityPlacement(first->transform());
    EXPECT_EQ(pool.freeCount(), 2u);

    EXPECT_EQ(pool.Spawn(), first);
    EXPECT_EQ(pool.Spawn(), second);
    EXPECT_EQ(freeParent->transform().childCount(), 2);
    // Nothing in the pool notifies IPoolable components.
    for (const std::string& line : journal) EXPECT_EQ(line.find("Spawn"), std::string::npos) << line;
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(PoolTest, ObjectsThisPoolDidNotHandOutAreLoggedAndLeftAlone) {
    // Shares both template and free parent with the fixture's pool, so neither can be what tells
    // the two pools' copies apart.
    Pool other{card, Ref<Transform>(&freeParent->transform())};
    Ref<SceneObject> mine = pool.Spawn();
    Ref<SceneObject> returned = pool.Spawn();
    pool.Unspawn(returned);
    Ref<SceneObject> theirs = other.Spawn();
    Ref<SceneObject> stranger = SceneObject::Create("Stranger");
    // With mine away from the free parent, a refused call that touched it by mistake would show in
    // its parent or its active state.
    mine->transform().SetParent(&stranger->transform());

    struct Case {
        const char* name;
        Ref<SceneObject> object;
    };
    const Case cases[] = {
        {"a copy returned twice", returned},
        {"another pool's copy", theirs},
        {"a foreign object", stranger},
        {"no object", Ref<SceneObject>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the comparison below proves one error line per refused call
        // and not a running total.
        host.log().Clear();
        pool.Unspawn(c.object);
        EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{kForeignLine});
        // One copy was returned during setup and mine is still out, so both counts stay at 1
        // through every case. A second push of the returned copy would make the free count 2.
        EXPECT_EQ(pool.freeCount(), 1u);
        EXPECT_EQ(pool.spawnedCount(), 1u);
        EXPECT_TRUE(mine->activeSelf());
        EXPECT_EQ(mine->transform().parent(), &stranger->transform());
        EXPECT_TRUE(theirs->activeSelf());
        EXPECT_TRUE(other.IsSpawned(theirs));
    }
}

TEST_F(PoolTest, ACopyThatReturnsItselfWhileBeingReturnedGoesBackOnce) {
    // Added to the template before the first spawn, so the copy made from it carries the component
    // too.
    card->AddComponent<ReturnsItself>();
    Ref<SceneObject> copy = pool.Spawn();
    pool.Unspawn(copy);
    // Disabling the copy makes it call Unspawn again from OnDisable. By then the pool no longer
    // counts it as handed out, so the inner call logs the foreign line and the outer one completes
    // the return. Were the copy still listed at that moment, it would go on the free stack twice.
    EXPECT_EQ(host.log().Texts(LogType::Error), std::vector<std::string>{kForeignLine}) << "the inner return";
    EXPECT_EQ(pool.freeCount(), 1u);
    EXPECT_EQ(pool.spawnedCount(), 0u);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool.Spawn(), copy);
    // The stack is empty now, so this spawn has to make a new copy. A double entry would give one
    // object to two users.
    EXPECT_NE(pool.Spawn(), copy) << "it was on the free stack once";
}

TEST_F(PoolTest, CopiesDestroyedByOthersAreDroppedNotHandedOut) {
    pool.Allocate(2);
    Ref<SceneObject> survivor = freeParent->transform().GetChild(0).sceneObject();
    // One of the two free entries now refers to a dead object, and Spawn has to pass over it and
    // give out the living one.
    Object::DestroyImmediate(freeParent->transform().GetChild(1).sceneObject().get());
    EXPECT_EQ(pool.Spawn(), survivor);

    Ref<SceneObject> lost = pool.Spawn();  // none free: a new copy
    Object::DestroyImmediate(lost.get());
    // A reference to a destroyed copy is not treated like an empty one: the pool still knows it as
    // handed out, drops it from that list without an error and does not put it on the free stack.
    // Of the two copies handed out, only the survivor still counts.
    pool.Unspawn(lost);
    EXPECT_EQ(pool.spawnedCount(), 1u);
    EXPECT_EQ(pool.freeCount(), 0u);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(PoolTest, TheMarkerOfACopyOutlivingItsPoolReadsNoPoolAndUnspawnDestroysTheCopy) {
    // Held by pointer so that the pool can be ended in the middle of the test while its copy lives
    // on.
    auto shortLived = std::make_unique<Pool>(card, Ref<Transform>(&freeParent->transform()));
    Ref<SceneObject> copy = shortLived->Spawn();
    auto* marker = copy->GetComponent<PoolComponent>();
    // While the pool lives, the marker's Unspawn is an ordinary return: the copy is put away and
    // the next spawn gives it out again.
    marker->Unspawn();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(shortLived->Spawn(), copy);

    shortLived.reset();
    // The marker must not keep pointing at the dead pool, since the Unspawn below decides by this
    // value between returning the copy and destroying it.
    EXPECT_EQ(marker->GetPool(), nullptr);
    marker->Unspawn();
    // Destruction takes effect by the end of a host step. The marker belongs to the copy, so it is
    // not used after this.
    host.Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

TEST_F(PoolTest, ACopyOfAPooledCopyKeepsOneMarkerForItsOwnPool) {
    // This copy already carries a marker for the first pool, and copying it copies that component
    // as well.
    Ref<SceneObject> copy = pool.Spawn();
    Pool second{copy, Ref<Transform>(&freeParent->transform())};
    Ref<SceneObject> copyOfCopy = second.Spawn();
    // The second pool has to take over the copied marker instead of adding another. With two,
    // GetComponent could find the one that does not lead to this pool.
    ASSERT_EQ(copyOfCopy->GetComponents<PoolComponent>().size(), 1u);
    EXPECT_EQ(copyOfCopy->GetComponent<PoolComponent>()->GetPool(), &second);
}

TEST_F(PoolTest, ConstructionRefusesWhatCannotBeCopiedAndAllocateADestroyedTemplate) {
    auto parent = Ref<Transform>(&freeParent->transform());
    // A template must be a whole object, live or stored. An empty reference, a lone component and
    // a missing parent are all refused at construction, before any copy is asked for.
    EXPECT_THROW(Pool(Ref<Object>(), parent), std::invalid_argument);
    EXPECT_THROW(Pool(Ref<Object>(card->GetComponent<Card>()), parent), std::invalid_argument);
    EXPECT_THROW(Pool(card, Ref<Transform>()), std::invalid_argument);

    // The template was valid when the fixture built its pool, so its loss can only be noticed when
    // a copy is needed. The failed call leaves nothing on the free stack.
    Object::DestroyImmediate(card.get());
    EXPECT_THROW(pool.Allocate(1), MissingObjectError);
    EXPECT_EQ(pool.freeCount(), 0u);
}

// A stretched rectangle whose offsets differ from those an identity placement gives it.
const char* kRowTemplate = R"({"objects": [
    {"id": 1, "name": "Row", "components": [
        {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "anchoredPosition": [-10, -10], "sizeDelta": [-40, -60], "pivot": [0.5, 0.5]},
        {"type": "UiKitTests.Card"}]}]})";

// For the stored row, the offsets follow from position and size around a centred pivot: the
// minimum is -10 + 40/2 = 10 and -10 + 60/2 = 20, the maximum -10 - 20 = -30 and -10 - 30 = -40.
// Placed at identity, the position becomes 0 and the size stays, which gives 20, 30 and -20, -30.
TEST_F(PoolTest, SpawnInParentPlacesTheCopyAndCopiesTheTemplateOffsetsOnlyWhenAsked) {
    std::string error;
    Ref<Prefab> stored = Prefab::Parse(kRowTemplate, "Row.prefab.json", error);
    ASSERT_TRUE(stored) << error;
    Ref<SceneObject> live = SceneObject::Create("LiveRow");
    auto* liveRect = live->AddComponent<RectTransform>();
    liveRect->SetAnchorMin({0, 0});
    liveRect->SetAnchorMax({1, 1});
    // With stretched anchors the size is the maximum minus the minimum, -40 by -60, and the centre
    // is -10, -10. The live row therefore matches the stored one and both share the expected
    // values.
    liveRect->SetOffsetMin({10, 20});
    liveRect->SetOffsetMax({-30, -40});

    auto list = SceneObject::Create("List");
    // A turned and scaled parent shows whether the copy is placed in local terms; keeping its
    // world placement would leave a local rotation and scale that are not identity.
    list->transform().SetLocalEulerAngles({0, 0, 30});
    list->transform().SetLocalScale({2, 2, 2});
    list->AddComponent<RectTransform>()->SetSizeDelta({200, 100});

    struct Case {
        const char* name;
        Ref<Object> objectTemplate;
        bool saveOffests;
        Vector2 offsetMin, offsetMax;
        Vector3 localPosition;  // the kept offsets move the rectangle off the identity placement
    };
    const Case cases[] = {
        {"stored, kept", stored, true, {10, 20}, {-30, -40}, {-10, -10, 0}},
        {"stored, as placed", stored, false, {20, 30}, {-20, -30}, {0, 0, 0}},
        {"live, kept", live, true, {10, 20}, {-30, -40}, {-10, -10, 0}},
        {"live, as placed", live, false, {20, 30}, {-20, -30}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pool rows{c.objectTemplate, Ref<Transform>(&freeParent->transform())};
        RectTransform* rect = rows.SpawnInParent<RectTransform>(&list->transform(), c.saveOffests);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->transform().parent(), &list->transform());
        EXPECT_EQ(rect->transform().localRotation(), Quaternion::identity());
        EXPECT_EQ(rect->transform().localScale(), Vector3::one());
        EXPECT_EQ(rect->transform().localPosition(), c.localPosition);
        EXPECT_EQ(rect->offsetMin(), c.offsetMin);
        EXPECT_EQ(rect->offsetMax(), c.offsetMax);
        EXPECT_TRUE(rows.IsSpawned(rect->sceneObject()));
    }
    // The fixture's template has no RectTransform, so the component asked for is not found and the
    // result is null.
    EXPECT_EQ(pool.SpawnInParent<RectTransform>(&list->transform(), true), nullptr);
}

TEST_F(PoolTest, PoolableUtilsTellsEveryPoolableOfTheSubtreeInactiveOnesIncluded) {
    auto root = SceneObject::Create("Root");
    root->AddComponent<Card>();
    auto hidden = SceneObject::Create("Hidden");
    hidden->transform().SetParent(&root->transform());
    // Leaf stays active itself but sits below an inactive parent, so the subtree holds both kinds
    // of inactive object.
    hidden->SetActive(false);
    hidden->AddComponent<Card>();
    auto leaf = SceneObject::Create("Leaf");
    leaf->transform().SetParent(&hidden->transform());
    leaf->AddComponent<Card>();
    journal.clear();

    PoolableUtils::NotifySpawn(*root);
    // Both passes go from parent to child; the unspawn pass does not reverse the order.
    PoolableUtils::NotifyUnspawn(*root);
    EXPECT_EQ(journal, (std::vector<std::string>{"Root.OnSpawn", "Hidden.OnSpawn", "Leaf.OnSpawn", "Root.OnUnspawn",
                                                 "Hidden.OnUnspawn", "Leaf.OnUnspawn"}));
}

}  // namespace

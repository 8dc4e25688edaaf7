/*
 * Checks how transforms combine position, rotation and scale through their parents, and how the
 * hierarchy keeps its order, refuses cycles and passes activation down. Each test builds small
 * trees of objects in a fresh engine, changes one transform and reads the effect on another. The
 * last one does the same on a very deep chain, where recursion per level would run out of stack.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The tolerance absorbs the rounding of rotations, where a quarter turn leaves tiny remainders
// instead of exact zeros.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct TransformTest : ::testing::Test {
    TestHost host;
};

TEST_F(TransformTest, WorldPlacementThroughParents) {
    auto parent = SceneObject::Create("parent");
    auto child = SceneObject::Create("child");
    Transform& p = parent->transform();
    Transform& c = child->transform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    // With false the child keeps its local values and lets its world placement change.
    c.SetParent(&p, false);
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.position(), {12, 0, 0});  // +z turned to +x, scaled by 2
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.lossyScale(), {2, 2, 2});
    ExpectNear(p.InverseTransformPoint(c.position()), {0, 0, 1});
    c.SetPosition({10, 0, 4});
    // The world offset from the parent is (0, 0, 4). Undoing the quarter turn makes it (-4, 0, 0),
    // and dividing by the scale of 2 gives (-2, 0, 0).
    ExpectNear(c.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
    auto parent = SceneObject::Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    for (bool keep : {true, false}) {
        auto child = SceneObject::Create("child");
        child->transform().SetPosition({1, 2, 3});
        child->transform().SetParent(&parent->transform(), keep);
        // When the placement is dropped, (1, 2, 3) is read as local to the parent at x = 5, which
        // gives x = 6.
        ExpectNear(child->transform().position(), keep ? Vector3(1, 2, 3) : Vector3(6, 2, 3));
    }
}

TEST_F(TransformTest, ChildrenKeepSiblingOrder) {
    auto root = SceneObject::Create("root");
    std::vector<Ref<SceneObject>> kids;
    for (const char* name : {"a", "b", "c"}) {
        kids.push_back(SceneObject::Create(name));
        kids.back()->transform().SetParent(&root->transform());
    }
    kids[2]->transform().SetAsFirstSibling();
    // An index past the end is clamped to the last place: "cab" becomes "cba".
    kids[0]->transform().SetSiblingIndex(99);
    std::string order;
    for (auto* t : root->transform().children()) order += t->objectName();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(kids[1]->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform().Find("b"), &kids[1]->transform());
    EXPECT_THROW(root->transform().GetChild(3), std::out_of_range);
    EXPECT_THROW(root->transform().GetChild(-1), std::out_of_range);
}

TEST_F(TransformTest, CyclesAreRefusedWithALogLine) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    b->transform().SetParent(&a->transform());
    a->transform().SetParent(&b->transform());
    // The refused call leaves a as a root, so the existing link from b to a is untouched.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"Cannot make 'a' a child of itself or of one of its descendants."});
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    auto o = SceneObject::Create("o");
    Transform& t = o->transform();
    t.LookAt(Vector3(-3, 0, 0));
    ExpectNear(t.forward(), {-1, 0, 0});
    // Angles are reported as positive, so a turn to -x reads 270 and not -90.
    EXPECT_NEAR(t.eulerAngles().y, 270.0f, 1e-3f);
    t.SetPosition({1, 0, 0});
    t.RotateAround(Vector3::zero(), Vector3::up(), 90);
    // A positive quarter turn about up takes +z to +x and +x to -z.
    ExpectNear(t.position(), {0, 0, -1});
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
    auto hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    auto o = SceneObject::Create("o");
    o->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    // The object's own flag is not touched by the move, which is why leaving the inactive parent
    // brings it back without another call.
    EXPECT_TRUE(o->activeSelf());
    o->transform().SetParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
}

// Activation, deactivation, moves and destruction walk a hierarchy with stacks of their own: a
// 100000-deep chain (built in linear time: a fresh child needs no walk up its parent's chain) used
// to overflow the stack in each of them.
TEST_F(TransformTest, AHierarchyOfAnyDepthActivatesMovesAndGoes) {
    constexpr int kDepth = 100000;
    auto root = SceneObject::Create("root");
    Transform* last = &root->transform();
    // Starts at 1 because the root counts as the first level, so the chain has exactly kDepth
    // objects.
    for (int i = 1; i < kDepth; ++i) {
        auto o = SceneObject::Create("o");
        o->transform().SetParent(last, false);
        last = &o->transform();
    }
    SceneObject* deepest = last->ownerOrNull();
    root->SetActive(false);
    EXPECT_FALSE(deepest->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(deepest->activeInHierarchy());
    const uint64_t before = last->writeSerial();
    root->transform().SetLocalPosition({1, 2, 3});
    // The deepest transform's own local values did not change; its serial must rise because an
    // ancestor's move changes its world placement.
    EXPECT_GT(last->writeSerial(), before);
    EXPECT_EQ(host.engine().liveObjectCount(), size_t(kDepth));
    Object::DestroyImmediate(root.get());
    EXPECT_EQ(host.engine().liveObjectCount(), 0u);
}

}  // namespace

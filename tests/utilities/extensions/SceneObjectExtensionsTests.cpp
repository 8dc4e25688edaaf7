/*
 * Runs SceneObjectExtensions on small object trees, built by hand or parsed from JSON prefabs,
 * inside a TestHost. Probe callbacks go to a journal shared by the whole file, which the fixture
 * empties before each test; comparing it exactly shows both which callbacks ran and in what order.
 * Whether an object has been destroyed is read from its Ref as a boolean, because the Ref itself
 * outlasts the object. Some effects are checked before host.Step() and others after it, so the
 * place of that call within a test matters.
 */
#include "utilities/extensions/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include "platform/assets/AssetsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

// Kept at file level because a prefab creates its Probe from a type name, which leaves no place to
// hand it a list belonging to one test.
std::vector<std::string> journal;

// Notes its enable and destroy callbacks, and whether its object still had a parent at destruction.
class Probe : public Behaviour {
public:
    void OnEnable() override { journal.push_back(objectName() + ".OnEnable"); }
    void OnDestroy() override {
        // The suffix makes the order of detaching and destroying visible: a child destroyed while
        // still attached would log "b.OnDestroy under a parent" and fail the exact comparison in
        // the removal test.
        journal.push_back(objectName() + ".OnDestroy" + (transform().parent() ? " under a parent" : ""));
    }
};
// Has no behaviour, so it leaves no trace in the journal; tests use it as a type to find, count or
// filter by.
class Marker : public Component {};

struct SceneObjectExtensionsTest : ::testing::Test {
    // Returns a value only so that it can run as a member initialiser, ahead of the host.
    static bool Register() {
        RegisterUtilitiesTypes();
        RegisterRenderTypes();
        RegisterType<Probe, Behaviour>("UtilityTests.Probe");
        RegisterType<Marker, Component>("UtilityTests.Marker");
        journal.clear();
        return true;
    }
    // Members are initialised in declaration order, so this has to stay above host for the types
    // to be registered before the TestHost is constructed.
    bool registered = Register();
    TestHost host;

    // The returned Ref may be dropped, as several tests do: the child lives on in its parent's
    // hierarchy.
    Ref<SceneObject> Child(SceneObject& parent, const std::string& name) {
        auto child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform());
        return child;
    }
    // Lists direct children only, in sibling order, so a comparison also catches a changed order.
    std::vector<std::string> ChildNames(const Transform& t) {
        std::vector<std::string> names;
        for (Transform* c : t.children()) names.push_back(c->objectName());
        return names;
    }
    Ref<Material> MaterialNamed(const std::string& name) {
        auto material = New<Material>(Shader::Find("Lit"));
        material->SetName(name);
        return material;
    }
};

TEST_F(SceneObjectExtensionsTest, InstantiateInParentActivatesTheCloneUnderAnIdentityPlacement) {
    std::string error;
    // The template is inactive and has a position, rotation and scale far from the defaults, so
    // each reset made by the call shows up in the checks below.
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Row", "active": false,
         "transform": {"position": [5, 6, 7], "rotation": [0, 90, 0], "scale": [3, 3, 3]},
         "components": [{"type": "UtilityTests.Probe"}, {"type": "UtilityTests.Marker"}]}]})",
                                "Row.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    auto parent = SceneObject::Create("List");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetLocalScale({2, 2, 2});

    auto row = SceneObjectExtensions::InstantiateInParent(prefab, *parent);
    EXPECT_EQ(row->name(), "Row (Clone)");
    EXPECT_TRUE(row->activeInHierarchy());
    // A single entry: the clone was enabled once, under its final name, and the template logged
    // nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"Row (Clone).OnEnable"}));
    EXPECT_EQ(row->transform().parent(), &parent->transform());
    EXPECT_EQ(row->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(row->transform().localScale(), Vector3::one());
    EXPECT_EQ(row->transform().localRotation(), Quaternion::identity());
    // A zero local position under a parent at (1, 2, 3) lands exactly on the parent, whatever the
    // parent's scale of 2.
    EXPECT_EQ(row->transform().position(), Vector3(1, 2, 3));

    // The typed form hands back the component found on the clone instead of the clone itself, and
    // also accepts the parent as a Transform pointer.
    Marker* marker = SceneObjectExtensions::InstantiateInParent<Marker>(prefab, &parent->transform());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().parent(), &parent->transform());
    // The row carries no MeshRenderer, so the typed form answers null. No parent was given either,
    // so the list still holds just the two earlier clones.
    EXPECT_EQ(SceneObjectExtensions::InstantiateInParent<MeshRenderer>(*row, nullptr), nullptr);  // a live original
    EXPECT_EQ(ChildNames(parent->transform()), (std::vector<std::string>{"Row (Clone)", "Row (Clone)"}));
}

TEST_F(SceneObjectExtensionsTest, InstantiateInParentCanKeepTheTemplatesRectangleOffsets) {
    std::string error;
    auto prefab = Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "Panel", "components": [{"type": "Platform.UI.RectTransform", "anchorMin": [0, 0],
         "anchorMax": [1, 1], "anchoredPosition": [-10, 10], "sizeDelta": [-40, -60], "pivot": [0.5, 0.5]}]}]})",
                                "Panel.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    // No host frame runs in this test, so the canvas is brought up to date by hand before anything
    // is placed under it.
    ui::Canvas::ForceUpdateCanvases();

    auto kept = SceneObjectExtensions::InstantiateInParent(prefab, *canvas, true);
    ui::RectTransform* rect = SceneObjectExtensions::UiRect(*kept);
    ASSERT_NE(rect, nullptr);
    // The offsets follow from the template: the lower-left one is anchoredPosition - sizeDelta *
    // pivot = (-10, 10) - (-20, -30) = (10, 40), and the upper-right one is (-10, 10) + (-20, -30)
    // = (-30, -20).
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 40));
    EXPECT_EQ(rect->offsetMax(), Vector2(-30, -20));
    EXPECT_EQ(kept->transform().localScale(), Vector3::one());

    auto placed = SceneObjectExtensions::InstantiateInParent(prefab, *canvas);
    // Without the flag the anchored position becomes zero while sizeDelta stays, so the offset is
    // (0, 0) - (-20, -30) = (20, 30).
    EXPECT_EQ(SceneObjectExtensions::UiRect(*placed)->offsetMin(), Vector2(20, 30));  // placed at the centre

    auto live = SceneObjectExtensions::InstantiateInParent(*kept, *canvas, true);  // a live original
    EXPECT_EQ(SceneObjectExtensions::UiRect(*live)->offsetMax(), Vector2(-30, -20));

    auto plain = SceneObject::Create("Plain");
    auto copy = SceneObjectExtensions::InstantiateInParent(*plain, *canvas, true);  // no rectangle: nothing to copy
    EXPECT_EQ(SceneObjectExtensions::UiRect(*copy), nullptr);
    EXPECT_EQ(copy->transform().parent(), &canvas->transform());
}

TEST_F(SceneObjectExtensionsTest, FullHierarchyNames) {
    auto canvas = SceneObject::Create("Canvas");
    auto panel = Child(*canvas, "Panel");
    auto button = Child(*panel, "Button");
    struct Case {
        const Transform* transform;
        std::string separator;
        std::optional<std::string> name;
    };
    // An empty separator joins the names directly, a root yields its own name alone, and a null
    // transform yields no value rather than an empty string.
    for (const Case& k : std::vector<Case>{{&button->transform(), "->", "Canvas->Panel->Button"},
                                           {&button->transform(), "/", "Canvas/Panel/Button"},
                                           {&panel->transform(), "", "CanvasPanel"},
                                           {&canvas->transform(), "->", "Canvas"},
                                           {nullptr, "->", std::nullopt}})
        EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(k.transform, k.separator), k.name) << k.separator;
    EXPECT_EQ(SceneObjectExtensions::GetFullHierarchyName(&button->transform()), "Canvas->Panel->Button");
    // Only the null row logs. The text is compared character for character, colour tag included,
    // so a change to the message has to be made here as well.
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"<color=#adadad>Target transrom is null</color>"});
}

TEST_F(SceneObjectExtensionsTest, GetChildrenVisitsLastToFirstAndSurvivesDestroyingActions) {
    auto root = SceneObject::Create("Root");
    for (const char* name : {"a", "b", "c", "d"}) Child(*root, name);
    root->transform().GetChild(1).sceneObject()->AddComponent<Marker>();
    root->transform().GetChild(3).sceneObject()->AddComponent<Marker>();

    std::vector<std::string> seen;
    // Visiting from the last child down is what lets the action destroy its argument: removing d
    // at index 3 leaves a, b and c where they were. Going upwards, removing a would move b to
    // index 0 and the next step would miss it.
    SceneObjectExtensions::GetChildren(
        &root->transform(), [](SceneObject& o) { return o.name() != "c"; },
        [&](SceneObject& o) {
            seen.push_back(o.name());
            Object::DestroyImmediate(&o);
        });
    EXPECT_EQ(seen, (std::vector<std::string>{"d", "b", "a"}));
    EXPECT_EQ(ChildNames(root->transform()), (std::vector<std::string>{"c"}));

    // A null transform counts as having no children; the action would fail the test if it ran.
    SceneObjectExtensions::GetChildren(
        nullptr, [](SceneObject&) { return true; }, [&](SceneObject&) { FAIL(); });
    // A missing filter is refused with an exception even though the transform is valid.
    EXPECT_THROW(SceneObjectExtensions::GetChildren(&root->transform(), nullptr, [](SceneObject&) {}),
                 std::invalid_argument);

    auto other = SceneObject::Create("Other");
    for (const char* name : {"x", "y", "z"}) Child(*other, name)->AddComponent<Marker>();
    std::vector<std::string> markers;
    // The typed form passes the component to both callables and keeps the same order: z is taken,
    // y is filtered out, x is taken.
    SceneObjectExtensions::GetChildren<Marker>(
        other->transform(), [](Marker& m) { return m.objectName() != "y"; },
        [&](Marker& m) { markers.push_back(m.objectName()); });
    EXPECT_EQ(markers, (std::vector<std::string>{"z", "x"}));
}

TEST_F(SceneObjectExtensionsTest, RemoveAllChildrenDetachesEachChildThenDestroysItLastFirst) {
    auto root = SceneObject::Create("Root");
    for (const char* name : {"a", "b", "c"}) Child(*root, name)->AddComponent<Probe>();
    // Adding the Probes logged their OnEnable calls; dropping those leaves only destruction
    // entries to compare.
    journal.clear();
    // The filter picks the children to remove, not those to keep. The count is read before any
    // frame step, so detaching has to take effect at once.
    SceneObjectExtensions::RemoveAllChildren(root->transform(), [](SceneObject& o) { return o.name() != "b"; });
    EXPECT_EQ(root->transform().childCount(), 1);
    SceneObjectExtensions::RemoveAllChildren(root->transform());
    EXPECT_EQ(root->transform().childCount(), 0);
    host.Step();
    // c and a come from the filtered call, b from the second one, and no entry carries the parent
    // suffix, so each child was detached before its OnDestroy ran.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDestroy", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_TRUE(root);
}

TEST_F(SceneObjectExtensionsTest, CreateEmptyChildKeepsItsWorldRotation) {
    auto parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto child = SceneObjectExtensions::CreateEmptyChild(*parent, "Slot");
    EXPECT_EQ(child->name(), "Slot");
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(child->transform().localScale(), Vector3::one());
    // The parent is turned 90 degrees about y, so an identity world rotation means that the child
    // holds the opposite local turn. Position and scale, by contrast, are reset in local terms.
    // The angle gets a small tolerance because the rotation is a product of floats.
    EXPECT_LT(Quaternion::Angle(child->transform().rotation(), Quaternion::identity()), 0.01f);
}

TEST_F(SceneObjectExtensionsTest, ClearMaterialsFreesCopiesAndLeavesNoRendererOnADestroyedMaterial) {
    auto shared = MaterialNamed("Stone");
    auto clone = MaterialNamed("Stone (Clone)");
    auto root = SceneObject::Create("Root");
    auto* own = root->AddComponent<MeshRenderer>(shared);
    Ref<Material> instance = own->material();  // the renderer's own copy, "Stone (Instance)"
    auto active = Child(*root, "Active");
    auto* both = active->AddComponent<MeshRenderer>();
    // One renderer mixes a plain material with a copy, to show that the slots are judged one by
    // one.
    both->SetSharedMaterials({shared, clone});
    auto hidden = Child(*root, "Hidden");
    hidden->SetActive(false);
    auto hiddenCopy = MaterialNamed("Hidden (Instance)");
    hidden->AddComponent<MeshRenderer>()->SetSharedMaterial(hiddenCopy);

    SceneObjectExtensions::ClearMaterials(*root);
    // The Ref still reaches the destroyed material, so its name can be read while the boolean test
    // on the next line reports it gone.
    EXPECT_EQ(instance->name(), "Stone (Instance)");
    EXPECT_FALSE(instance);
    EXPECT_FALSE(clone);
    EXPECT_TRUE(shared);
    EXPECT_TRUE(hiddenCopy);  // below an inactive object: not visited
    // Freed slots are set to null, not removed, so the number of slots and the position of the
    // surviving materials stay as they were.
    EXPECT_EQ(own->sharedMaterials(), (std::vector<Ref<Material>>{nullptr}));
    EXPECT_EQ(both->sharedMaterials(), (std::vector<Ref<Material>>{shared, nullptr}));

    // A renderer that draws a shared material keeps it: no copy is made just to be destroyed.
    SceneObjectExtensions::ClearSharedMaterials(*active);
    SceneObjectExtensions::ClearMaterials(*active, false);
    // Unchanged by both calls: the name "Stone" marks no copy, and the slot emptied earlier
    // remains null.
    EXPECT_EQ(both->sharedMaterials(), (std::vector<Ref<Material>>{shared, nullptr}));
    EXPECT_TRUE(shared);
    // A null renderer is accepted and ignored; the test would fail here on an exception.
    SceneObjectExtensions::ClearRendererMaterials(nullptr, true);

    // Given as the root, the inactive object does have its own renderer handled, although it was
    // skipped when reached from above. Its material goes at once, while the object itself lives
    // until the frame step.
    SceneObjectExtensions::DestroyWithMaterials(*hidden);
    EXPECT_FALSE(hiddenCopy);
    EXPECT_TRUE(hidden);
    host.Step();
    EXPECT_FALSE(hidden);
}

TEST_F(SceneObjectExtensionsTest, MaterialCopiesAreKnownByTheirNames) {
    struct Case {
        const char* name;
        bool copy;
    };
    // The mark may stand anywhere in the name, but its case must match, so "(instance)" is not
    // recognised.
    for (auto [name, copy] : std::vector<Case>{{"Stone (Instance)", true},
                                               {"Stone (Clone)", true},
                                               {"(Clone) Stone", true},
                                               {"Stone", false},
                                               {"Stone (instance)", false},
                                               {"", false}})
        EXPECT_EQ(SceneObjectExtensions::checkMaterialIsCloneOrInstance(MaterialNamed(name).get()), copy) << name;
    EXPECT_FALSE(SceneObjectExtensions::checkMaterialIsCloneOrInstance(nullptr));
    auto destroyed = MaterialNamed("Gone (Clone)");
    Object::DestroyImmediate(destroyed.get());
    // The name alone would qualify, so the answer shows that a destroyed material is not counted
    // as a copy.
    EXPECT_FALSE(SceneObjectExtensions::checkMaterialIsCloneOrInstance(destroyed.get()));
}

TEST_F(SceneObjectExtensionsTest, ComponentLookUps) {
    auto root = SceneObject::Create("Root");
    auto first = Child(*root, "First");
    auto inner = Child(*first, "Inner");
    auto second = Child(*root, "Second");
    auto* ownMarker = root->AddComponent<Marker>();
    auto* innerMarker = inner->AddComponent<Marker>();
    auto* secondMarker = second->AddComponent<Marker>();
    // Inner keeps its own active flag and becomes inactive only through its parent, which is what
    // GetActive has to notice.
    first->SetActive(false);

    EXPECT_FALSE(SceneObjectExtensions::GetActive(*inner));
    EXPECT_TRUE(SceneObjectExtensions::GetActive(*second));
    // The result includes the root's own component and those below inactive objects, depth first:
    // Inner comes before Second although it lies deeper.
    EXPECT_EQ(SceneObjectExtensions::GetComponentsInChildHierarchy<Marker>(root.get()),
              (std::vector<Marker*>{ownMarker, innerMarker, secondMarker}));
    EXPECT_TRUE(SceneObjectExtensions::GetComponentsInChildHierarchy<Marker>(nullptr).empty());

    // With the root's own Marker gone, the next two searches have to descend.
    Object::DestroyImmediate(ownMarker);
    // Without inactive objects the whole First branch is passed over, leaving Second; with them,
    // Inner is met first.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(*root, false), secondMarker);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInChildren<Marker>(*root, true), innerMarker);

    // The Marker on Inner does not satisfy the call: First gets one of its own, and asking again
    // returns that one instead of adding another.
    auto* ensured = SceneObjectExtensions::EnsureComponent<Marker>(*first);
    EXPECT_EQ(SceneObjectExtensions::EnsureComponent<Marker>(*first), ensured);
    EXPECT_EQ(first->GetComponents<Marker>().size(), 1u);
}

}  // namespace

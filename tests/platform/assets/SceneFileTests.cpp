/*
 * Checks how JSON text becomes scene objects and back: what SceneFile::Parse refuses and in which
 * words, what Create builds, and what DumpObject writes out again. Parsing reports through an
 * error string, so the tests about broken files compare whole messages, while loads through
 * SceneManager report through the log. The fixture supplies a temporary assets folder, an engine
 * host and a journal into which probe components write their callbacks; taking the journal empties
 * it, so a test takes it before the step it wants to observe. The last test runs without the
 * fixture, because it needs a new engine for each of its cases and raises a real signal.
 */
#include "platform/assets/SceneFile.h"

#include <signal.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "tests/platform/assets/AssetsFixture.h"

namespace assettests {
namespace {

using SceneFiles = AssetsTest;

// One root and its descendants, each the only child of the one before; listed deepest first when
// `upward`.
std::string Chain(int length, bool upward = false) {
    std::string text = "{\"objects\": [";
    for (int k = 0; k < length; ++k) {
        // Ids count from the root down in both directions; only the listing order changes. With
        // length 3 the ids come out as 1, 2, 3, or upward as 3, 2, 1, where object 3 names parent
        // 2 before that object has appeared in the text.
        int id = upward ? length - k : k + 1;
        if (k) text += ", ";
        // Id 1 gets no parent field, which makes it the single root that a template must have.
        text += "{\"id\": " + std::to_string(id) + (id > 1 ? ", \"parent\": " + std::to_string(id - 1) : "") + "}";
    }
    return text + "]}";
}

// Folds both outcomes into one string, so a table can compare them directly: the error text on
// refusal, or "(loaded)" on success. The file name is fixed, which is why the messages expected
// from here start with "T.prefab.json: ".
std::string ParseError(const std::string& text, SceneFile::Kind kind = SceneFile::Kind::Template) {
    std::string error;
    auto file = SceneFile::Parse(text, "T.prefab.json", kind, error);
    return file ? "(loaded)" : error;
}

TEST_F(SceneFiles, BrokenFilesAreRefusedWithMessagesNamingFileObjectAndField) {
    // An asset that exists but is no prefab, for the reference that must fail on its type and not
    // on a missing path.
    assets.Write("Resources/Items/Sword.txt", "a sword");
    // A template that is itself refused: a reference to it has to carry the inner file's own
    // message, path included, behind the outer object, component and field.
    assets.Write("Resources/Broken.prefab.json", "{\"objects\": 3}");
    struct Case {
        std::string text;
        std::string message;
    };
    // Splices its argument between the list brackets unchanged, so despite the name it also takes
    // several objects separated by commas, or something that is no object at all, such as 5.
    auto one = [](const std::string& object) { return "{\"objects\": [" + object + "]}"; };
    // Puts the given field text into a Test.Link component on object 1, the only object in the
    // file. A reference to id 1 therefore points back at the holder, and any other id is missing.
    auto link = [&](const std::string& fields) {
        return one(R"({"id": 1, "components": [{"type": "Test.Link", )" + fields + "}]}");
    };
    // Each text is expected to give exactly one message. Offending values are quoted in the
    // message, and long ones are cut: the 100000 nested brackets show up as 37 brackets and three
    // dots, 40 characters in all. The depth limit names object 257 whether the chain is listed
    // from the root or from the deepest object, so the listing order doesn't change the report.
    const std::vector<Case> cases = {
        {"{",
         "not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected "
         "end of input; expected string literal"},
        {R"({"objects": [{"id": 1e400}]})", "not valid JSON: number overflow parsing '1e400'"},
        {"[]", "a scene or template file is an object with an 'objects' list"},
        {"{\"objects\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         "object [0]: expected an object, got " + std::string(37, '[') + "..."},
        {R"({"objects": [], "extra": 1})", "unknown field 'extra'"},
        {R"({"objects": {}})", "field 'objects': expected a list, got {}"},
        {one("5"), "object [0]: expected an object, got 5"},
        {one(R"({"name": "A"})"), "object [0]: missing field 'id'"},
        {one(R"({"id": "1"})"), "object [0]: field 'id': expected a whole number, got \"1\""},
        {one(R"({"id": 1, "name": "A"}, {"id": 1, "name": "B", "parent": 1})"), "object 1 'B': the id 1 is used twice"},
        {one(R"({"id": 1, "name": "A", "colour": "red"})"), "object 1 'A': unknown field 'colour'"},
        {one(R"({"id": 1, "name": 5})"), "object 1: field 'name': expected a string, got 5"},
        {one(R"({"id": 1, "active": "yes"})"), "object 1: field 'active': expected true or false, got \"yes\""},
        {one(R"({"id": 1, "layer": "Lava"})"), "object 1: field 'layer': no layer named 'Lava'"},
        {one(R"({"id": 1, "layer": 40})"), "object 1: field 'layer': a layer is between 0 and 31, got 40"},
        {one(R"({"id": 1}, {"id": 2, "parent": 9})"), "object 2: field 'parent': no object with id 9"},
        {one(R"({"id": 1, "parent": 1})"), "object 1: field 'parent': an object cannot be its own parent"},
        {one(R"({"id": 1}, {"id": 2, "parent": 3}, {"id": 3, "parent": 2})"),
         "object 2: field 'parent': the parent chain loops back to this object"},
        // A 100000-deep chain overflowed the stack when activated; no hierarchy goes past 256 levels.
        {Chain(257), "object 257: field 'parent': the object would be 257 levels deep; a hierarchy has at most 256"},
        {Chain(100000, true),
         "object 257: field 'parent': the object would be 257 levels deep; a hierarchy has at most 256"},
        {one(R"({"id": 1}, {"id": 2})"), "a template has exactly one root object, this one has 2"},
        {R"({"objects": []})", "a template has exactly one root object, this one has 0"},
        {one(R"({"id": 1, "transform": {"position": [1, 2]}})"),
         "object 1: field 'transform.position': expected a list of 3 numbers, got [1,2]"},
        {one(R"({"id": 1, "transform": {"size": [1, 2, 3]}})"), "object 1: field 'transform': unknown field 'size'"},
        {one(R"({"id": 1, "components": {}})"), "object 1: field 'components': expected a list, got {}"},
        {one(R"({"id": 1, "components": [{}]})"), "object 1: component [0]: missing field 'type'"},
        {one(R"({"id": 1, "components": [{"type": "Game.Nope"}]})"),
         "object 1: component [0]: unknown type 'Game.Nope'"},
        {one(R"({"id": 1, "components": [{"type": "Test.Settings"}]})"),
         "object 1: component [0]: 'Test.Settings' is not a component type"},
        {one(R"({"id": 1, "components": [{"type": "Platform.Transform"}]})"),
         "object 1: component [0]: the transform is given by the object's 'transform' field"},
        {one(R"({"id": 1, "components": [{"type": "Platform.Behaviour"}]})"),
         "object 1: component [0]: 'Platform.Behaviour' cannot be created from a file (it has no default constructor)"},
        {one(R"({"id": 1, "components": [{"type": "Test.Probe", "enabled": 1}]})"),
         "object 1: component 'Test.Probe': field 'enabled': expected true or false, got 1"},
        {one(R"({"id": 1, "components": [{"type": "Test.Kinds", "enabled": true}]})"),
         "object 1: component 'Test.Kinds': unknown field 'enabled'"},
        {one(R"({"id": 1, "components": [{"type": "Test.Kinds", "helth": 3}]})"),
         "object 1: component 'Test.Kinds': unknown field 'helth'"},
        {one(R"({"id": 1, "components": [{"type": "Test.Kinds", "health": "full"}]})"),
         "object 1: component 'Test.Kinds': field 'health': expected a whole number, got \"full\""},
        {one(R"({"id": 1, "components": [{"type": "Test.Kinds", "entry": {"owner": {"ref": 2}}}]})"),
         "object 1: component 'Test.Kinds': field 'entry.owner': no object with id 2"},
        {link(R"("target": {"ref": 9})"), "object 1: component 'Test.Link': field 'target': no object with id 9"},
        {link(R"("probe": {"ref": 1})"),
         "object 1: component 'Test.Link': field 'probe': object 1 has no component that is a Test.Probe"},
        {link(R"("probe": {"ref": 1, "component": "Test.Probe"})"),
         "object 1: component 'Test.Link': field 'probe': object 1 has no component 'Test.Probe'"},
        {link(R"("probe": {"ref": 1, "component": "Test.Link"})"),
         "object 1: component 'Test.Link': field 'probe': component 'Test.Link' of object 1 is not a Test.Probe"},
        {link(R"("probe": {"ref": 1, "component": "Nope"})"),
         "object 1: component 'Test.Link': field 'probe': unknown component type 'Nope'"},
        {link(R"("partner": {"ref": 1, "component": "Test.Link", "index": 1})"),
         "object 1: component 'Test.Link': field 'partner': object 1 has no component 'Test.Link' at index 1"},
        {link(R"("list": [{"ref": 1}, {"ref": 2}])"),
         "object 1: component 'Test.Link': field 'list[1]': no object with id 2"},
        {link(R"("spawn": {"asset": "Nope"})"), "object 1: component 'Test.Link': field 'spawn': no asset 'Nope'"},
        {link(R"("spawn": {"asset": "Items/Sword"})"),
         "object 1: component 'Test.Link': field 'spawn': the asset 'Items/Sword' is not a Platform.Prefab"},
        {link(R"("spawn": {"asset": "../Sword"})"),
         "object 1: component 'Test.Link': field 'spawn': '../Sword' is not a path inside assets/Resources"},
        {link(R"("spawn": {"asset": "Broken"})"),
         "object 1: component 'Test.Link': field 'spawn': the asset 'Broken' cannot be loaded: "
         "Resources/Broken.prefab.json: field 'objects': expected a list, got 3"},
    };
    // Taken once before the loop, so the comparison after it covers the sum of all refusals: a
    // file turned down halfway, even after some of its components were accepted, may not leave a
    // live object behind.
    size_t objectsBefore = host.engine().liveObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseError(c.text), "T.prefab.json: " + c.message);
    }
    EXPECT_EQ(host.engine().liveObjectCount(), objectsBefore);
    // The caller gets the reason in the error string; a refused parse writes no error to the log
    // as well.
    EXPECT_TRUE(Errors().empty());
    // Two roots are fine in a scene, though the same text is refused in the table as a template.
    // This shows that the rule hangs on the kind and not on the file's contents.
    EXPECT_EQ(ParseError(one(R"({"id": 1}, {"id": 2})"), SceneFile::Kind::Scene), "(loaded)");
    // The accepted side of the depth limit, one level below the refused 257, in the listing order
    // where each parent comes after its child.
    EXPECT_EQ(ParseError(Chain(256, true)), "(loaded)");
}

TEST_F(SceneFiles, ObjectsGetTheirDefaultsNamesLayersAndPlacement) {
    std::string error;
    // The ids are neither sorted nor start at 1, since they only serve to link objects within the
    // file. Object 7 gives nothing but its id and so shows the defaults, and the layer appears
    // once as a name and once as a number.
    auto file = SceneFile::Parse(R"({"objects": [
        {"id": 7},
        {"id": 3, "name": "Floor", "active": false, "layer": "Ground", "tag": "Level", "parent": 7,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
        {"id": 4, "name": "Second", "layer": 9, "parent": 7}]})",
                                 "Test.scene.json", SceneFile::Kind::Scene, error);
    ASSERT_TRUE(file) << error;
    auto roots = file->Create();
    // Create returns only the roots; objects 3 and 4 both name parent 7 and are reached through
    // its transform.
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& root = *roots[0];
    EXPECT_EQ(root.name(), "SceneObject");
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(root.tag(), "Untagged");
    EXPECT_EQ(root.layer(), 0);
    // An assertion that ends the test here, because the GetChild calls below need both children to
    // exist.
    ASSERT_EQ(root.transform().childCount(), 2);
    // Children keep the order of the file, not that of their ids or names, so index 0 is Floor and
    // index 1 is Second.
    SceneObject& floor = *root.transform().GetChild(0).ownerOrNull();
    EXPECT_EQ(floor.name(), "Floor");
    EXPECT_FALSE(floor.activeSelf());
    // The file says "Ground"; the object stores the number that this name stands for, 10.
    EXPECT_EQ(floor.layer(), 10);
    EXPECT_EQ(floor.tag(), "Level");
    EXPECT_EQ(floor.transform().localPosition(), Vector3(1, 2, 3));
    // Three numbers in a transform's rotation are Euler angles, so [0, 90, 0] has to equal the
    // quaternion built from the same three angles.
    EXPECT_EQ(floor.transform().localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(floor.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(root.transform().GetChild(1).ownerOrNull()->layer(), 9);
}

TEST_F(SceneFiles, LoadingWiresReferencesThenCreatesEveryObjectBeforeEnablingAny) {
    std::string error;
    // A points forward to an object listed after it, and C points back to B. A reference that
    // gives only an object id is enough for a probe field, as the loader finds the matching
    // component on that object. One of B's two probes is disabled and the Hidden object is
    // inactive, to show which callbacks each state holds back.
    auto file = SceneFile::Parse(R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "Test.Probe", "other": {"ref": 4}}]},
        {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Test.Probe"}, {"type": "Test.Probe", "enabled": false}]},
        {"id": 3, "name": "Hidden", "parent": 1, "active": false, "components": [{"type": "Test.Probe"}]},
        {"id": 4, "name": "C", "components": [{"type": "Test.Probe", "other": {"ref": 2}}]}]})",
                                 "Test.scene.json", SceneFile::Kind::Scene, error);
    ASSERT_TRUE(file) << error;
    file->Create();
    // The name in brackets is the probe's `other`, so A.OnCreate(C) proves that the forward
    // reference was set before the first callback ran. B appears twice under OnCreate but once
    // under OnEnable, because a disabled component is still created. Hidden is absent, since an
    // inactive object gets neither call. Every OnCreate comes before the first OnEnable, so an
    // OnEnable may rely on the other active objects being created.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A.OnCreate(C)", "B.OnCreate", "B.OnCreate", "C.OnCreate(B)",
                                                       "A.OnEnable", "B.OnEnable", "C.OnEnable"}));
}

TEST_F(SceneFiles, EveryFieldKindSurvivesAFileRoundTrip) {
    // JSON has no literals for NaN and the infinities, so they are written as strings inside a
    // list of numbers. Maps are lists of key and value pairs, which lets a key be an enum name or
    // a number where a JSON object would allow strings only. A rotation held in a component field
    // has four numbers, the quaternion itself, unlike the three angles of a transform.
    const char* text = R"({"objects": [
        {"id": 1, "name": "Holder", "components": [{"type": "Test.Kinds",
            "flag": true, "health": -5, "level": 200, "speed": 0.25, "precise": 0.1, "title": "Бронтозавр",
            "mode": "Fast", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "i2": [-1, 1], "i3": [1, 2, 3],
            "rotation": [0, 0.70710677, 0, 0.70710677], "color": [1, 0.5, 0, 1], "color32": [255, 0, 10, 20],
            "rect": [0, 0, 10, 20], "bounds": {"center": [0, 1, 0], "extents": [1, 1, 1]},
            "samples": [0.5, "NaN", "-Infinity"], "pair": [3, 4], "ammo": {"bullets": 10, "shells": 2},
            "byMode": [{"key": "Slow", "value": "walk"}, {"key": "Fast", "value": "run"}],
            "byNumber": [{"key": 3, "value": {"count": 1, "owner": {"ref": 2}}}],
            "entry": {"count": 9, "owner": {"ref": 1}}, "observed": 42}]},
        {"id": 2, "name": "Child", "parent": 1}]})";
    std::string error;
    auto prefab = Prefab::Parse(text, "Kinds.prefab.json", error);
    ASSERT_TRUE(prefab) << error;
    Ref<SceneObject> first = Instantiate(prefab);
    Kinds& k = *first->GetComponent<Kinds>();
    EXPECT_EQ(k.level, 200);
    EXPECT_EQ(k.title, "Бронтозавр");
    EXPECT_EQ(k.mode, Mode::Fast);
    EXPECT_TRUE(std::isnan(k.samples[1]));
    EXPECT_EQ(k.byMode.at(Mode::Fast), "run");
    // References inside the template must lead to the matching objects of the copy, even when they
    // sit in a struct that is the value of a map entry. Id 2 is Child, so the owner has to be this
    // copy's own first child.
    EXPECT_TRUE(k.byNumber.at(3).owner == first->transform().GetChild(0).ownerOrNull());
    // The same holds for a reference to the root: it leads to the instance that was just made.
    EXPECT_TRUE(k.entry.owner == first);
    EXPECT_EQ(k.observed.value, 42);

    // The dump is a template again; loading it and dumping its copy gives the same text.
    std::string dump = DumpObject(*first);
    auto again = Prefab::Parse(dump, "Dump.prefab.json", error);
    ASSERT_TRUE(again) << error << "\n" << dump;
    Ref<SceneObject> second = Instantiate(again);
    // The name is part of the dump, so the second copy takes over the first one's name before the
    // texts are compared.
    second->SetName(first->name());
    // Comparing text also covers the NaN sample, which would be unequal to itself if the two
    // components were compared by value.
    EXPECT_EQ(DumpObject(*second), dump);
}

TEST_F(SceneFiles, DumpsNameTheLayerDescribeReferencesAndKeepFieldOrder) {
    assets.Write("Resources/Enemies/Dino.prefab.json", R"({"objects": [{"id": 1}]})");
    // Stays outside Root's hierarchy on purpose: it has no id in the dump, so a reference to it
    // can only be described by type and name, under "external".
    auto outside = SceneObject::Create("Outside");
    auto root = SceneObject::Create("Root");
    root->SetLayer(10);
    auto child = SceneObject::Create("Child");
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({0, 1, 0});
    auto* first = root->AddComponent<Link>();
    auto* second = child->AddComponent<Link>();
    first->target = outside;
    first->partner = Ref<Link>(second);
    // A transform has no entry in the components list, yet it can be the target of a reference and
    // is then named by its type, Platform.Transform.
    first->anchor = Ref<Transform>(&child->transform());
    first->spawn = Resources::Load<Prefab>("Enemies/Dino");
    second->partner = Ref<Link>(first);
    // The second Link on Child. Since the type alone no longer tells the two apart, a reference to
    // this one carries "index": 1, while references to the first one leave the index out.
    auto* third = child->AddComponent<Link>();
    second->any = Ref<Object>(third);
    second->SetEnabled(false);
    // Ids are handed out afresh from the root down, 1 for Root and 2 for Child. Empty references
    // are written as null and empty lists as [], so each field of the component shows up. The
    // layer set as 10 comes out by name.
    const char* expected = R"({"objects": [
        {"id": 1, "name": "Root", "active": true, "layer": "Ground", "tag": "Untagged",
         "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
         "components": [{"type": "Test.Link", "enabled": true,
            "target": {"external": "Platform.SceneObject 'Outside'"},
            "partner": {"ref": 2, "component": "Test.Link"},
            "anchor": {"ref": 2, "component": "Platform.Transform"},
            "probe": null, "list": [], "spawn": {"asset": "Enemies/Dino"}, "any": null}]},
        {"id": 2, "name": "Child", "active": true, "layer": "Default", "tag": "Untagged", "parent": 1,
         "transform": {"position": [0.0, 1.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
         "components": [
            {"type": "Test.Link", "enabled": false, "target": null, "partner": {"ref": 1, "component": "Test.Link"},
             "anchor": null, "probe": null, "list": [], "spawn": null,
             "any": {"ref": 2, "component": "Test.Link", "index": 1}},
            {"type": "Test.Link", "enabled": true, "target": null, "partner": null, "anchor": null, "probe": null,
             "list": [], "spawn": null, "any": null}]}]})";
    // The literal is parsed and written again with an indent of two, so its own line breaks and
    // spacing play no part in the comparison.
    EXPECT_EQ(DumpObject(*root), JsonValue::parse(expected).dump(2));
    // The Ref still exists after its object is destroyed; trying to dump through it must throw
    // instead of writing a half-dead object.
    Object::DestroyImmediate(root.get());
    EXPECT_THROW(DumpObject(*root), MissingObjectError);
}

TEST_F(SceneFiles, ScenesLoadFromTheScenesFolderAndABrokenOneChangesNothing) {
    assets.Write("Scenes/Level.scene.json", R"({"objects": [
        {"id": 1, "name": "Ground", "components": [{"type": "Test.Probe"}]}, {"id": 2, "name": "Sky"}]})");
    // Valid JSON with one unknown field, so the load fails in the checks on the contents and not
    // on a missing file.
    assets.Write("Scenes/Broken.scene.json", R"({"objects": [{"id": 1, "name": "X", "colour": 1}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
    // Kept as a witness through the failed loads below: a Ref tests false once its object is
    // destroyed, so this one tells whether the running scene was left alone.
    auto ground = SceneObject::Find("Ground");
    ASSERT_TRUE(ground);
    // Drops the callbacks of Level's own loading, so that the empty journal further down speaks
    // for the broken load alone.
    TakeJournal();

    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Scene 'Broken' couldn't be loaded: Scenes/Broken.scene.json: object 1 'X': unknown field "
                            "'colour'"}));
    EXPECT_TRUE(ground);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_TRUE(TakeJournal().empty());

    // A scene is named, not a path: a file outside the scenes folder is no scene.
    assets.Write("Outside.scene.json", R"({"objects": [{"id": 1, "name": "Intruder"}]})");
    // Removes the error about Broken, so the next comparison sees only the two refused names.
    host.log().Clear();
    EXPECT_FALSE(SceneManager::LoadScene("../Outside"));
    // A full path is a case of its own beside "..": std::filesystem drops the left side when an
    // absolute path is joined to it, so the name could lead out of the folder without any dots.
    EXPECT_FALSE(SceneManager::LoadScene((assets.root() / "Outside").string()));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Scene '../Outside' couldn't be loaded: there is no scene of that name.",
                                        "Scene '" + (assets.root() / "Outside").string() +
                                            "' couldn't be loaded: there is no scene of that name."}));
    EXPECT_TRUE(ground);

    // Loads the scene that is already active, under the same name. The call itself finishes
    // nothing; the work is complete after the next frame.
    auto operation = SceneManager::LoadSceneAsync("Level");
    EXPECT_FALSE(operation->isDone());
    host.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->succeeded());
    // The reload replaced the objects instead of keeping them: the old Ground is gone, and the
    // search by name finds a new one.
    EXPECT_TRUE(ground == none);
    EXPECT_TRUE(SceneObject::Find("Ground"));
}

// Raises SIGTERM when the instance numbered `signalAt` is made.
class Alarm : public Component {
public:
    // Shared by all instances, so the count runs on from one load to the next until it is set
    // back; the test does this before each case.
    static inline int made = 0, signalAt = 0;
    Alarm() {
        // Counts from 1, and the equality holds for a single instance, so the signal is raised
        // once per case. It is raised from inside the constructor, which puts it at a known point
        // in the load.
        if (++made == signalAt) raise(SIGTERM);
    }
};

// A SIGTERM during a long load used to wait for the whole load. Now the load stops between objects,
// whether it is checking the file or making its objects, nothing of it is left, and the quit stands.
TEST(SceneFileQuit, ASigtermStopsALongLoadBetweenObjectsAndLeavesNothing) {
    RegisterAssetsTypes();
    RegisterType<Alarm, Component>("Test.Alarm");
    constexpr int kObjects = 5000;
    std::string text = "{\"objects\": [";
    for (int id = 1; id <= kObjects; ++id)
        text += (id > 1 ? ", " : "") + std::string("{\"id\": ") + std::to_string(id) +
                ", \"components\": [{\"type\": \"Test.Alarm\"}]}";
    TempAssets assets;
    assets.Write("Scenes/Big.scene.json", text + "]}");
    struct Case {
        const char* what;
        int signalAt;
        std::string line;
    };
    // The check makes a component of each object as well, so instances 1 to 5000 belong to the
    // check and later ones to the real creation. Number 100 therefore falls in the first phase and
    // number 5100 is the 100th of the second. The phases also differ in the log: the first ends as
    // an error of the scene load, the second as an exception.
    for (const Case& k : std::vector<Case>{
             {"while the file is checked", 100,
              "Error: Scene 'Big' couldn't be loaded: Scenes/Big.scene.json: loading stopped: the application is "
              "quitting"},
             {"while its objects are made", kObjects + 100,
              "Exception: Scenes/Big.scene.json: loading stopped: the application is quitting"},
         }) {
        SCOPED_TRACE(k.what);
        EngineOptions options;
        options.assetsDir = assets.root();
        // A host for each case, destroyed at the end of the pass, so the live object count and the
        // log hold nothing from the case before.
        platform::testing::TestHost host(options);
        // Has to come before the load: without a handler, SIGTERM's default action would end the
        // whole test process.
        Application::QuitOnTerminationSignals();
        Alarm::made = 0;
        Alarm::signalAt = k.signalAt;
        SceneManager::LoadScene("Big");
        EXPECT_TRUE(Application::quitRequested());
        // Allows some delay between the signal and the stop, but far less than the rest of the
        // load. In the first case fewer than 1124 instances may exist, in the second fewer than
        // 6124, where a complete load would make 10000.
        EXPECT_LT(Alarm::made, k.signalAt + 1024) << "it stopped within 1024 objects of the signal";
        EXPECT_EQ(host.engine().liveObjectCount(), 0u);
        std::vector<std::string> lines;
        // Keeps the kind in front of the text, since the kind is what separates the two phases,
        // and leaves out entries of other types.
        for (const LogEntry& e : host.log().Entries())
            if (e.type == LogType::Error || e.type == LogType::Exception)
                lines.push_back((e.type == LogType::Error ? "Error: " : "Exception: ") + e.text);
        EXPECT_EQ(lines, std::vector<std::string>{k.line});
    }
    // Signal handlers belong to the process and outlast the host, so both go back to the default
    // action for the tests that follow.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace assettests

/*
 * Checks loading by path from the Resources folder: which file a typed load picks, what is logged
 * when a file is broken, and how long the cache keeps an asset. The fixture writes a few sound
 * files that most tests load, and tests add broken ones of their own. Two outcomes are kept apart
 * throughout: an absent asset or one of another type gives none silently, while a broken file or a
 * bad path gives none and one error. Tests that count errors in several steps therefore clear the
 * log before each load.
 */
#include "platform/assets/Resources.h"

#include "platform/assets/Instantiate.h"
#include "platform/assets/TextAsset.h"
#include "tests/platform/assets/AssetsFixture.h"

namespace assettests {
namespace {

struct ResourcesTest : AssetsTest {
    // The base fixture is built first, so the engine is already running when these files appear.
    // Loads name them without "Resources/" and without the extensions: "Enemies/Dino",
    // "Notes/Hello".
    ResourcesTest() {
        assets.Write("Resources/Enemies/Dino.prefab.json", R"({"objects": [{"id": 1, "name": "Dino"}]})");
        assets.Write("Resources/Notes/Hello.txt", "Привет");
        assets.Write("Resources/Notes/Data.json", "{\"a\": 1}");
        assets.Write("Resources/Configs/Main.asset.json", R"({"type": "Test.Settings", "volume": 0.5,
            "title": "Main", "enemy": {"asset": "Enemies/Dino"}, "levels": [1, 2, 3], "mode": "Fast"})");
    }
};

TEST_F(ResourcesTest, TypedLoadsFindTheRightFileAndShareIt) {
    auto prefab = Resources::Load<Prefab>("Enemies/Dino");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "Dino");
    EXPECT_TRUE(Resources::Load<Prefab>("Enemies/Dino") == prefab);
    // Asking for the base type gives the same object as asking for Prefab, so the cache holds one
    // copy per asset, not one per requested type.
    EXPECT_TRUE(Resources::Load<Object>("Enemies/Dino") == prefab);
    EXPECT_EQ(Resources::PathOf(*prefab), "Enemies/Dino");
    // Another type, or nothing at all, is absent without a log line.
    EXPECT_TRUE(Resources::Load<TextAsset>("Enemies/Dino") == none);
    EXPECT_TRUE(Resources::Load<Prefab>("Enemies/Nope") == none);
    EXPECT_TRUE(Errors().empty());

    auto text = Resources::Load<TextAsset>("Notes/Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Привет");
    EXPECT_EQ(text->name(), "Hello");
    // A .json file without .prefab or .asset before the extension loads as plain text, its content
    // unparsed.
    EXPECT_EQ(Resources::Load<TextAsset>("Notes/Data")->text(), "{\"a\": 1}");
}

TEST_F(ResourcesTest, ConfigurationAssetsReadTheirTypeAndFields) {
    auto settings = Resources::Load<Settings>("Configs/Main");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->name(), "Main");
    EXPECT_EQ(settings->volume, 0.5f);
    EXPECT_EQ(settings->title, "Main");
    // The field refers to the very object a direct load returns, not to a copy of its own.
    EXPECT_TRUE(settings->enemy == Resources::Load<Prefab>("Enemies/Dino"));
    EXPECT_EQ(settings->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(settings->mode, Mode::Fast);
}

TEST_F(ResourcesTest, BrokenFilesLogWhatIsWrongAndLoadAsAbsent) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // The cases go from syntax through the outer shape and the type name to fields and references.
    // In the first, the text is nine characters long, so the parser reports column 10, just past
    // its end. A wrong asset type is an error when a field names it, as in Bad/Asset, though a
    // direct load of the wrong type stays silent.
    const Case cases[] = {
        {"Bad/Syntax.asset.json", "{\"type\": ",
         "Resources/Bad/Syntax.asset.json: not valid JSON: parse error at line 1, column 10: syntax error while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"Bad/List.asset.json", "[]",
         "Resources/Bad/List.asset.json: a configuration asset is an object with a 'type' and that type's fields"},
        {"Bad/NoType.asset.json", "{}", "Resources/Bad/NoType.asset.json: missing field 'type'"},
        {"Bad/TypeNumber.asset.json", "{\"type\": 3}",
         "Resources/Bad/TypeNumber.asset.json: field 'type': expected a type name, got 3"},
        {"Bad/Unknown.asset.json", R"({"type": "Test.Nope"})",
         "Resources/Bad/Unknown.asset.json: unknown type 'Test.Nope'"},
        {"Bad/Component.asset.json", R"({"type": "Test.Probe"})",
         "Resources/Bad/Component.asset.json: 'Test.Probe' belongs in scenes and templates, not in a configuration "
         "asset"},
        {"Bad/Field.asset.json", R"({"type": "Test.Settings", "volume": "loud"})",
         "Resources/Bad/Field.asset.json: field 'volume': expected a number, got \"loud\""},
        {"Bad/Extra.asset.json", R"({"type": "Test.Settings", "colour": 1})",
         "Resources/Bad/Extra.asset.json: unknown field 'colour'"},
        {"Bad/Ref.asset.json", R"({"type": "Test.Settings", "enemy": {"ref": 1}})",
         "Resources/Bad/Ref.asset.json: field 'enemy': references to objects are only possible in scene and template "
         "files"},
        {"Bad/Asset.asset.json", R"({"type": "Test.Settings", "enemy": {"asset": "Notes/Hello"}})",
         "Resources/Bad/Asset.asset.json: field 'enemy': the asset 'Notes/Hello' is not a Platform.Prefab"},
        {"Bad/Template.prefab.json", R"({"objects": [{"id": 1}, {"id": 1}]})",
         "Resources/Bad/Template.prefab.json: object 1: the id 1 is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        assets.Write(std::string("Resources/") + c.file, c.text);
        // Cuts at the first dot, so "Bad/Syntax.asset.json" becomes "Bad/Syntax"; a folder name
        // with a dot in it would break this.
        std::string path = std::string(c.file).substr(0, std::string(c.file).find('.'));
        host.log().Clear();
        EXPECT_TRUE(Resources::Load<Object>(path) == none);
        // The whole list is compared, so a second line logged for the same fault would fail the
        // case too.
        EXPECT_EQ(Errors(), (std::vector<std::string>{"Couldn't load the asset '" + path + "': " + c.error}));
    }
    // A broken file ends the search: another file of the same path does not stand in for it.
    assets.Write("Resources/Pair/Row.prefab.json", "{\"objects\": [");
    // Both files answer to the path "Pair/Row"; only the requested type can tell them apart.
    assets.Write("Resources/Pair/Row.txt", "a row");
    host.log().Clear();
    EXPECT_TRUE(Resources::Load<Object>("Pair/Row") == none);
    // Stops the test here if the log is empty, since the next check reads Errors()[0].
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(
        Errors()[0].rfind("Couldn't load the asset 'Pair/Row': Resources/Pair/Row.prefab.json: not valid JSON", 0), 0u)
        << Errors()[0];
    EXPECT_TRUE(Resources::Load<TextAsset>("Pair/Row")) << "a load of the other file's type still finds it";
    // A sound file of another type counts as absent, not as broken.
    assets.Write("Resources/Plain.asset.json", R"({"type": "Platform.Object"})");
    host.log().Clear();
    EXPECT_TRUE(Resources::Load<Settings>("Plain") == none);
    EXPECT_TRUE(Errors().empty());
    // The same file does load when the requested type matches, which shows that the silence above
    // came from the type and not from a missing file.
    EXPECT_TRUE(Resources::Load<Object>("Plain"));
}

TEST_F(ResourcesTest, PathsOutsideTheResourcesFolderAreRefused) {
    // A path that climbs out, an absolute one and an empty one. Each is logged as an error, unlike
    // a well-formed path with no file behind it.
    for (const char* path : {"../ProjectSettings", "/etc/passwd", ""}) {
        SCOPED_TRACE(path);
        host.log().Clear();
        EXPECT_TRUE(Resources::Load<Object>(path) == none);
        EXPECT_EQ(Errors(), (std::vector<std::string>{"Couldn't load an asset: '" + std::string(path) +
                                                      "' is not a path inside assets/Resources"}));
    }
}

TEST_F(ResourcesTest, ALoopOfReferencesIsALoadError) {
    // Builds a template whose single object has a Link with its spawn field naming the other
    // template, so loading either one requires the other first.
    auto loop = [](const char* other) {
        return std::string(R"({"objects": [{"id": 1, "components": [{"type": "Test.Link", "spawn": {"asset": ")") +
               other + "\"}}]}]}";
    };
    assets.Write("Resources/Loop/A.prefab.json", loop("Loop/B"));
    assets.Write("Resources/Loop/B.prefab.json", loop("Loop/A"));
    // Loading A starts B, which asks for A again while A is still unfinished. The error travels
    // back out through both files and is logged once, with the whole chain in it.
    EXPECT_TRUE(Resources::Load<Prefab>("Loop/A") == none);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Couldn't load the asset 'Loop/A': Resources/Loop/A.prefab.json: object 1: component "
                            "'Test.Link': field 'spawn': the asset 'Loop/B' cannot be loaded: "
                            "Resources/Loop/B.prefab.json: object 1: component 'Test.Link': field 'spawn': the asset "
                            "'Loop/A' cannot be loaded: a loop of references leads back to 'Loop/A'"}));
}

TEST_F(ResourcesTest, UnloadingDestroysWhatOnlyTheCacheHolds) {
    auto settings = Resources::Load<Settings>("Configs/Main");  // holds Enemies/Dino through its field
    Ref<TextAsset> hello = Resources::Load<TextAsset>("Notes/Hello");
    // The id is kept as a number because the object is about to be released, and it is compared
    // with the reloaded asset's id below.
    uint64_t first = hello->instanceId();
    hello = none;
    // Just Hello goes: the local variable still holds Main, and Main's enemy field holds Dino.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(Resources::Load<Prefab>("Enemies/Dino"));
    Ref<TextAsset> again = Resources::Load<TextAsset>("Notes/Hello");
    EXPECT_NE(again->instanceId(), first);

    auto prefab = Resources::Load<Prefab>("Enemies/Dino");
    uint64_t dino = prefab->instanceId();
    prefab = none;
    again = none;
    // With the last local reference gone, the next call has to count Main, Dino and the reloaded
    // Hello. Dino becomes free only once Main is gone, yet the same call must take it too, leaving
    // 0 for the call after.
    settings = none;
    // The configuration asset goes, which frees the template it held.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    EXPECT_NE(Resources::Load<Prefab>("Enemies/Dino")->instanceId(), dino);
}

TEST_F(ResourcesTest, ADestroyedAssetLoadsAnew) {
    auto prefab = Resources::Load<Prefab>("Enemies/Dino");
    Object::DestroyImmediate(prefab.get());
    // A reference to a destroyed object compares equal to none although nobody has reset it.
    EXPECT_TRUE(prefab == none);
    auto fresh = Resources::Load<Prefab>("Enemies/Dino");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), prefab.get());
    EXPECT_TRUE(Instantiate(fresh));
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteOnALaterFrame) {
    auto request = Resources::LoadAsync<Prefab>("Enemies/Dino");
    // The path exists but holds a Prefab. Such a request still has to finish, with no asset, or
    // code waiting for it would wait for ever.
    auto wrong = Resources::LoadAsync<Settings>("Enemies/Dino");
    int completions = 0;
    // Registered before the load is done, so it must run once, during the step below, and not at
    // once.
    request->OnCompleted([&] { ++completions; });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    host.Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request->asset().As<Prefab>() == Resources::Load<Prefab>("Enemies/Dino"));
    EXPECT_TRUE(wrong->isDone());
    EXPECT_TRUE(wrong->asset() == none);
    // On a finished request the callback runs straight away, so the count reaches 2 without
    // another step.
    request->OnCompleted([&] { ++completions; });
    EXPECT_EQ(completions, 2);
}

// Uses no fixture because the host must end in the middle of the test; the types are therefore
// registered by hand.
TEST(ResourcesLifetime, TheCacheIsEmptiedWhenTheEngineShutsDown) {
    RegisterAssetsTypes();
    TempAssets assets;
    assets.Write("Resources/Notes/Hello.txt", "hi");
    Ref<TextAsset> text;
    {
        EngineOptions options;
        options.assetsDir = assets.root();
        platform::testing::TestHost host(options);
        // The reference is declared outside the block, so it outlives the host, which is destroyed
        // at the closing brace.
        text = Resources::Load<TextAsset>("Notes/Hello");
        ASSERT_TRUE(text);
    }
    EXPECT_TRUE(text == none);
    // The asset counts as destroyed, but the reference still keeps its memory, so its content can
    // be read. Its path is gone, as the emptied cache no longer knows it.
    EXPECT_EQ(text->text(), "hi");
    EXPECT_EQ(Resources::PathOf(*text), "");
}

}  // namespace
}  // namespace assettests

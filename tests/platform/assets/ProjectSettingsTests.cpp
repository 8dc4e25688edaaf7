/*
 * Feeds project settings text to the engine and reads the result back through LayerMask, whose
 * table of names and collisions a successful apply replaces. Tests on the ProjectTable fixture
 * begin with the table loaded at start up, where Ground is layer 10, and two of them then apply
 * text built by Table. The last test starts its own host on a broken file.
 */
#include "platform/assets/ProjectSettings.h"

#include "platform/core/Layers.h"
#include "tests/platform/assets/AssetsFixture.h"

namespace assettests {
namespace {

using ProjectTable = AssetsTest;

// Builds a full table of 32 names and a 32 by 32 matrix of '1', so a case has to spoil just the
// part it is about. Layers not listed stay blank; extra is raw JSON text for one more field.
std::string Table(const std::vector<std::pair<int, std::string>>& named, const std::string& extra = "") {
    JsonValue layers = JsonValue::array();
    for (int i = 0; i < 32; ++i) layers.push_back("");
    for (auto& [i, name] : named) layers[i] = name;
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < 32; ++i) rows.push_back(std::string(32, '1'));
    JsonValue json = {{"layers", layers}, {"collisionMatrix", rows}};
    std::string text = json.dump();
    // The dumped text ends in the object's closing brace, so inserting at size minus one puts the
    // extra field inside the object.
    if (!extra.empty()) text.insert(text.size() - 1, "," + extra);
    return text;
}

TEST_F(ProjectTable, TheProjectTableIsLoadedAtStartUp) {
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 10);
    EXPECT_EQ(LayerMask::GetMask({"Ground"}).value(), 1024u);
    for (const char* name : {"Default", "Ignore Raycast", "Player", "Food", "Destructable", "UI"})
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_TRUE(LayerMask::LayersCollide(10, 8));
}

TEST_F(ProjectTable, AppliedTablesSetNamesAndTheMatrix) {
    JsonValue json = JsonValue::parse(Table({{0, "Default"}, {3, "Lava"}}));
    auto& row3 = json["collisionMatrix"][3].get_ref<std::string&>();
    auto& row5 = json["collisionMatrix"][5].get_ref<std::string&>();
    // Row 3 column 5 and row 5 column 3 describe the same pair. Clearing one alone gives the
    // asymmetric table that Apply refuses below.
    row3[5] = '0';
    row5[3] = '0';
    std::string error;
    ASSERT_TRUE(ProjectSettings::Apply(json.dump(), "ProjectSettings.json", error)) << error;
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), 3);
    // Names are replaced as a whole: Ground is missing from the new table and no longer resolves.
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_FALSE(LayerMask::LayersCollide(3, 5));
    EXPECT_FALSE(LayerMask::LayersCollide(5, 3));
    EXPECT_TRUE(LayerMask::LayersCollide(3, 4));
}

TEST_F(ProjectTable, BrokenTablesChangeNothing) {
    auto asymmetric = JsonValue::parse(Table({}));
    asymmetric["collisionMatrix"][3].get_ref<std::string&>()[5] = '0';
    auto shortRow = JsonValue::parse(Table({}));
    shortRow["collisionMatrix"][7] = "0101";
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"{",
         "not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected "
         "end of input; expected string literal"},
        {"[]", "expected an object with 'layers' and 'collisionMatrix'"},
        {Table({}, "\"tags\": []"), "unknown field 'tags'"},
        {R"({"collisionMatrix": []})", "missing field 'layers'"},
        {R"({"layers": []})", "missing field 'collisionMatrix'"},
        {R"({"layers": ["Default"], "collisionMatrix": []})",
         "field 'layers': expected a list of 32 layer names, got [\"Default\"]"},
        {Table({{4, "Water"}, {9, "Water"}}), "field 'layers[9]': the name 'Water' is used twice"},
        {shortRow.dump(), "field 'collisionMatrix[7]': expected 32 characters '0' or '1', got \"0101\""},
        {asymmetric.dump(), "field 'collisionMatrix': the matrix is not symmetric at layers 3 and 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ProjectSettings::Apply(c.text, "ProjectSettings.json", error));
        EXPECT_EQ(error, "ProjectSettings.json: " + c.error);
        // Table never names Ground here, so a partly applied table would lose it.
        EXPECT_EQ(LayerMask::NameToLayer("Ground"), 10);
    }
}

TEST(ProjectSettingsStartUp, ABrokenFileLogsAndKeepsTheDefaults) {
    RegisterAssetsTypes();
    TempAssets assets;
    // Must be on disk before the host is built, because the settings are read at start up. The
    // text has two faults, and the missing field is reported ahead of the wrong type of 'layers'.
    assets.Write("ProjectSettings.json", "{\"layers\": 1}");
    EngineOptions options;
    options.assetsDir = assets.root();
    platform::testing::TestHost host(options);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              (std::vector<std::string>{"The project settings were not applied: ProjectSettings.json: missing field "
                                        "'collisionMatrix'"}));
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}

}  // namespace
}  // namespace assettests

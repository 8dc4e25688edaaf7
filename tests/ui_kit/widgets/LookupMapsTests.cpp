// Colour and sprite tables by key: exact keys, first match, defaults and the log lines of misses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/render/Texture2D.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/widgets/ColorsMap.h"
#include "ui_kit/widgets/SpritesMap.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The fixture builds an engine host with development logging, so the warning lines of sprite
// misses can be checked next to the error lines of colour misses.
class LookupMapsTest : public ::testing::Test {
protected:
    // The comma expression runs the registration and yields true. Members are initialised in
    // declaration order, so the types are registered before the host below is built.
    bool registered_ = (RegisterUiKitTypes(), true);
    static EngineOptions Development() {
        EngineOptions options;
        options.development = true;  // warnings are written in development builds
        return options;
    }
    TestHost host{Development()};
};

TEST_F(LookupMapsTest, ColorsByExactKeyWithDefaultsAndOneErrorPerMiss) {
    ColorsMap map;
    FieldContext context;
    // The key "gold" is listed twice with different colours, so the lookup below can tell the
    // first match from the last.
    JsonValue json = JsonValue::parse(R"({"map": {"_colorsMap": [
        {"Id": "gold", "Color": [1, 0.8, 0, 1]}, {"Id": "sky", "Color": [0, 0.5, 1, 1]},
        {"Id": "gold", "Color": [0, 0, 0, 1]}], "_foldout": true}})");
    FieldVisitor reader = FieldVisitor::Reader(json, context);
    reader("map", map);
    // Reading keeps the duplicate key as an entry of its own: three entries, not two. The test
    // stops here on a wrong count, as the cases below depend on this table.
    ASSERT_EQ(map._colorsMap.size(), 3u);

    struct Case {
        const char* key;
        std::optional<Color> defaultColor;
        Color expected;
        bool misses;
    };
    const std::vector<Case> cases = {
        {"gold", std::nullopt, Color(1, 0.8f, 0, 1), false},  // the first of two entries
        {"sky", Color(1, 0, 0, 1), Color(0, 0.5f, 1, 1), false},
        {"Gold", std::nullopt, Color::white(), true},  // keys are case-sensitive
        {"", std::nullopt, Color::white(), true},
        {"grass", Color(0, 1, 0, 0.5f), Color(0, 1, 0, 0.5f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clearing the log gives each case just its own lines; an earlier miss would otherwise
        // show up in the comparison.
        host.log().Clear();
        EXPECT_EQ(map.GetColor(c.key, c.defaultColor), c.expected);
        // The list stays empty for a hit, so the comparison also proves that a found key logs no
        // error. The given default does not silence the line: "grass" returns its default and is
        // still reported.
        std::vector<std::string> expectedLog;
        if (c.misses) expectedLog.push_back(std::string("<color=#adadad>No color with key: ") + c.key + "</color>");
        EXPECT_EQ(host.log().Texts(LogType::Error), expectedLog);
    }

    host.log().Clear();
    // The index operator takes no default, so a miss gives white, as GetColor does with nullopt.
    EXPECT_EQ(map["sky"], Color(0, 0.5f, 1, 1));
    EXPECT_EQ(map["none"], Color::white());
    EXPECT_EQ(map["none"], Color::white());
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>(2, "<color=#adadad>No color with key: none</color>"))
        << "logged once per call";
}

// A missing sprite is logged as a warning and gives null, whereas a missing colour is logged as an
// error and gives a usable colour.
TEST_F(LookupMapsTest, SpritesByExactKeyAndAWarningForAMiss) {
    Ref<Texture2D> texture = New<Texture2D>(4, 4);
    Ref<ui::Sprite> heart = ui::Sprite::Create(texture);
    SpritesMap map;
    map._spritesMap = {{"heart", heart}, {"empty", none}};
    EXPECT_EQ(map.GetSprite("heart"), heart.get());
    EXPECT_EQ(map["heart"], heart.get());
    EXPECT_EQ(map.GetSprite("empty"), nullptr) << "an entry without a sprite is found, not missed";
    EXPECT_TRUE(host.log().Entries().empty());

    EXPECT_EQ(map.GetSprite("Heart"), nullptr);
    // The braces must reach the log line unchanged: the key is plain text there, not a format
    // placeholder.
    EXPECT_EQ(map["star {1}"], nullptr);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              (std::vector<std::string>{"<color=#adadad>No sprite with key: Heart</color>",
                                        "<color=#adadad>No sprite with key: star {1}</color>"}));
}

}  // namespace

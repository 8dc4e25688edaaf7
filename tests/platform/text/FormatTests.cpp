/*
 * Checks the composite formatter from format text to finished string: brace items, escapes,
 * padding, the argument kinds it accepts, and what comes back when a format is malformed. Most
 * tests build a table with CASE, which calls Format on the spot and stores expected text, actual
 * text and source line. Check then walks the finished table and compares, so the formatting has
 * already happened before the first comparison runs. Malformed input is tested in a separate loop,
 * because there the format text itself is the expected result and TryFormat has to agree by
 * returning nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/Format.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using platform::text::Format;
using platform::text::TryFormat;

namespace {

// One finished comparison. Both strings are already computed when it is stored, so the line number
// is the only link back to the row that produced it.
struct Case {
    std::string expected;
    std::string actual;
    int line;
};

// Variadic because the preprocessor splits on commas inside braces: Int2{1, 2} arrives as two
// macro arguments, and __VA_ARGS__ joins them again before Format sees them. __LINE__ has to be
// expanded here rather than in Check, where it would give the same number for each row.
#define CASE(expected, ...)                     \
    Case {                                      \
        expected, Format(__VA_ARGS__), __LINE__ \
    }

// Uses EXPECT_EQ rather than an ASSERT so that one wrong row does not hide the rows after it.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Each failure is reported at the same EXPECT_EQ below; the trace adds the line of the
        // table row and lasts until the end of this iteration.
        SCOPED_TRACE("case at line " + std::to_string(c.line));
        EXPECT_EQ(c.expected, c.actual);
    }
}

// An argument type that supplies its text through a ToString member. The member calls Format
// itself, so formatting an Int2 also exercises a nested call.
struct Int2 {
    int x;
    int y;
    std::string ToString() const { return Format("({0}:{1})", x, y); }
};

}  // namespace

namespace game {
// An argument type without a ToString member. Its text comes from the free function below, which
// sits in the same namespace so that argument-dependent lookup can find it from inside the
// formatter.
struct Region {
    int id;
};
std::string ToString(const Region& region) {
    return "Region#" + std::to_string(region.id);
}
}  // namespace game

namespace {

TEST(Format, ItemsEscapesAndAlignment) {
    Check({
        CASE("a 1 b 2 a 1", "a {0} b {1} a {0}", 1, 2),
        CASE("no items", "no items"),
        CASE("", ""),
        CASE("{0}", "{{0}}", 5),
        CASE("{5}", "{{{0}}}", 5),
        CASE("}{", "}}{{"),
        CASE("[   42]", "[{0,5}]", 42),
        CASE("[42   ]", "[{0,-5}]", 42),
        CASE("[12345]", "[{0,3}]", 12345),
        CASE("[    3.14]", "[{0,8:F2}]", 3.14159),
        CASE("[3.1   ]", "[{0 , -6 :F1}]", 3.14159),
        CASE("[  \u00e4b]", "[{0,4}]", "\u00e4b"),
    });
}

// Strings and bools ignore a format such as F2 or X instead of failing. Enum values print their
// name, and a TimeSpan passes the text after the first colon to its own formatter, where the
// second colon has to be escaped.
TEST(Format, ArgumentKinds) {
    // A null C string formats as empty text; the brackets in its case make that visible.
    const char* nullText = nullptr;
    std::string owned = "owned";
    std::string_view view = "view";
    // Larger than its text on purpose: output has to stop at the terminator, not run on to the
    // array's size of 8.
    char buffer[8] = "buf";
    Check({
        CASE("True False", "{0} {1}", true, false),
        CASE("x", "{0}", 'x'),
        CASE("literal owned view buf", "{0} {1} {2} {3}", "literal", owned, view, buffer),
        CASE("[]", "[{0}]", nullText),
        CASE("owned True", "{0:F2} {1:X}", owned, true),
        CASE("(1:2)", "{0}", Int2{1, 2}),
        CASE("Region#7", "{0}", game::Region{7}),
        CASE("Warning", "{0}", platform::LogType::Warning),
        CASE("00:00:01.5000000", "{0}", TimeSpan::FromSeconds(1.5)),
        CASE("02:05", "{0:mm\\:ss}", TimeSpan::FromSeconds(125)),
        CASE("03/14/2024 09:26:53", "{0}", DateTime(2024, 3, 14, 9, 26, 53, DateTimeKind::Local)),
        CASE("1.5 2.5 3 4 5", "{0} {1} {2} {3} {4}", 1.5f, 2.5, 3L, 4ULL, static_cast<unsigned short>(5)),
    });
}

// Malformed formats never throw: Format hands back the format text, TryFormat reports nullopt.
TEST(Format, MalformedFormatsReturnTheRawText) {
    // Besides broken syntax, the list holds well-formed items that cannot be satisfied: "{1}" and
    // "{0}{2}" name arguments that are not passed, and D2, X and Q do not apply to a double.
    // "{0}{2}" also shows that a valid first item leaves no partial output behind.
    const std::vector<std::string_view> formats = {
        "{",     "}",         "a { b",     "a } b",       "{0",     "{0:F2", "{a}",       "{-1}",   "{ 0}",
        "{0,}",  "{0,a}",     "{0,-}",     "{1}",         "{0}{2}", "{0 x}", "{0:{}",     "{0:D2}", "{0:X}",
        "{0:Q}", "{0:F1000}", "{1000000}", "{0,1000000}", "{}",     "{0}}",  "{0:mm:ss}",
    };
    for (std::string_view format : formats) {
        SCOPED_TRACE(std::string(format));
        // This entry is well-formed as an item; what fails is the unescaped colon inside a
        // TimeSpan format, so it needs a TimeSpan argument instead of the double used for the
        // others.
        if (format == "{0:mm:ss}") {
            EXPECT_EQ(format, Format(format, TimeSpan::FromSeconds(1)));
            EXPECT_FALSE(TryFormat(format, TimeSpan::FromSeconds(1)).has_value());
        } else {
            EXPECT_EQ(format, Format(format, 1.5));
            EXPECT_FALSE(TryFormat(format, 1.5).has_value());
        }
    }
    // Shows that TryFormat does return a value for a good format, so the EXPECT_FALSE checks above
    // cannot pass merely because it fails on everything.
    EXPECT_EQ("ok 1.5", TryFormat("ok {0}", 1.5).value());
}

// Every format string and text conversion the game's texts and log lines use.
TEST(Format, GameTexts) {
    const DateTime loadStart(2024, 3, 14, 9, 26, 53, DateTimeKind::Local);
    // A tick is 100 ns, so this is 1.5 s plus 1234 ticks and prints as 00:00:01.5001234, which
    // uses all seven fraction digits.
    const TimeSpan elapsed = TimeSpan::FromTicks(15'000'000 + 1234);
    // Some rows pin easily missed details. X2 is a minimum width, so int -1 still prints eight
    // digits. 999.6f under "0" rounds up to 1000. In "0{0}:{1}" the zero is plain text, not
    // padding. The finish time is 09:26:53 plus 7.5 s, which is 09:27:00.5, and the default date
    // text drops the half second.
    Check({
        CASE("LEVEL 1", "LEVEL {0}", 0 + 1),
        CASE("+25", "+{0}", 25),
        CASE("99%", "{0}%", 99),
        CASE("57%", "{0}%", 57.0),
        CASE("[Manager]: Prohibited method declared! Manager = Game.MGame; methodName = Update",
             "[Manager]: Prohibited method declared! Manager = {0}; methodName = {1}", "Game.MGame", "Update"),
        CASE("[ManagersContainer]: Couldn't register manager Game.MGame -> Managers! Another instance of this "
             "manager is already registered.",
             "[ManagersContainer]: Couldn't register manager {0} -> {1}! Another instance of this manager is "
             "already registered.",
             "Game.MGame", "Managers"),
        CASE("[ManagersContainer]: Couldn't add Game.MGame manager to catalog ",
             "[ManagersContainer]: Couldn't add {0} manager to catalog ", "Game.MGame"),
        CASE("[ManagersContainer]: Awaiting for Game.MGame Manager timed out!",
             "[ManagersContainer]: Awaiting for {0} Manager timed out!", "Game.MGame"),
        CASE("[Manager]: Manager Game.MGame is already registered.", "[Manager]: Manager {0} is already registered.",
             "Game.MGame"),
        CASE("Prohibited method declared! System = Game.ES; methodName = Start",
             "Prohibited method declared! System = {0}; methodName = {1}", "Game.ES", "Start"),
        CASE("System Game.ES is already registered.", "System {0} is already registered.", "Game.ES"),
        CASE("[SystemsContainer]: Couldn't add system to catalog Game.ES -> Systems! Another instance of this "
             "system is already added.",
             "[SystemsContainer]: Couldn't add system to catalog {0} -> {1}! Another instance of this system is "
             "already added.",
             "Game.ES", "Systems"),
        CASE("Missing required system! EntitySystem = Game.ES2; requiredSystem = Game.ES1",
             "Missing required system! EntitySystem = {0}; requiredSystem = {1}", "Game.ES2", "Game.ES1"),
        CASE("System Game.ES is not cataloged.", "System {0} is not cataloged.", "Game.ES"),
        CASE("[EntityComponent]: Prohibited method declared! EntityComponent = Game.CFood; methodName = Update",
             "[EntityComponent]: Prohibited method declared! EntityComponent = {0}; methodName = {1}", "Game.CFood",
             "Update"),
        CASE("2/5", "{0}/{1}", 2, 5),
        CASE("Unable to find any event with code 7 that is registered for game object Player",
             "Unable to find any event with code {0} that is registered for game object {1}", 7, "Player"),
        CASE("Target game object Player doesn't registered", "Target game object {0} doesn't registered", "Player"),
        CASE("Game.Listener.OnEvent", "{0}.{1}", "Game.Listener", "OnEvent"),
        CASE("No listeners for event with code 7", "No listeners for event with code {0}", 7),
        CASE("Index is 5 but args count is 2", "Index is {0} but args count is {1}", 5, 2),
        CASE("0A", "{0:X2}", 10),
        CASE("FF", "{0:X2}", 255),
        CASE("05", "{0:X2}", 5),
        CASE("80", "{0:X2}", 128),
        CASE("FFFFFFFF", "{0:X2}", -1),
        CASE("12.3", "{0:0.#}", 12.34f),
        CASE("1000", "{0:0}", 999.6f),
        CASE("12k", "{0:0}k", 12345.0f / 1000.0f),
        CASE("(<color=red><b>1</b></color>:<color=#00db03><b>2</b></color>)",
             "(<color=red><b>{0}</b></color>:<color=#00db03><b>{1}</b></color>)", 1, 2),
        CASE("(1:2)", "({0}:{1})", 1, 2),
        CASE("Show GUI: LobbyScreen with mode Screen", "Show GUI: {0} with mode {1}", "LobbyScreen", "Screen"),
        CASE("Close GUI: LobbyScreen", "Close GUI: {0}", "LobbyScreen"),
        CASE("Cannot close screen Game.LobbyScreen. It's not in the GUI stack",
             "Cannot close screen {0}. It's not in the GUI stack", "Game.LobbyScreen"),
        CASE("No such gui in GuiPool: Game.LobbyScreen", "No such gui in GuiPool: {0}", "Game.LobbyScreen"),
        CASE("Invalid transition type 3", "Invalid transition type {0}", 3),
        CASE("No GentleAnimation for Game.Popup", "No GentleAnimation for {0}", "Game.Popup"),
        CASE("No PopupFX for Game.Popup", "No PopupFX for {0}", "Game.Popup"),
        CASE("No sprite with key: coin", "No sprite with key: {0}", "coin"),
        CASE("[Level] Start Initialize: 00:00:01.5001234", "[Level] Start Initialize: {0}", elapsed),
        CASE("[Level] Egg Finish Initialize: 00:00:01.5001234", "[Level] Egg Finish Initialize: {0}", elapsed),
        CASE("[Level] Load Resources Load: 00:00:00.2500000", "[Level] Load Resources Load: {0}",
             TimeSpan::FromMilliseconds(250)),
        CASE("[Level] Load Level Initialize Finish: 00:00:03", "[Level] Load Level Initialize Finish: {0}",
             TimeSpan::FromSeconds(3)),
        CASE("[Level] Load Time 00:01:02.0000001", "[Level] Load Time {0}", TimeSpan::FromTicks(620'000'001)),
        CASE("[Level] Start Load Time 03/14/2024 09:26:53", "[Level] Start Load Time {0}", loadStart),
        CASE("[Level] Finish Load Time 03/14/2024 09:27:00", "[Level] Finish Load Time {0}",
             loadStart + TimeSpan::FromSeconds(7.5)),
        CASE("x: 120, y: -36\n x: 0.13,y: -0.50", "x: {0:F0}, y: {1:F0}\n x: {2:F2},y: {3:F2}", 120.4f, -35.6f, 0.125f,
             -0.5f),
        CASE("Can't load level with index 3", "Can't load level with index {0}", 3),
        CASE("02:35", "0{0}:{1}", 2, 35),
        CASE("00:07", "0{0}:0{1}", 0, 7),
        CASE("Scheme changed: 2", "Scheme changed: {0}", 2),
        CASE("Can't find Active Dino Image by index: 4", "Can't find Active Dino Image by index: {0}", 4),
        CASE("Can't find Disabled Dino Image by index: 4", "Can't find Disabled Dino Image by index: {0}", 4),
        CASE("Can't find Food Image by index: 4", "Can't find Food Image by index: {0}", 4),
        CASE("63842000000.1234", "{0}", 63842000000.1234),
        CASE("5249049598763968512", "{0}", std::int64_t{5249049598763968512}),
    });
}

}  // namespace

/*
 * Checks how structs are written to JSON, read back, copied and cleared of dead references, all
 * through one VisitFields method that lists their fields. FieldCodec handles whole values, while a
 * FieldVisitor made as a reader, capturer or applier runs the same method for a single task.
 * AllKinds gathers the kinds of field under test, Filled() gives it telling values, and
 * TestResolver turns object references into asset paths and back. Bad input surfaces as a
 * FieldError that names the field's path, while applying fields to the wrong struct throws
 * std::logic_error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "tests/support/MathPrinters.h"

using namespace platform;

namespace fieldtests {

// The gap between 1 and 7 leaves values such as 3 without a name, which the enum test uses to see
// a bare number written.
enum class Mode { Slow = 0, Fast = 1, Hidden = 7 };
// Deliberately absent from RegisterEnum, so it is written as a number and read only from one. Its
// uint8_t base sets the range 0 to 255 that the error cases expect.
enum class Raw : uint8_t { A, B };

// A distinct Object type, so that a Ref<Token> has something to accept and something else to
// refuse.
struct Token : Object {
    explicit Token(std::string name) { SetName(std::move(name)); }
};

// Stays an aggregate, as the tests build it with braces in the order count, label, item.
struct Inner {
    int count = 0;
    std::string label;
    Ref<Object> item;
    // The strings become the JSON keys. The same list serves every direction, so a field left out
    // here would be neither written nor read.
    void VisitFields(FieldVisitor& v) {
        v("count", count);
        v("label", label);
        v("item", item);
    }
};

// An observable value as the reactive layer would have it: written as the value it holds.
struct Observed {
    float value = 0;
    // Expected to stay 0 after a read, because the value is filled in through the plain reference
    // from SerializedValue().
    int notifications = 0;
    // Returns a mutable reference so that one accessor serves both writing and reading. The field
    // appears in JSON as a bare number, not as an object.
    float& SerializedValue() { return value; }
};

struct AllKinds {
    bool flag = false;
    int8_t small = 0;
    uint16_t port = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Mode mode = Mode::Slow;
    Raw raw = Raw::A;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Vector2Int i2;
    Vector3Int i3;
    Quaternion q = Quaternion::identity();
    Color color;
    Color32 c32;
    Rect rect;
    Bounds bounds;
    std::vector<int> list;
    // std::vector<bool> hands out proxies instead of bool references, so its elements cannot be
    // visited in the way those of other vectors are.
    std::vector<bool> bits;
    std::array<float, 3> triple{};
    std::map<std::string, int> byName;
    // Has no order of its own, yet it is expected in JSON sorted by key, so that the output does
    // not depend on hashing.
    std::unordered_map<int, std::string> byNumber;
    // Maps with string keys become JSON objects; other keys, such as these, become a list of key
    // and value entries, here sorted by enum value.
    std::map<Mode, Inner> byMode;
    Ref<Object> asset;
    // Left null by Filled(), to cover a reference written as null.
    Ref<Object> empty;
    Inner inner;
    Observed observed;
    std::vector<Inner> inners;

    // The expected JSON and the error messages repeat these names, so renaming a key here means
    // changing them as well.
    void VisitFields(FieldVisitor& v) {
        v("flag", flag);
        v("small", small);
        v("port", port);
        v("big", big);
        v("huge", huge);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("mode", mode);
        v("raw", raw);
        v("v2", v2);
        v("v3", v3);
        v("v4", v4);
        v("i2", i2);
        v("i3", i3);
        v("q", q);
        v("color", color);
        v("c32", c32);
        v("rect", rect);
        v("bounds", bounds);
        v("list", list);
        v("bits", bits);
        v("triple", triple);
        v("byName", byName);
        v("byNumber", byNumber);
        v("byMode", byMode);
        v("asset", asset);
        v("empty", empty);
        v("inner", inner);
        v("observed", observed);
        v("inners", inners);
    }
};

// Assets by name; copies map some objects to others.
struct TestResolver : ReferenceResolver {
    std::map<std::string, Ref<Object>> assets;
    // Consulted when copying. Objects not listed here are passed on as they are.
    std::map<const Object*, Ref<Object>> remap;
    // Reports failure by filling error and returning an empty reference. The caller puts the field
    // path in front, so the text here says only what is wrong, as in "field 'asset': no asset
    // 'Items/Axe'".
    Ref<Object> ResolveAsset(const std::string& path, const ReferenceTarget& target, std::string& error) override {
        auto it = assets.find(path);
        if (it == assets.end()) {
            error = "no asset '" + path + "'";
            return {};
        }
        // Tests the object itself, not the type of the stored Ref<Object>, so a Token kept in this
        // table can still fill a Ref<Token>.
        if (!target.accepts(*it->second)) {
            error = "the asset '" + path + "' is of another type";
            return {};
        }
        return it->second;
    }
    JsonValue Describe(const Object& target) override {
        // Searches by identity, not by name: an object counts as an asset only while this very
        // instance is in the table. Anything else gets the base class description.
        for (auto& [path, object] : assets)
            if (object.get() == &target) return {{"asset", path}};
        return ReferenceResolver::Describe(target);
    }
    Ref<Object> Remap(const Ref<Object>& source) override {
        // A null source finds no entry and so comes back as the same empty reference.
        auto it = remap.find(source.get());
        return it == remap.end() ? source : it->second;
    }
};

struct Fields : ::testing::Test {
    // Runs once before the first test of the suite, because the enum names are registered for the
    // whole process and not for each fixture.
    static void SetUpTestSuite() {
        RegisterEnum<Mode>("Test.Mode", {{Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}, {Mode::Hidden, "Hidden"}});
    }
    TestResolver resolver;
    // Built from resolver, so it has to be declared after it. Changes a test makes to the
    // resolver's tables later are seen through this context.
    FieldContext context{resolver};
    Ref<Object> sword = New<Token>("sword");
    Ref<Object> shield = New<Token>("shield");

    Fields() {
        resolver.assets["Items/Sword"] = sword;
        resolver.assets["Items/Shield"] = shield;
    }
    JsonValue Write(const AllKinds& value) { return FieldCodec<AllKinds>::Write(value, context); }
    void Read(const JsonValue& json, AllKinds& value) { FieldCodec<AllKinds>::Read(json, value, context); }
    // Picks values that a careless conversion would damage: the limits of the integer types,
    // fractions with no exact binary form, quotes and non-ASCII text, and map entries inserted out
    // of order.
    AllKinds Filled() {
        AllKinds a;
        a.flag = true;
        a.small = -128;
        a.port = 65535;
        a.big = std::numeric_limits<int64_t>::min();
        a.huge = std::numeric_limits<uint64_t>::max();
        a.ratio = 0.1f;
        a.precise = 1.0 / 3.0;
        a.text = "Привет, \"world\"";
        a.mode = Mode::Fast;
        a.raw = Raw::B;
        a.v2 = {1.5f, -2};
        a.v3 = {1, 2, 3};
        a.v4 = {1, 2, 3, 4};
        a.i2 = {-1, 7};
        a.i3 = {1, 2, -3};
        a.q = {0, 0.70710677f, 0, 0.70710677f};
        a.color = {1, 0.5f, 0.25f, 1};
        a.c32 = {255, 128, 0, 10};
        a.rect = {1, 2, 30, 40};
        // The second argument is the full size, while JSON holds extents, which are half of it:
        // (2, 4, 6) is written as [1, 2, 3].
        a.bounds = Bounds({1, 2, 3}, {2, 4, 6});
        a.list = {3, 1, 2};
        a.bits = {true, false, true};
        a.triple = {0.5f, 1.5f, 2.5f};
        a.byName = {{"b", 2}, {"a", 1}};
        a.byNumber = {{10, "ten"}, {2, "two"}};
        // Inserted before Slow but written after it, since the map sorts by value and Hidden is 7
        // against 0.
        a.byMode[Mode::Hidden] = Inner{1, "h", shield};
        a.byMode[Mode::Slow] = Inner{2, "s", {}};
        a.asset = sword;
        a.inner = {5, "inner", sword};
        a.observed.value = 2.25f;
        a.inners = {Inner{1, "one", {}}, Inner{2, "two", shield}};
        return a;
    }
};

TEST_F(Fields, EveryKindIsWrittenInItsDocumentedForm) {
    // Floats are expected in their shortest form: 0.1f as 0.1, not as the longer decimal that
    // widening it to double would give. raw appears as 1 because its enum has no names.
    const char* expected = R"({
        "flag": true, "small": -128, "port": 65535, "big": -9223372036854775808, "huge": 18446744073709551615,
        "ratio": 0.1, "precise": 0.3333333333333333, "text": "Привет, \"world\"", "mode": "Fast", "raw": 1,
        "v2": [1.5, -2.0], "v3": [1.0, 2.0, 3.0], "v4": [1.0, 2.0, 3.0, 4.0], "i2": [-1, 7], "i3": [1, 2, -3],
        "q": [0.0, 0.70710677, 0.0, 0.70710677], "color": [1.0, 0.5, 0.25, 1.0], "c32": [255, 128, 0, 10],
        "rect": [1.0, 2.0, 30.0, 40.0], "bounds": {"center": [1.0, 2.0, 3.0], "extents": [1.0, 2.0, 3.0]},
        "list": [3, 1, 2], "bits": [true, false, true], "triple": [0.5, 1.5, 2.5],
        "byName": {"a": 1, "b": 2},
        "byNumber": [{"key": 2, "value": "two"}, {"key": 10, "value": "ten"}],
        "byMode": [{"key": "Slow", "value": {"count": 2, "label": "s", "item": null}},
                   {"key": "Hidden", "value": {"count": 1, "label": "h", "item": {"asset": "Items/Shield"}}}],
        "asset": {"asset": "Items/Sword"}, "empty": null,
        "inner": {"count": 5, "label": "inner", "item": {"asset": "Items/Sword"}},
        "observed": 2.25,
        "inners": [{"count": 1, "label": "one", "item": null}, {"count": 2, "label": "two", "item": {"asset": "Items/Shield"}}]
    })";
    // Parsing the literal and dumping it again removes its line breaks and padding, so only the
    // content is compared.
    EXPECT_EQ(Write(Filled()).dump(), JsonValue::parse(expected).dump());
}

TEST_F(Fields, ReadingWhatWasWrittenGivesTheSameValues) {
    AllKinds original = Filled();
    AllKinds copy;
    Read(Write(original), copy);
    // Comparing two writes would miss a loss that happens in writing itself, so the checks below
    // look at chosen values directly.
    EXPECT_EQ(Write(copy), Write(original));
    EXPECT_EQ(copy.ratio, 0.1f);
    EXPECT_EQ(copy.huge, std::numeric_limits<uint64_t>::max());
    // Identity, not equality of names: the path written for the sword has to lead back to the same
    // object.
    EXPECT_TRUE(copy.asset == sword);
    EXPECT_TRUE(copy.byMode[Mode::Hidden].item == shield);
    EXPECT_EQ(copy.bits, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(copy.observed.value, 2.25f);
    EXPECT_EQ(copy.observed.notifications, 0);
}

TEST_F(Fields, MissingFieldsKeepTheirValuesAndUnknownKeysAreReported) {
    // Starts from filled values, so a field that was reset to its default would show.
    AllKinds a = Filled();
    JsonValue json = JsonValue::parse(R"({"port": 80, "colour": [1, 2, 3], "speed": 2})");
    // A reader used directly leaves unknown keys for the caller to ask about. In a nested struct
    // the same mistake is a FieldError, as the cases for inner show.
    FieldVisitor reader = FieldVisitor::Reader(json, context);
    a.VisitFields(reader);
    EXPECT_EQ(a.port, 80);
    EXPECT_EQ(a.text, "Привет, \"world\"");
    ASSERT_NE(reader.UnconsumedKey(), nullptr);
    EXPECT_EQ(*reader.UnconsumedKey(), "colour");
    // The argument lists keys to pass over, so a caller can handle some keys itself and still find
    // the next stray one. Null means that none is left.
    EXPECT_EQ(*reader.UnconsumedKey({"colour"}), "speed");
    EXPECT_EQ(reader.UnconsumedKey({"colour", "speed"}), nullptr);
}

TEST_F(Fields, EnumsReadByNameOrValueAndWriteUnnamedValuesAsNumbers) {
    AllKinds a;
    Read(JsonValue::parse(R"({"mode": 7, "raw": 1})"), a);
    EXPECT_EQ(a.mode, Mode::Hidden);
    EXPECT_EQ(a.raw, Raw::B);
    Read(JsonValue::parse(R"({"mode": "Slow"})"), a);
    EXPECT_EQ(a.mode, Mode::Slow);
    // 3 lies between the registered values, so there is no name to write and the number has to be
    // kept.
    a.mode = static_cast<Mode>(3);
    EXPECT_EQ(Write(a)["mode"], 3);
}

TEST_F(Fields, NonFiniteNumbersRoundTripAsNames) {
    AllKinds a;
    // JSON has no literal for NaN or infinity, so these travel as strings, inside lists as well.
    a.ratio = std::numeric_limits<float>::quiet_NaN();
    a.precise = -std::numeric_limits<double>::infinity();
    a.triple = {std::numeric_limits<float>::infinity(), 0, 0};
    JsonValue json = Write(a);
    EXPECT_EQ(json["ratio"], "NaN");
    EXPECT_EQ(json["precise"], "-Infinity");
    EXPECT_EQ(json["triple"][0], "Infinity");
    AllKinds b;
    Read(json, b);
    // NaN differs even from itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(b.ratio));
    EXPECT_EQ(b.precise, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(b.triple[0], std::numeric_limits<float>::infinity());
}

TEST_F(Fields, BadValuesNameTheFieldPathAndTheProblem) {
    // Pairs one faulty document with the complete message expected for it.
    struct Case {
        const char* json;
        const char* message;
    };
    // Paths grow with nesting: [1] for a list item, ["a"] for a string key, and [0].key or
    // [0].value.count inside a map written as entries. Number cases sit just past a limit where
    // they can: 9223372036854775808 is one more than int64_t holds, and 1e39 is above the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {R"({"flag": 1})", "field 'flag': expected true or false, got 1"},
        {R"({"small": 200})", "field 'small': 200 is out of range (-128 to 127)"},
        {R"({"port": -1})", "field 'port': -1 is out of range (0 to 65535)"},
        {R"({"port": 2.5})", "field 'port': expected a whole number, got 2.5"},
        {R"({"big": 9223372036854775808})",
         "field 'big': 9223372036854775808 is out of range "
         "(-9223372036854775808 to 9223372036854775807)"},
        {R"({"ratio": 1e39})", "field 'ratio': 1e+39 is out of range for a 32-bit float"},
        {R"({"ratio": "fast"})", "field 'ratio': expected a number, got \"fast\""},
        {R"({"text": 3})", "field 'text': expected a string, got 3"},
        {R"({"mode": "Medium"})", "field 'mode': 'Medium' is not a value of Test.Mode"},
        {R"({"mode": 1.5})", "field 'mode': expected a name of Test.Mode or a whole number, got 1.5"},
        {R"({"raw": "A"})",
         "field 'raw': the enum fieldtests.Raw has no registered names; expected a whole number, got \"A\""},
        {R"({"raw": 256})", "field 'raw': 256 is out of range (0 to 255)"},
        {R"({"v3": [1, 2]})", "field 'v3': expected a list of 3 numbers, got [1,2]"},
        {R"({"v3": [1, "x", 2]})", "field 'v3[1]': expected a number, got \"x\""},
        {R"({"i2": [1, 2.5]})", "field 'i2[1]': expected a whole number, got 2.5"},
        {R"({"c32": [0, 0, 256, 0]})", "field 'c32[2]': 256 is out of range (0 to 255)"},
        {R"({"bounds": {"center": [0, 0, 0]}})", "field 'bounds': missing field 'extents'"},
        {R"({"bounds": {"center": [0, 0, 0], "extents": [1, 1, 1], "size": 2}})",
         "field 'bounds': unknown field 'size'"},
        {R"({"list": [1, 2, "3"]})", "field 'list[2]': expected a whole number, got \"3\""},
        {R"({"list": {"a": 1}})", "field 'list': expected a list, got {\"a\":1}"},
        {R"({"triple": [1, 2]})", "field 'triple': expected a list of 3 items, got [1,2]"},
        {R"({"byName": {"a": true}})", "field 'byName[\"a\"]': expected a whole number, got true"},
        {R"({"byNumber": [{"key": 1, "value": "a"}, {"key": 1, "value": "b"}]})",
         "field 'byNumber[1]': the key 1 appears twice"},
        {R"({"byNumber": [{"key": 1}]})",
         "field 'byNumber[0]': expected an entry {\"key\": ..., \"value\": ...}, got {\"key\":1}"},
        {R"({"byMode": [{"key": "Nope", "value": {}}]})", "field 'byMode[0].key': 'Nope' is not a value of Test.Mode"},
        {R"({"byMode": [{"key": "Fast", "value": {"count": "x"}}]})",
         "field 'byMode[0].value.count': expected a whole number, got \"x\""},
        {R"({"inner": {"count": 1, "colour": 2}})", "field 'inner': unknown field 'colour'"},
        {R"({"inner": [1]})", "field 'inner': expected an object, got [1]"},
        {R"({"inners": [{}, {"count": "x"}]})", "field 'inners[1].count': expected a whole number, got \"x\""},
        {R"({"asset": 5})",
         "field 'asset': expected a reference ({\"ref\": id} or {\"asset\": \"path\"}) or null, got 5"},
        {R"({"asset": {"asset": "Items/Axe"}})", "field 'asset': no asset 'Items/Axe'"},
        {R"({"asset": {"asset": ""}})", "field 'asset': expected an asset path, got \"\""},
        {R"({"asset": {"asset": "Items/Sword", "ref": 1}})",
         "field 'asset': unknown field 'ref' in an asset reference"},
        {R"({"asset": {"ref": 3}})",
         "field 'asset': references to objects are only possible in scene and template files"},
        {R"({"asset": {"ref": 3, "colour": 1}})", "field 'asset': unknown field 'colour' in a reference"},
        {R"({"asset": {"ref": "3"}})", "field 'asset': expected an object id, got \"3\""},
        {R"({"asset": {"external": "Platform.SceneObject 'x'"}})",
         "field 'asset': a reference to an object outside the file cannot be loaded"},
        {R"({"observed": "x"})", "field 'observed': expected a number, got \"x\""},
    };
    for (const Case& c : cases) {
        // Prints the JSON with any failure below, as the cases share the same lines.
        SCOPED_TRACE(c.json);
        // A fresh target for each case, since a failed read may have filled some fields before it
        // threw.
        AllKinds a;
        try {
            Read(JsonValue::parse(c.json), a);
            // Reached only if the read accepted the bad value. Without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const FieldError& e) {
            // The full text is compared, so rewording a message means updating this table.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(Fields, ReferencesOfTheWrongTypeAreRefused) {
    struct Holder {
        Ref<Token> token;
        void VisitFields(FieldVisitor& v) { v("token", token); }
    };
    // An Object but not a Token, which makes it valid for a Ref<Object> and wrong for a
    // Ref<Token>.
    struct Other : Object {};
    resolver.assets["Items/Other"] = New<Other>();
    Holder h;
    FieldCodec<Holder>::Read(JsonValue::parse(R"({"token": {"asset": "Items/Sword"}})"), h, context);
    // The resolver hands over a Ref<Object>, and the field ends up holding the same object as a
    // Ref<Token>.
    EXPECT_TRUE(h.token == sword);
    try {
        FieldCodec<Holder>::Read(JsonValue::parse(R"({"token": {"asset": "Items/Other"}})"), h, context);
        ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
        EXPECT_STREQ(e.what(), "field 'token': the asset 'Items/Other' is of another type");
    }
}

TEST_F(Fields, CopiesAreDeepAndPassReferencesThroughTheResolver) {
    Ref<Object> sword2 = New<Token>("sword copy");
    // Only the sword is mapped, so the shield shows what happens to a reference without an entry:
    // the copy shares the original object.
    resolver.remap[sword.get()] = sword2;
    AllKinds source = Filled();
    AllKinds copy;
    // The destination comes first, the source second.
    FieldCodec<AllKinds>::Copy(copy, source, context);
    EXPECT_TRUE(copy.asset == sword2);
    EXPECT_TRUE(copy.inner.item == sword2);
    EXPECT_TRUE(copy.byMode[Mode::Hidden].item == shield);
    EXPECT_TRUE(copy.inners[1].item == shield);
    // Apart from the remapped references the copy writes as the source does.
    resolver.assets["Items/Sword"] = sword2;
    JsonValue copied = Write(copy);
    resolver.assets["Items/Sword"] = sword;
    EXPECT_EQ(copied, Write(source));
    // Changes an element of the copied vector to show that the copy does not share its storage
    // with the source.
    copy.inners[0].label = "changed";
    EXPECT_EQ(source.inners[0].label, "one");
}

TEST_F(Fields, ApplyingToAnotherTableIsAContractViolation) {
    Inner source{1, "a", {}};
    AllKinds other;
    FieldVisitor capture = FieldVisitor::Capturer(context);
    // Capturing has to run before the applier is made from it, as the applier replays the recorded
    // fields.
    source.VisitFields(capture);
    FieldVisitor apply = FieldVisitor::Applier(capture, context);
    // The capture begins with count, whereas AllKinds begins with flag. Such a mismatch is a
    // mistake in the calling code and not in a document, hence std::logic_error and not
    // FieldError.
    EXPECT_THROW(other.VisitFields(apply), std::logic_error);
}

TEST_F(Fields, ReleasingDropsOnlyReferencesToDestroyedObjects) {
    AllKinds a = Filled();
    // The fixture, the resolver and the fields of a still hold references to the sword, so it is
    // destroyed while in use.
    Object::DestroyImmediate(sword.get());
    FieldCodec<AllKinds>::ReleaseDead(a);
    EXPECT_EQ(a.asset.get(), nullptr);
    EXPECT_EQ(a.inner.item.get(), nullptr);
    // The shield is alive, so references to it survive, including those nested in a map and in a
    // vector.
    EXPECT_TRUE(a.byMode[Mode::Hidden].item == shield);
    EXPECT_TRUE(a.inners[1].item == shield);
}

}  // namespace fieldtests

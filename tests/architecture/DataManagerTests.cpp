/*
 * Checks the store helpers and the property bindings of DataManager against the raw contents of
 * PersistentStore. The fixture opens the store in the host's data directory and closes it again,
 * so a value written through one side can be read through the other. The earlier tests call the
 * static helpers alone; the later ones bind reactive properties through a manager and watch the
 * stored value follow them. Log checks matter as much as values here: broken text must give the
 * default and an error line, while an absent key gives the default in silence.
 */
#include "architecture/DataManager.h"

#include <nlohmann/json.hpp>

#include "platform/store/PersistentStore.h"
#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// The defaulted equality lets a test compare a whole record with its fallback in one step.
struct Record {
    int level = 0;
    std::string name;
    bool operator==(const Record&) const = default;
};
// The generated from_json reads both fields with at(), so a missing field or one of the wrong type
// throws instead of keeping the member's default. The macro has to stand in the namespace of
// Record, where argument-dependent lookup finds its functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, level, name)

class MTestData : public DataManager<MTestData> {
public:
    rx::ReactiveProperty<bool> Sound{false};
    rx::ReactiveProperty<int> Level{0};
    rx::ReactiveProperty<float> Volume{0};
    rx::ReactiveProperty<std::string> Title;
    rx::ReactiveProperty<DateTime> Seen;
};

struct DataManagerTest : ArchitectureTest {
    // The initialiser of data runs before this body, so the manager already exists when the store
    // opens. The bindings are made later, inside the tests.
    DataManagerTest() { PersistentStore::Open(host.dataDir()); }
    // Runs before the base class destroys the host, so the store closes while the owner of its
    // data directory is still there.
    ~DataManagerTest() override { PersistentStore::Close(); }
    using Data = DataManager<>;
    MTestData* data = SceneObject::Create("Data")->AddComponent<MTestData>();
};

TEST_F(DataManagerTest, ValuesKeepTheirStorageForms) {
    Data::SetIntToStore("Int", -7);
    Data::SetFloatToStore("Float", 2.5f);
    Data::SetStringToStore("String", "Привет");
    Data::SetBoolToStore("True", true);
    Data::SetBoolToStore("False", false);
    EXPECT_EQ(Data::GetIntFromStore("Int", 0), -7);
    EXPECT_EQ(Data::GetFloatFromStore("Float", 0), 2.5f);
    EXPECT_EQ(Data::GetStringFromStore("String", ""), "Привет");
    // Booleans are stored as the integers 1 and 0. The default of -1 tells a stored false from a
    // key that is absent.
    EXPECT_EQ(PersistentStore::GetInt("True", -1), 1);
    EXPECT_EQ(PersistentStore::GetInt("False", -1), 0);

    PersistentStore::SetInt("Five", 5);
    // A stored 5 reads as true, so the reader does not insist on exactly 1.
    EXPECT_TRUE(Data::GetBoolFromStore("Five", false));
    EXPECT_FALSE(Data::GetBoolFromStore("False", true));
    // Absent keys and keys of another type give the default.
    EXPECT_TRUE(Data::GetBoolFromStore("Absent", true));
    EXPECT_EQ(Data::GetIntFromStore("String", 3), 3);
    EXPECT_EQ(Data::GetStringFromStore("Int", "none"), "none");
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(DataManagerTest, DateTimesAreTheDecimalTextOfTheirBinaryForm) {
    const DateTime utc(2024, 2, 29, 13, 45, 10, DateTimeKind::Utc);
    Data::SetDateTimeToStore("Utc", utc);
    EXPECT_EQ(PersistentStore::GetString("Utc"), std::to_string(utc.ToBinary()));
    EXPECT_EQ(Data::GetDateTimeFromStore("Utc", DateTime()), utc);
    // The kind has its own check, so a stored form that lost it would fail here even if equality
    // looked at the time alone.
    EXPECT_EQ(Data::GetDateTimeFromStore("Utc", DateTime()).Kind(), DateTimeKind::Utc);
    const DateTime local(2023, 7, 1, 8, 0, 0, DateTimeKind::Local);
    Data::SetDateTimeToStore("Local", local);
    EXPECT_EQ(Data::GetDateTimeFromStore("Local", DateTime()), local);
    EXPECT_EQ(Data::GetDateTimeFromStore("Local", DateTime()).Kind(), DateTimeKind::Local);

    const DateTime fallback(2000, 1, 1);
    PersistentStore::SetString("MinusOne", "-1");
    // The text "-1" is a valid number but still yields the fallback, and unlike the unreadable
    // texts of the next test it leaves no log line.
    EXPECT_EQ(Data::GetDateTimeFromStore("MinusOne", fallback), fallback);
    EXPECT_EQ(Data::GetDateTimeFromStore("Absent", fallback), fallback);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(DataManagerTest, BrokenStoredTextYieldsTheDefaultWithALine) {
    const DateTime fallback(2000, 1, 1);
    // Not a number, trailing text, empty, and ticks beyond the calendar.
    for (const char* text : {"soon", "12x", "", "4611686018427387903"}) {
        PersistentStore::SetString("Date", text);
        EXPECT_EQ(Data::GetDateTimeFromStore("Date", fallback), fallback) << text;
        // TakeLog also clears the log, so each round sees just the line that its own text caused.
        EXPECT_EQ(TakeLog(), Lines{"Error: [DataManager]: couldn't get correct data for date-time from key \"Date\""})
            << text;
    }

    const Record fallbackRecord{1, "default"};
    // The empty and the cut-off text fail to parse; null, the array and the level given as text
    // parse but do not convert to a Record. Both kinds of failure end in the same default and the
    // same line.
    for (const char* text : {"", "null", "{\"level\": 3", "[1, 2]", "{\"level\": \"three\", \"name\": \"x\"}"}) {
        PersistentStore::SetString("Record", text);
        EXPECT_EQ(Data::GetSerializedFromStore("Record", fallbackRecord), fallbackRecord) << text;
        EXPECT_EQ(TakeLog(),
                  Lines{"Error: [DataManager]: couldn't get correct data for serializable from key \"Record\""})
            << text;
    }
    EXPECT_EQ(Data::GetSerializedFromStore("Absent", fallbackRecord), fallbackRecord);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(DataManagerTest, RecordsAreJsonText) {
    Data::SetSerializableToStore("Record", Record{7, "Rex"});
    // The JSON library orders object keys by name and writes no spaces by default, so the text can
    // be compared whole.
    EXPECT_EQ(PersistentStore::GetString("Record"), R"({"level":7,"name":"Rex"})");
    EXPECT_EQ(Data::GetSerializedFromStore("Record", Record{}), (Record{7, "Rex"}));
}

TEST_F(DataManagerTest, ABindingLoadsTheValueAndWritesEveryChangeBack) {
    PersistentStore::SetInt("Level", 4);
    PersistentStore::SetFloat("Volume", 0.25f);
    // Level and Volume are in the store already, so 4 and 0.25 win over the defaults 0 and 1.
    // Title and Seen are absent and take their defaults.
    data->BindIntRP(data->Level, "Level", 0, false);
    data->BindFloatRP(data->Volume, "Volume", 1, true);
    data->BindStringRP(data->Title, "Title", "Untitled", false);
    data->BindDateTimeRP(data->Seen, "Seen", DateTime(2001, 1, 1), false);
    EXPECT_EQ(data->Level.Value(), 4);
    EXPECT_EQ(data->Volume.Value(), 0.25f);
    EXPECT_EQ(data->Title.Value(), "Untitled");
    EXPECT_EQ(PersistentStore::GetString("Title"), "Untitled");  // an absent key now holds the default
    EXPECT_EQ(PersistentStore::GetString("Seen"), std::to_string(DateTime(2001, 1, 1).ToBinary()));

    data->Level.SetValue(5);
    data->Volume.SetValue(0.5f);
    EXPECT_EQ(PersistentStore::GetInt("Level"), 5);
    EXPECT_EQ(PersistentStore::GetFloat("Volume"), 0.5f);

    data->SetEnabled(false);  // the bindings end with the manager's subscriptions
    data->Level.SetValue(6);
    // The property went on to 6, but the store keeps the 5 written before the manager was
    // disabled.
    EXPECT_EQ(PersistentStore::GetInt("Level"), 5);
}

TEST_F(DataManagerTest, ABoolBindingWritesItsDefaultAtOnceAndSurvivesAReset) {
    data->BindBoolRP(data->Sound, "SoundEnabled", true, false);
    EXPECT_TRUE(data->Sound.Value());
    EXPECT_EQ(PersistentStore::GetInt("SoundEnabled", -1), 1);

    // The reset removes the stored key but leaves the property and its subscription alone, so the
    // next change writes the key again.
    DataManager<>::ResetData();
    EXPECT_FALSE(PersistentStore::HasKey("SoundEnabled"));
    EXPECT_TRUE(data->Sound.Value());
    data->Sound.SetValue(false);
    EXPECT_EQ(PersistentStore::GetInt("SoundEnabled", -1), 0);
}

TEST_F(DataManagerTest, TwoBindingsOfOneKeyEachWriteTheirValueAndTheLaterChangeWins) {
    rx::ReactiveProperty<int> first{0};
    rx::ReactiveProperty<int> second{0};
    // The key is absent, so 10 is loaded and stored at once. The second binding then finds 10, and
    // its own default of 20 goes unused.
    data->BindIntRP(first, "Shared", 10, false);
    data->BindIntRP(second, "Shared", 20, false);  // the key holds the first binding's value by now
    EXPECT_EQ(first.Value(), 10);
    EXPECT_EQ(second.Value(), 10);
    second.SetValue(2);
    EXPECT_EQ(PersistentStore::GetInt("Shared"), 2);
    // A binding carries changes from the property to the store and not back, so the 2 written
    // through the second property does not reach the first.
    EXPECT_EQ(first.Value(), 10);
    first.SetValue(1);
    EXPECT_EQ(PersistentStore::GetInt("Shared"), 1);
}

}  // namespace
}  // namespace architecturetests

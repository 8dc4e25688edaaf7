/*
 * Runs the key-value store against real SQLite files in a throwaway folder, and once purely in
 * memory. A typical case writes through one store, lets it close, then opens the same path again
 * to see what reached the disk. The failure cases damage, lock or forbid the file before opening,
 * and expect either a move aside to a numbered name or a session that keeps its values in memory.
 * LogCapture objects pin the exact wording and number of log lines, so a changed message in the
 * store breaks these tests. Some cases use SQLite directly to build states that the store's own
 * calls would not produce.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::Garbage;
using test::ReadBytes;
using test::WriteBytes;

// "С" is U+0421 CYRILLIC CAPITAL LETTER ES.
const std::string kCyrillicKey = "\xD0\xA1urrentRegionKey";
// Prints like the key above but differs in bytes: its first letter is the single byte 0x43,
// against 0xD0 0xA1. Tests set both keys to different numbers, so any folding of lookalike letters
// would show as one value overwriting the other.
const std::string kLatinKey = "CurrentRegionKey";

// GoogleTest builds a new fixture object for each test, so no test sees another's files.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Opens the same path on each call. To test a reopen, let the earlier store go out of scope
    // first; `OpenStore()->SetInt(...)` opens, writes and closes within one statement.
    std::unique_ptr<KeyValueStore> OpenStore() { return KeyValueStore::Open(file); }

    // The error_code overload does not throw: for a missing file it returns the largest uintmax_t,
    // not 0. A result of 0 therefore means that the WAL exists and is empty.
    std::uintmax_t WalSize() const {
        std::error_code error;
        return fs::file_size(fs::path(file.string() + "-wal"), error);
    }

    test::TempFolder folder;
    // Must stay below `folder`, whose path its initialiser reads. The "data" folder is
    // deliberately not created here, so opening the store has to create it; tests that place
    // something at this path first must make the parent themselves.
    fs::path file = folder.Path() / "data" / "prefs.sqlite";
};

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheDefaults) {
    auto store = OpenStore();
    ASSERT_FALSE(store->IsInMemory());
    // Nothing has been set yet, so opening alone has to create both the folder and the file.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_EQ(store->GetInt("Level", 7), 7);
    EXPECT_EQ(store->GetFloat("Level"), 0.0f);
    EXPECT_EQ(store->GetFloat("Level", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Level"), "");
    EXPECT_EQ(store->GetString("Level", "none"), "none");
}

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsWithinASessionAndAcrossReopen) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The edges of float. SQLite turns a NaN bound as a double into NULL, so the last entry is one
    // that plain binding would not bring back.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       -3.25e-7f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The explicit length 10 counts "nul", the zero byte and "inside"; without it the string would
    // end at the zero byte. The 100000-character text is larger than the biggest page SQLite
    // allows, 65536 bytes, so it cannot fit in one page.
    const std::vector<std::string> strings = {"",
                                              "text",
                                              std::string("nul\0inside", 10),
                                              "\xE6\x97\xA5\xE6\x9C\xAC",
                                              "'; DROP TABLE entries; --",
                                              std::string(100000, 'x')};
    // The defaults passed here (42, 42.0f and "default") appear in none of the lists, so a lost
    // entry cannot pass as a stored one. An addition to the lists must keep clear of them.
    auto expectAll = [&](const KeyValueStore& store) {
        for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) {
            const float read = store.GetFloat("float" + std::to_string(i), 42.0f);
            // NaN compares unequal even to itself, so it needs a check of its own.
            if (std::isnan(floats[i])) {
                EXPECT_TRUE(std::isnan(read)) << i;
            } else {
                // Compares bits because 0.0f == -0.0f holds: the two differ only in the sign bit,
                // 0x00000000 against 0x80000000, and a lost sign would slip through a plain
                // comparison.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << i;
            }
        }
        for (size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(store.GetString("string" + std::to_string(i), "default"), strings[i]) << i;
        }
    };

    // Starts before the first open, so a line logged while writing, closing or reopening fails the
    // last check.
    LogCapture log;
    {
        auto store = OpenStore();
        for (size_t i = 0; i < ints.size(); ++i) EXPECT_TRUE(store->SetInt("int" + std::to_string(i), ints[i]));
        for (size_t i = 0; i < floats.size(); ++i) EXPECT_TRUE(store->SetFloat("float" + std::to_string(i), floats[i]));
        for (size_t i = 0; i < strings.size(); ++i) {
            EXPECT_TRUE(store->SetString("string" + std::to_string(i), strings[i]));
        }
        expectAll(*store);
    }
    // The first store has closed by now, so these values come from the file. The temporary store
    // lives until the end of the statement, long enough for the whole check.
    expectAll(*OpenStore());
    EXPECT_TRUE(log.Entries().empty());
}

// The getters do not convert: the integer 5 is not read as 5.0f, nor the text "5" as 5. HasKey
// ignores the type, so a key can exist while two of the three getters return their defaults.
TEST_F(KeyValueStoreTest, AGetOfAnotherTypeReturnsTheDefault) {
    auto store = OpenStore();
    store->SetInt("int", 5);
    store->SetFloat("float", 5.5f);
    store->SetString("string", "5");

    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(store->HasKey(key)) << key;

    // A set replaces the type along with the value.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

// Key number i holds 100 + i, so two keys treated as one would show up as a wrong number. If the
// Cyrillic key matched the Latin one, for instance, index 0 would read 101 instead of 100. The
// getter's own default, 0, lies outside the range 100 to 111.
TEST_F(KeyValueStoreTest, KeysAreDistinctByteForByteAndSurviveReopen) {
    const std::vector<std::string> keys = {
        kCyrillicKey, kLatinKey, "currentregionkey",
        "e\xCC\x81",  // "e" + U+0301 COMBINING ACUTE ACCENT
        "\xC3\xA9",   // U+00E9, the same letter precomposed
        "",           "a",       std::string("a\0b", 3), "a ", "'; DROP TABLE x; --", "'); DELETE FROM entries; --",
        "entries",
    };
    {
        auto store = OpenStore();
        for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i) + 100));
    }
    auto store = OpenStore();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << i;
    EXPECT_FALSE(store->HasKey("A"));
    // These two bytes are the start of the stored "a\0b" and one byte more than the stored "a".
    // Matching by prefix, or stopping at the zero byte, would wrongly find a key here.
    EXPECT_FALSE(store->HasKey(std::string("a\0", 2)));
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesOneKeyAndDeleteAllEvery) {
    {
        auto store = OpenStore();
        for (const char* key : {"Level", "Money", "SoundEnabled"}) store->SetInt(key, 1);
        EXPECT_TRUE(store->DeleteKey("Money"));
        // Deleting a key that was never set counts as success, so callers need not ask HasKey
        // first.
        EXPECT_TRUE(store->DeleteKey("NeverSet"));
        EXPECT_FALSE(store->HasKey("Money"));
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->HasKey("Level"));
        EXPECT_FALSE(store->HasKey("Money"));
        EXPECT_TRUE(store->HasKey("SoundEnabled"));
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_FALSE(store->HasKey("Level"));
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("SoundEnabled"));
    // DeleteAll empties the store but leaves it usable: a key it removed can be set again.
    EXPECT_TRUE(store->SetInt("Level", 3));
    EXPECT_EQ(store->GetInt("Level"), 3);
}

// The child commits values and is killed without any chance to close or checkpoint; the parent then
// finds every committed value by replaying the WAL the child left behind.
TEST_F(KeyValueStoreTest, CommittedValuesSurviveSigkill) {
    // The child reports through this pipe once its writes are done, which keeps the parent from
    // killing it too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ready[0]);
        auto store = OpenStore();
        bool ok = !store->IsInMemory();
        // The call stands to the left of `&& ok`, so it still runs after an earlier failure. With
        // the operands swapped, the first failure would skip the remaining writes.
        for (int money = 0; money <= 250; ++money) ok = store->SetInt("Money", money) && ok;
        ok = store->SetInt(kCyrillicKey, 4) && ok;
        ok = store->SetInt(kLatinKey, 9) && ok;
        ok = store->SetFloat("Volume", 0.75f) && ok;
        ok = store->SetString("Name", "Rex") && ok;
        ok = store->SetInt("Deleted", 1) && ok;
        ok = store->DeleteKey("Deleted") && ok;
        const char status = ok ? 'y' : 'n';
        // Sent only after the last call has returned, so whatever the parent expects is committed
        // by then. `_exit` leaves without running destructors, among them the fixture's, which
        // would delete the folder the parent still needs.
        if (write(ready[1], &status, 1) != 1) _exit(1);
        // Keeps the store open until the kill arrives. Leaving this block would run the store's
        // destructor and let the child carry on with the parent's half of the test.
        for (;;) pause();
    }
    // The parent has to drop its own copy of the write end. Otherwise a child that died early
    // would leave the read below waiting for good, as the pipe would never report its end.
    close(ready[1]);
    char status = 0;
    const ssize_t got = read(ready[0], &status, 1);
    close(ready[0]);
    // Kill and reap come before the checks on `got` and `status`: a failed ASSERT returns at once
    // and would leave the child paused forever.
    kill(child, SIGKILL);
    int exit = 0;
    ASSERT_EQ(waitpid(child, &exit, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(status, 'y');
    ASSERT_TRUE(WIFSIGNALED(exit) && WTERMSIG(exit) == SIGKILL);
    // The WAL still has content, so no checkpoint emptied it before the kill.
    EXPECT_GT(WalSize(), 0u);

    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Money", -1), 250);
    EXPECT_EQ(store->GetInt(kCyrillicKey, -1), 4);
    EXPECT_EQ(store->GetInt(kLatinKey, -1), 9);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetString("Name"), "Rex");
    EXPECT_FALSE(store->HasKey("Deleted"));
}

// Opening has to put the damaged file and its WAL out of the way under one shared number, then
// start an empty database at the old path. A WAL left behind would sit beside a database it does
// not belong to.
TEST_F(KeyValueStoreTest, AGarbageFileIsMovedAsideWithoutOverwritingAndDefaultsAreServed) {
    const std::string garbage = Garbage(8192);
    const std::string garbageWal = Garbage(100);
    fs::create_directories(file.parent_path());
    WriteBytes(file, garbage);
    WriteBytes(file.string() + "-wal", garbageWal);
    // An earlier move aside left this one; it must stay as it is.
    const fs::path earlier = file.string() + ".corrupt-1";
    WriteBytes(earlier, "earlier");

    LogCapture log;
    {
        auto store = OpenStore();
        ASSERT_FALSE(store->IsInMemory());
        EXPECT_EQ(store->GetInt("Level", 1), 1);
        EXPECT_TRUE(store->SetInt("Level", 2));
    }
    // The number is 2 because ".corrupt-1" is taken; the WAL below gets the same number, so the
    // pair can be matched up later.
    const std::string aside = file.string() + ".corrupt-2";
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Store: moved unusable file '" + file.string() + "' to '" + aside +
                                                    "' (file is not a database); starting from defaults"});
    EXPECT_EQ(ReadBytes(aside), garbage);
    EXPECT_EQ(ReadBytes(file.string() + "-wal.corrupt-2"), garbageWal);
    EXPECT_EQ(ReadBytes(earlier), "earlier");
    // The replacement is a real file: the 2 set in the closed session is still there.
    EXPECT_EQ(OpenStore()->GetInt("Level"), 2);
}

// The header stays intact, so the file still passes for a database and the damage comes to light
// in the integrity check. With SQLite's default page size of 4096, the bytes written at offset
// 4096 replace page 2.
TEST_F(KeyValueStoreTest, ADamagedPageFailsTheCheckOnOpen) {
    {
        auto store = OpenStore();
        // The store closes right after this loop, before the damage is done. SQLite normally
        // checkpoints when its last connection closes, which moves the rows out of the WAL and
        // into the pages about to be overwritten.
        for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    }
    // Page 1 holds the header and schema; the table's pages follow it.
    WriteBytes(file, Garbage(4096), 4096);

    LogCapture log;
    auto store = OpenStore();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("key3", -1), -1);
    // An ASSERT, because the next check indexes the first entry.
    ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
    const std::string prefix = "Store: moved unusable file '" + file.string() + "' to '" + file.string() +
                               ".corrupt-1' (integrity check failed: ";
    // Compares just the start of the line: what follows is the detail of the failed check, which
    // depends on the damage.
    EXPECT_EQ(log.Texts(LogType::Error)[0].substr(0, prefix.size()), prefix);
    EXPECT_TRUE(fs::exists(file.string() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, AnUnopenableFileIsMovedAside) {
    // Puts a folder where the database file belongs. SQLite cannot open it, but a rename moves it
    // like a file, contents included.
    fs::create_directories(file / "inside");

    LogCapture log;
    auto store = OpenStore();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Store: moved unusable file '" + file.string() + "' to '" + file.string() +
                                       ".corrupt-1' (unable to open database file); starting from "
                                       "defaults"});
    EXPECT_TRUE(fs::is_directory(file.string() + ".corrupt-1/inside"));
    EXPECT_TRUE(store->SetInt("Level", 1));
}

TEST_F(KeyValueStoreTest, AnUnusableFolderKeepsValuesInMemory) {
    // A plain file takes the name of the parent folder, so creating that folder fails. Here the
    // trouble lies above the database path, so the store falls back to memory instead of moving
    // something aside.
    WriteBytes(folder.Path() / "data", "a file where the folder should be");

    LogCapture log;
    auto store = OpenStore();
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Store: cannot open '" + file.string() +
                                                    "' (cannot create folder '" + file.parent_path().string() +
                                                    "': Not a directory); keeping values in memory for this session"});
    EXPECT_TRUE(store->SetInt("Level", 4));
    EXPECT_EQ(store->GetInt("Level"), 4);
    // Setting a value succeeds in memory, but Save and Checkpoint return false because nothing can
    // reach a file. That is how a caller learns that the values will not outlast the session.
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Checkpoint());
}

// A file the game may not open, or may only read, is out of reach, not broken. It used to be moved
// aside as corrupt (no permission) or to fail every write with an error line each (read-only); now
// it is left as it is, one error line says so, and the session plays on in memory, with the file's
// values when they can be read. Permissions are made to bind under root too (PermissionsBind).
TEST_F(KeyValueStoreTest, AFileOutOfReachIsLeftAloneAndTheSessionPlaysOnInMemory) {
    const std::string cannotOpen = "Store: cannot open '" + file.string() + "' (";
    const std::string inMemory = "); keeping values in memory for this session";
    struct Case {
        const char* what;
        fs::path target;
        fs::perms perms;
        std::string line;
        int level;  // what the session reads first
    };
    // Level 6 is in the file before each case. The first three cannot read it and get the caller's
    // default, 1; the read-only file can still be read, so its session starts from 6.
    for (const Case& k : std::vector<Case>{
             {"no permission to the file", file, fs::perms::none,
              cannotOpen + "unable to open database file: Permission denied" + inMemory, 1},
             {"no permission to its folder", file.parent_path(), fs::perms::none,
              cannotOpen + "unable to open database file: Permission denied" + inMemory, 1},
             {"a read-only folder", file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec,
              cannotOpen + "attempt to write a readonly database" + inMemory, 1},
             {"a read-only file", file, fs::perms::owner_read,
              "Store: cannot write '" + file.string() +
                  "' (it is read-only); keeping its values in memory for this "
                  "session",
              6},
         }) {
        SCOPED_TRACE(k.what);
        // Each case starts from a new file. This works because the previous round restored the
        // permissions it had changed.
        fs::remove_all(file.parent_path());
        OpenStore()->SetInt("Level", 6);
        // Taken after the temporary store has closed and before access is cut off, while the file
        // is complete and still readable.
        const std::string bytes = ReadBytes(file);
        const fs::perms before = fs::status(k.target).permissions();
        fs::permissions(k.target, k.perms);
        LogCapture log;
        std::unique_ptr<KeyValueStore> store;
        {
            // Covers the open alone, where access is decided. The object restores the thread's
            // capabilities at the end of this block, so the rest of the test runs with its usual
            // rights.
            test::PermissionsBind bind;
            store = OpenStore();
        }
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_EQ(store->GetInt("Level", 1), k.level);
        for (int level = 7; level <= 9; ++level) EXPECT_TRUE(store->SetInt("Level", level));
        EXPECT_EQ(store->GetInt("Level"), 9);
        // Closes the store before the log is compared, so a line logged on closing would count
        // too.
        store.reset();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{k.line}) << "one line, however many writes";
        // Has to come before the file is read back: with the permissions still cut, an ordinary
        // user could not open it, and the folder could not be cleaned up.
        fs::permissions(k.target, before);
        EXPECT_EQ(ReadBytes(file), bytes);
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
        // Still 6, not 9: the three writes stayed in memory.
        EXPECT_EQ(OpenStore()->GetInt("Level"), 6);
    }
}

// A good file that another process holds locked is no reason to move it aside: the session keeps its
// values in memory and the file is found intact next time.
TEST_F(KeyValueStoreTest, ALockedFileIsLeftAlone) {
    OpenStore()->SetInt("Level", 6);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
    // them out as well. The DELETE is never committed, so the rollback below brings Level back.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM entries", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        auto store = OpenStore();
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Store: cannot open '" + file.string() +
                                                        "' (database is locked); keeping values in memory for "
                                                        "this session"});
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    EXPECT_EQ(OpenStore()->GetInt("Level"), 6);
}

TEST_F(KeyValueStoreTest, RowsTheStoreCouldNotHaveWrittenReadAsDefaultsWithAnError) {
    // Opening once creates the table; closing it then leaves the file free for the raw inserts.
    OpenStore().reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The columns are key, type and value, with type 1 for integers, 2 for floats and 3 for
    // strings. 1099511627776 is 2^40, far above the int maximum of 2147483647, and 1e300 fits a
    // double but not a float. 4294967298 is 2^32 + 2: cut to 32 bits it would become 2 and pass as
    // a float, so the type has to be checked at full width.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO entries VALUES ('int as text', 1, 'abc'), ('int too big', 1, 1099511627776), "
                           "('float as text', 2, 'x'), ('float too big', 2, 1e300), ('string as int', 3, 5), "
                           "('unknown type', 9, 1), ('type beyond 32 bits', 4294967298, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    struct Case {
        const char* key;
        const char* problem;
        bool everyGetter;  // an unknown type is reported by every getter, a known one by its own
    };
    const Case cases[] = {
        {"int as text", "an integer entry without an integer value", false},
        {"int too big", "integer 1099511627776 out of range", false},
        {"float as text", "a float entry without a float value", false},
        {"float too big", "a float entry beyond the float range", false},
        {"string as int", "a string entry without a text value", false},
        {"unknown type", "unknown type '9'", true},
        {"type beyond 32 bits", "unknown type '4294967298'", true},
    };
    auto store = OpenStore();
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(store->GetInt(c.key, -1), -1);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), -1.0f);
        EXPECT_EQ(store->GetString(c.key, "d"), "d");
        const std::string line =
            "Store: ignoring the stored value of '" + std::string(c.key) + "' in '" + file.string() + "': " + c.problem;
        // A known type gives one line, from its own getter, while the other two return their
        // defaults silently as for any type mismatch. An unknown type gives three.
        EXPECT_EQ(log.Texts(), std::vector<std::string>(c.everyGetter ? 3 : 1, line)) << c.key;
        // The bad row is ignored when read but not removed, so the key still counts as present.
        EXPECT_TRUE(store->HasKey(c.key));
    }
}

// After Save or Checkpoint the database file alone, without its WAL, holds every committed value.
TEST_F(KeyValueStoreTest, SaveAndCheckpointPutEveryValueInTheDatabaseFile) {
    struct Case {
        const char* name;
        bool (KeyValueStore::*call)();
        // Checkpoint also cuts the WAL to zero bytes; after Save it still has content.
        bool walEmptied;
    };
    for (const Case& c :
         {Case{"Save", &KeyValueStore::Save, false}, Case{"Checkpoint", &KeyValueStore::Checkpoint, true}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder copyFolder;
        {
            auto store = OpenStore();
            // The second round reopens the file the first one left, so the old entries are dropped
            // first.
            store->DeleteAll();
            ASSERT_TRUE(store->SetInt("Level", 12));
            // Makes sure the WAL has content before the call under test.
            ASSERT_GT(WalSize(), 0u);
            EXPECT_TRUE(((*store).*c.call)());
            EXPECT_EQ(WalSize() == 0, c.walEmptied);
            // Copied while the store is open, so a checkpoint made on closing cannot help the
            // result. The WAL is left out on purpose: the copy must hold the value by itself.
            fs::copy_file(file, copyFolder.Path() / "copy.sqlite");
        }
        EXPECT_EQ(KeyValueStore::Open(copyFolder.Path() / "copy.sqlite")->GetInt("Level"), 12);
    }
}

TEST(KeyValueStoreInMemoryTest, KeepsValuesWhileItLives) {
    LogCapture log;
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(store->SetString(kCyrillicKey, "value"));
    EXPECT_EQ(store->GetString(kCyrillicKey), "value");
    EXPECT_FALSE(store->HasKey(kLatinKey));
    // Save reports false here as well, but without a log line: a store that was asked to live in
    // memory has nothing to warn about.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace platform

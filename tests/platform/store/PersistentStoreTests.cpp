/*
 * Checks the static front to the key-value store, which all callers in the process share. It
 * serves a temporary in-memory store until Open names a data folder, then that folder's
 * prefs.sqlite, and memory again after Close. Values held in memory do not move into the file, nor
 * the other way round.
 */
#include "platform/store/PersistentStore.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PersistentStoreTest : public ::testing::Test {
protected:
    // The store is static and outlives a test, so closing it before and after keeps one test's
    // values out of the next.
    void SetUp() override { PersistentStore::Close(); }
    void TearDown() override { PersistentStore::Close(); }

    test::TempFolder folder;
    fs::path dataDir = folder.Path() / "user" / "data";
};

TEST_F(PersistentStoreTest, ServesFromMemoryUntilOpenAndAfterClose) {
    LogCapture log;
    EXPECT_EQ(PersistentStore::GetInt("Level", 1), 1);
    EXPECT_TRUE(PersistentStore::SetInt("Level", 3));
    EXPECT_EQ(PersistentStore::GetInt("Level"), 3);
    EXPECT_FALSE(PersistentStore::Save());

    ASSERT_TRUE(PersistentStore::Open(dataDir));
    EXPECT_TRUE(fs::exists(dataDir / "prefs.sqlite"));
    // The 3 set before Open stayed in memory and was not carried over.
    EXPECT_FALSE(PersistentStore::HasKey("Level"));
    EXPECT_TRUE(PersistentStore::SetInt("Level", 5));
    EXPECT_TRUE(PersistentStore::SetFloat("Volume", 0.5f));
    EXPECT_TRUE(PersistentStore::SetString("Name", "Rex"));
    EXPECT_TRUE(PersistentStore::Save());

    PersistentStore::Close();
    EXPECT_FALSE(PersistentStore::HasKey("Level"));
    // Set after Close, this 8 must not reach the file; the reopened store still gives 5.
    PersistentStore::SetInt("Level", 8);

    ASSERT_TRUE(PersistentStore::Open(dataDir));
    EXPECT_EQ(PersistentStore::GetInt("Level"), 5);
    EXPECT_EQ(PersistentStore::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PersistentStore::GetString("Name"), "Rex");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PersistentStoreTest, OpenAgainSeesEverythingWrittenAndDeletesPersist) {
    ASSERT_TRUE(PersistentStore::Open(dataDir));
    PersistentStore::SetInt("Level", 2);
    PersistentStore::SetInt("Money", 40);
    EXPECT_TRUE(PersistentStore::DeleteKey("Money"));
    // Opens again without a Close in between; the written values and the deletion must both be
    // there.
    ASSERT_TRUE(PersistentStore::Open(dataDir));
    EXPECT_EQ(PersistentStore::GetInt("Level"), 2);
    EXPECT_FALSE(PersistentStore::HasKey("Money"));

    EXPECT_TRUE(PersistentStore::DeleteAll());
    ASSERT_TRUE(PersistentStore::Open(dataDir));
    EXPECT_FALSE(PersistentStore::HasKey("Level"));
}

TEST_F(PersistentStoreTest, CheckpointEmptiesTheWal) {
    ASSERT_TRUE(PersistentStore::Open(dataDir));
    PersistentStore::SetInt("Level", 2);
    const fs::path wal = dataDir / "prefs.sqlite-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    EXPECT_TRUE(PersistentStore::Checkpoint());
    // The WAL stays in place but is cut to zero length.
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(PersistentStore::GetInt("Level"), 2);
}

TEST_F(PersistentStoreTest, AnUnusableDataDirFallsBackToMemory) {
    fs::create_directories(dataDir.parent_path());
    // A plain file where the folder should be makes Open fail. It returns false and logs one
    // error, yet values can still be set and read.
    test::WriteBytes(dataDir, "not a folder");
    LogCapture log;
    EXPECT_FALSE(PersistentStore::Open(dataDir));
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    EXPECT_TRUE(PersistentStore::SetInt("Level", 9));
    EXPECT_EQ(PersistentStore::GetInt("Level"), 9);
}

}  // namespace
}  // namespace platform

#pragma once
// The store the game reads and writes its persisted state through: static calls over the current
// KeyValueStore, "<dataDir>/prefs.sqlite" once Open has been called (see KeyValueStore for the
// value, durability and recovery rules).
//
// Before Open and after Close the calls go to a store in memory, so they never fail for want of a
// file; values set there are not carried into the file Open selects, and values read there are the
// defaults unless set in the same stretch. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore;

class PersistentStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite";

    PersistentStore() = delete;

    // Closes the current store and opens "<dataDir>/prefs.sqlite", creating dataDir as needed.
    // False when the file could not be used and the session keeps its values in memory.
    static bool Open(const std::filesystem::path& dataDir);
    // Closes the file (checkpointing its WAL into it) and returns to a store in memory.
    static void Close();
    // For the app going to the background: see KeyValueStore::Checkpoint.
    static bool Checkpoint();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();

private:
    static KeyValueStore& Current();
};

}  // namespace platform

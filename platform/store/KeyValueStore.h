#pragma once
// A persisted key-value store in one SQLite 3 file: one table of (key, type, value). Values are
// typed: integer, float or string. Failed operations log an error and report false (sets) or the
// default (gets); nothing throws. One store per file; not for use from several threads at once.
//
// Keys are UTF-8 text compared byte for byte: no collation, case folding or Unicode normalisation
// applies, so "С" (U+0421) and "C" are different keys, as are "e\u0301" and "\u00e9". Any bytes are
// accepted, including an empty key and embedded NULs. Keys and values only ever reach SQLite as bound
// parameters of statements prepared once at open.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
public:
    // Opens or creates the file, creating its folders as needed. Never returns null.
    // Broken files never stop the game: a file that is corrupt, not a database, fails the integrity
    // check on open, or cannot be opened for a cause of its own (a folder in its place), is moved
    // aside with its -wal, -shm and -journal to "<name>.corrupt-<n>" (the lowest n for which none of
    // those names exists), an error names both paths, and a fresh file is opened. A file out of
    // reach is not broken and is left untouched: locked by another process, not permitted to be
    // opened (permissions, a read-only file system), in a read-only folder, disk full or I/O errors;
    // the store then keeps its values in memory for the session, with one error. A file the OS lets
    // the game read but not write is read into memory, with one error, and the session plays on
    // with its values.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // A store whose values live only as long as it does.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // True when values are not persisted: opened in memory, or fallen back to memory.
    bool IsInMemory() const { return _inMemory; }

    bool HasKey(std::string_view key) const;
    // Each returns its default when the key is absent or holds another type (a key set as an
    // integer reads as the default through GetFloat and GetString). A stored row this store could
    // not have written (unknown type, wrong storage class, number out of range) reads as the
    // default with an error.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Each returns true once the change is committed, false (with an error) when it failed. A set
    // replaces the value and its type; a float set to NaN reads back as NaN.
    // Decision (durability): every set and delete is committed on its own before it returns. The
    // file runs in WAL mode with synchronous=NORMAL: a commit writes to the WAL through the OS, so a
    // process killed at any point (SIGKILL included) loses no committed value; an OS crash or power
    // loss may lose the commits made since the last checkpoint, never the file's consistency. FULL
    // would add an fsync to every set, an order of magnitude slower, for power-loss safety that
    // Save and Checkpoint give on demand.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Copies the WAL into the database file and syncs it, so every committed value survives power
    // loss. False for a store in memory or when the checkpoint failed (with an error).
    bool Save();
    // Save, then truncates the WAL to zero bytes: for the app going to the background, where the
    // process may be killed without notice.
    bool Checkpoint();

private:
    struct Connection;

    KeyValueStore(std::unique_ptr<Connection> connection, bool inMemory);

    std::unique_ptr<Connection> _connection;  // null only when not even memory could be opened
    bool _inMemory = true;
};

}  // namespace platform

#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Type codes of the "type" column; written to files, so never renumber.
constexpr int kIntType = 1;
constexpr int kFloatType = 2;
constexpr int kStringType = 3;

// "value" is declared without a type so it has no affinity: SQLite keeps each value exactly as
// bound (a string of digits stays text, -0.0 stays a real). The key's BINARY collation compares
// bytes with memcmp.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT NOT NULL PRIMARY KEY COLLATE BINARY, "
    "type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

// The main file goes last: should a rename fail, the file is still found broken on the next open and
// no stale WAL is left to be replayed into a fresh file.
constexpr const char* kFileSuffixes[] = {"-wal", "-shm", "-journal", ""};

struct Failure {
    int code = SQLITE_OK;
    std::string reason;
    int systemError = 0;  // errno of the failed file operation, when there was one
};

// Binding a null pointer would store NULL, so an empty view is bound from a literal.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite does not copy the bytes, so the text must outlive the statement's
    // use; StatementUse clears the binding before the caller's view can go away. The explicit
    // length makes a terminating zero unnecessary.
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count. Using that count keeps zero bytes inside a string; a NULL column gives an empty
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Resets a statement when the call that used it returns, so it holds no lock and no stale binding.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        if (_statement) {
            // A reset ends the statement's read or write but keeps its bindings, so they are
            // cleared separately.
            sqlite3_reset(_statement);
            sqlite3_clear_bindings(_statement);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

Failure FailureOf(sqlite3* db, int code) {
    return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code), db ? sqlite3_system_errno(db) : 0};
}

// Runs a one-row statement (a pragma) and returns its first column as text.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, Failure& failure) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> result;
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        result = ColumnText(statement, 0);
    } else {
        // A statement that ends without a row lands here too, so an empty result always comes with
        // a filled failure. The message is read before sqlite3_finalize can replace it.
        failure = FailureOf(db, code);
    }
    sqlite3_finalize(statement);
    return result;
}

// Causes outside the file itself: moving the file aside would not help and would hide good data.
bool IsUnavailable(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        // SQLITE_CORRUPT, SQLITE_NOTADB and SQLITE_CANTOPEN, among others, end here and let Open
        // move the file aside.
        default:
            return false;
    }
}

// A file the process may not open (no permission, a read-only file system) is out of reach, not broken.
bool IsUnreachable(const Failure& failure) {
    return (failure.code & 0xff) == SQLITE_CANTOPEN &&
           (failure.systemError == EACCES || failure.systemError == EPERM || failure.systemError == EROFS);
}

// Looks at the link itself and not at its target, so a dangling symbolic link still counts as an
// occupied name.
bool PathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    // += appends to the name itself, whereas / would make the suffix a child path.
    result += std::string(suffix);
    return result;
}

// Renames the file and its companions to "<name>.corrupt-<n>" with one n for all, the lowest for
// which no target exists. Returns the main file's new name.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    for (int n = 1; n < INT_MAX; ++n) {
        const std::string mark = ".corrupt-" + std::to_string(n);
        bool taken = false;
        // One occupied target rules the number out for all four names. If only
        // "a.db-wal.corrupt-1" exists, "a.db" still becomes "a.db.corrupt-2" and its WAL
        // "a.db-wal.corrupt-2".
        for (const char* suffix : kFileSuffixes) taken = taken || PathExists(WithSuffix(file, suffix + mark));
        if (taken) continue;
        for (const char* suffix : kFileSuffixes) {
            const fs::path source = WithSuffix(file, suffix);
            // Companions are often absent, for example after a normal close, so a missing one is
            // skipped and is no error.
            if (!PathExists(source)) continue;
            std::error_code code;
            fs::rename(source, WithSuffix(source, mark), code);
            if (code) {
                error = "cannot rename '" + source.string() + "': " + code.message();
                return std::nullopt;
            }
        }
        return WithSuffix(file, mark);
    }
    error = "no free name";
    return std::nullopt;
}

}  // namespace

// The open database and the statements prepared on it; the store's file name for its log lines.
struct KeyValueStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    std::string name;
    bool readOnly = false;  // a file opened for reading only: Connect prepares nothing on it

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Statements go first, because sqlite3_close refuses to close while one is left.
        // Finalising null does nothing, so a connection that failed halfway through Connect is
        // released the same way.
        for (sqlite3_stmt* statement : {select, exists, upsert, erase, eraseAll}) sqlite3_finalize(statement);
        // Closing the last connection checkpoints the WAL and removes it.
        sqlite3_close(db);
    }

    // Opens, configures and checks a database file (or memory, with a copy of `copyOf` when given), and
    // prepares every statement. A file the OS lets us only read is checked and returned read-only.
    static std::unique_ptr<Connection> Connect(const std::string& target, bool inMemory, Failure& failure,
                                               sqlite3* copyOf = nullptr) {
        auto connection = std::make_unique<Connection>();
        connection->name = inMemory ? "memory" : target;
        sqlite3*& db = connection->db;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
        int code = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
        auto fail = [&](Failure why) {
            // Closing the last connection would checkpoint and delete the WAL: a file that failed to
            // open is left as it was found, to be moved aside whole.
            if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            failure = std::move(why);
            return nullptr;
        };
        if (code != SQLITE_OK) return fail(FailureOf(db, code));
        sqlite3_extended_result_codes(db, 1);

        if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
            Failure why;
            std::optional<std::string> check = QueryText(db, "PRAGMA quick_check(1)", why);
            if (!check) return fail(why);
            if (*check != "ok") return fail({SQLITE_CORRUPT, "integrity check failed: " + *check});
            connection->readOnly = true;
            return connection;
        }
        if (copyOf) {
            sqlite3_backup* backup = sqlite3_backup_init(db, "main", copyOf, "main");
            if (!backup) return fail(FailureOf(db, sqlite3_errcode(db)));
            sqlite3_backup_step(backup, -1);
            code = sqlite3_backup_finish(backup);
            if (code != SQLITE_OK) return fail(FailureOf(db, code));
        }
        if (!inMemory) {
            Failure why;
            std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL", why);
            if (!mode) return fail(why);
            if (*mode != "wal") {
                Log::Warning("Store: '" + target + "' runs in journal mode " + *mode +
                             " instead of WAL; every set still commits at once");
            }
            code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return fail(FailureOf(db, code));
            std::optional<std::string> check = QueryText(db, "PRAGMA quick_check(1)", why);
            if (!check) return fail(why);
            if (*check != "ok") {
                std::replace(check->begin(), check->end(), '\n', ' ');
                return fail({SQLITE_CORRUPT, "integrity check failed: " + *check});
            }
        }
        code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(FailureOf(db, code));

        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&connection->select, "SELECT type, value FROM entries WHERE key = ?1"},
            {&connection->exists, "SELECT 1 FROM entries WHERE key = ?1"},
            {&connection->upsert, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)"},
            {&connection->erase, "DELETE FROM entries WHERE key = ?1"},
            {&connection->eraseAll, "DELETE FROM entries"},
        };
        for (auto [statement, sql] : statements) {
            code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (code != SQLITE_OK) return fail(FailureOf(db, code));
        }
        return connection;
    }

    // Leaves select on the key's row when it holds a value of the type, else returns null.
    sqlite3_stmt* Find(std::string_view key, int type) const {
        // The caller must hold a StatementUse on select, since nothing here resets it; the
        // returned row can be read until that object goes out of scope.
        int code = BindText(select, 1, key);
        if (code == SQLITE_OK) code = sqlite3_step(select);
        // An absent key is an ordinary answer and is not logged.
        if (code == SQLITE_DONE) return nullptr;
        if (code != SQLITE_ROW) {
            Log::Error("Store: cannot read '" + std::string(key) + "' in '" + name + "': " + sqlite3_errmsg(db));
            return nullptr;
        }
        // A type column that is not an integer becomes 0, which is none of the codes, so it is
        // reported as unknown below.
        const sqlite3_int64 stored =
            sqlite3_column_type(select, 0) == SQLITE_INTEGER ? sqlite3_column_int64(select, 0) : 0;
        if (stored != kIntType && stored != kFloatType && stored != kStringType) {
            ReportBadRow(key, "unknown type '" + ColumnText(select, 0) + "'");
            return nullptr;
        }
        // A known but different type is no error: GetFloat on a key written by SetInt returns its
        // default without a log line.
        return stored == type ? select : nullptr;
    }

    // Only logs; the row stays in the table until the key is set or deleted.
    void ReportBadRow(std::string_view key, std::string_view problem) const {
        Log::Error("Store: ignoring the stored value of '" + std::string(key) + "' in '" + name +
                   "': " + std::string(problem));
    }

    // Runs a statement whose parameters bound with code; logs "cannot <what>" when it fails.
    bool Run(sqlite3_stmt* statement, int code, std::string_view what) const {
        // A failed bind skips the step, and its message is logged below. The statements run here
        // return no rows, so SQLITE_DONE is the only success.
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code == SQLITE_DONE) return true;
        Log::Error("Store: cannot " + std::string(what) + " in '" + name + "': " + sqlite3_errmsg(db));
        return false;
    }

    template <class BindValue>
    bool Set(std::string_view key, int type, BindValue bindValue) const {
        // The caller's functor binds parameter 3, so one routine serves the three value types. No
        // transaction is opened, so each set commits by itself; replacing the row changes its type
        // along with its value.
        StatementUse use(upsert);
        int code = BindText(upsert, 1, key);
        if (code == SQLITE_OK) code = sqlite3_bind_int(upsert, 2, type);
        if (code == SQLITE_OK) code = bindValue(upsert);
        return Run(upsert, code, "set '" + std::string(key) + "'");
    }

    bool Checkpoint(int mode, std::string_view what) const {
        if (sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr) == SQLITE_OK) return true;
        Log::Error("Store: cannot " + std::string(what) + " '" + name + "': " + sqlite3_errmsg(db));
        return false;
    }
};

// The connection may be null, so public methods test it before use.
KeyValueStore::KeyValueStore(std::unique_ptr<Connection> connection, bool inMemory)
    : _connection(std::move(connection)), _inMemory(inMemory) {}

// Defined here because destroying the unique_ptr needs the complete Connection type.
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    Failure failure;
    std::unique_ptr<Connection> connection = Connection::Connect(":memory:", true, failure);
    if (!connection) {
        Log::Error("Store: cannot open a store in memory (" + failure.reason + "); values will not be kept");
    }
    // A store is returned even if memory could not be opened; it then holds a null connection and
    // keeps nothing.
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(connection), true));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
    const std::string name = file.string();
    auto inMemory = [&](const std::string& reason) {
        Log::Error("Store: cannot open '" + name + "' (" + reason + "); keeping values in memory for this session");
        return OpenInMemory();
    };
    auto opened = [](std::unique_ptr<Connection> connection) {
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(connection), false));
    };

    // SQLite would open a temporary file for an empty name.
    if (!file.has_filename()) return inMemory("no file name");
    if (file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) return inMemory("cannot create folder '" + file.parent_path().string() + "': " + error.message());
    }

    Failure failure;
    std::unique_ptr<Connection> connection = Connection::Connect(name, false, failure);
    if (connection && connection->readOnly) {
        // Every write would fail: the session plays on with a copy of the file's values.
        std::unique_ptr<Connection> copy = Connection::Connect(":memory:", true, failure, connection->db);
        if (!copy) return inMemory("it is read-only and cannot be copied: " + failure.reason);
        Log::Error("Store: cannot write '" + name +
                   "' (it is read-only); keeping its values in memory for this session");
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(copy), true));
    }
    if (connection) return opened(std::move(connection));
    if (IsUnreachable(failure)) return inMemory(failure.reason + ": " + std::strerror(failure.systemError));
    if (IsUnavailable(failure.code) || !PathExists(file)) return inMemory(failure.reason);

    std::string moveError;
    std::optional<fs::path> aside = MoveAside(file, moveError);
    if (!aside) return inMemory(failure.reason + "; " + moveError);
    Log::Error("Store: moved unusable file '" + name + "' to '" + aside->string() + "' (" + failure.reason +
               "); starting from defaults");

    connection = Connection::Connect(name, false, failure);
    if (connection) return opened(std::move(connection));
    return inMemory(failure.reason);
}

// Looks only at the key, so it is true even for a row whose type or value makes the getters return
// their defaults.
bool KeyValueStore::HasKey(std::string_view key) const {
    if (!_connection) return false;
    sqlite3_stmt* exists = _connection->exists;
    StatementUse use(exists);
    int code = BindText(exists, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(exists);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) {
        Log::Error("Store: cannot read '" + std::string(key) + "' in '" + _connection->name +
                   "': " + sqlite3_errmsg(_connection->db));
    }
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    if (!_connection) return defaultValue;
    // Created before Find, so select is reset on each way out, including the early returns.
    StatementUse use(_connection->select);
    sqlite3_stmt* row = _connection->Find(key, kIntType);
    if (!row) return defaultValue;
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        _connection->ReportBadRow(key, "an integer entry without an integer value");
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // The column holds 64 bits: a stored 2147483648 is reported and gives the default instead of
    // wrapping to a negative int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        _connection->ReportBadRow(key, "integer " + std::to_string(value) + " out of range");
        return defaultValue;
    }
    return static_cast<int>(value);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!_connection) return defaultValue;
    StatementUse use(_connection->select);
    sqlite3_stmt* row = _connection->Find(key, kFloatType);
    if (!row) return defaultValue;
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, 1);
            // A stored 1e39 is finite but too large for a float and gives the default. An infinity
            // is not finite, so it passes the test and comes back as infinity.
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                _connection->ReportBadRow(key, "a float entry beyond the float range");
                return defaultValue;
            }
            return static_cast<float>(value);
        }
        // SQLite stores a bound NaN as NULL.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            _connection->ReportBadRow(key, "a float entry without a float value");
            return defaultValue;
    }
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!_connection) return std::string(defaultValue);
    StatementUse use(_connection->select);
    sqlite3_stmt* row = _connection->Find(key, kStringType);
    if (!row) return std::string(defaultValue);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        _connection->ReportBadRow(key, "a string entry without a text value");
        return std::string(defaultValue);
    }
    // The text is copied into the result before use resets the statement, which would invalidate
    // SQLite's buffer.
    return ColumnText(row, 1);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return _connection &&
           _connection->Set(key, kIntType, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return _connection && _connection->Set(key, kFloatType, [value](sqlite3_stmt* s) {
        // Widening to double is exact, so 0.1f reads back as the same float. 2.0f is also bound as
        // a real, the type GetFloat expects.
        return sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return _connection &&
           _connection->Set(key, kStringType, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

// True means the statement ran: deleting a key that does not exist also succeeds.
bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!_connection) return false;
    sqlite3_stmt* erase = _connection->erase;
    StatementUse use(erase);
    return _connection->Run(erase, BindText(erase, 1, key), "delete '" + std::string(key) + "'");
}

bool KeyValueStore::DeleteAll() {
    if (!_connection) return false;
    StatementUse use(_connection->eraseAll);
    // There are no parameters to bind, so SQLITE_OK stands in for the bind result. The rows go in
    // a single commit, and the table stays.
    return _connection->Run(_connection->eraseAll, SQLITE_OK, "delete every key");
}

// Sets are committed already; this copies WAL content into the main file. PASSIVE does not wait
// for other connections and can succeed with part of the WAL left over. A store in memory returns
// false without a log line.
bool KeyValueStore::Save() {
    return !_inMemory && _connection && _connection->Checkpoint(SQLITE_CHECKPOINT_PASSIVE, "save");
}

// TRUNCATE needs the whole WAL copied and then cuts it to zero bytes. No busy timeout is set in
// Connect, so another connection in the way makes it fail with a log line.
bool KeyValueStore::Checkpoint() {
    return !_inMemory && _connection && _connection->Checkpoint(SQLITE_CHECKPOINT_TRUNCATE, "checkpoint");
}

}  // namespace platform

#include "Platform/Services/PreferenceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <type_traits>
#include <unistd.h>

#include "Platform/Services/DamagedFile.h"
#include "Platform/Services/SqliteStatement.h"

namespace {
// Written in the file header so that another program's database is never taken for the store
// ("Unip"); STORE_HEADER writes the same number.
constexpr int64_t APPLICATION_ID = 1433299312;
constexpr int64_t STORE_VERSION = 1;
// The store's one table; SQLite keeps this text in the file's schema as it stands.
constexpr const char* PREFERENCES_TABLE =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
constexpr const char* STORE_HEADER = "PRAGMA application_id = 1433299312;"
                                     "PRAGMA user_version = 1;";

using Opening = PreferenceFile::Opening;

// SQLite opens a file whose header asks for a newer writer than itself (byte 18 above 2) but
// can only read it.
constexpr size_t WRITE_VERSION_OFFSET = 18;
constexpr int NEWEST_WRITE_VERSION = 2;

struct FileFacts {
    std::string integrity;
    int64_t application_id = 0;
    int64_t version = 0;
    int64_t objects = 0;
    // How the file's schema differs from the store's; empty when it does not.
    std::string shape;
};

// The choice matters to the caller, which moves a NotAStore file aside. Codes not listed here,
// such as SQLITE_IOERR or SQLITE_FULL, say nothing certain about the contents, so they become
// Unusable and the file stays where it is.
PreferenceFileStatus StatusOf(int result) {
    switch (result) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return PreferenceFileStatus::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return PreferenceFileStatus::NotAStore;
    default:
        return PreferenceFileStatus::Unusable;
    }
}

Opening Failure(const SqliteConnection& connection, int result) {
    // The message is copied now because the connection is destroyed when OpenHeld returns.
    return {StatusOf(result), connection.ErrorMessage(), nullptr};
}

bool CreateOwnerOnly(const std::filesystem::path& path, std::string& error) {
    // O_EXCL makes creation and the 0600 mode a single step, and an existing file is neither
    // truncated nor given new permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    error = std::string("cannot create it: ") + std::strerror(errno);
    return false;
}

// Steps sql once and keeps its first column; returns SQLITE_ROW on success.
template <typename Out>
int QueryFirst(const SqliteConnection& connection, const char* sql, Out& out) {
    SqliteStatement statement(connection, sql);
    const int result = statement.Step();
    if (result != SQLITE_ROW)
        return result;
    if constexpr (std::is_same_v<Out, std::string>)
        out = statement.ColumnText(0);
    else
        out = statement.ColumnInt(0);
    return result;
}

// The store is its table alone: one of another shape (no key to update by, a view, other
// columns) or other objects beside it (triggers, indexes) would refuse or change its writes.
std::string ShapeProblem(const SqliteConnection& connection, int64_t objects) {
    std::string table;
    if (QueryFirst(connection, "SELECT sql FROM sqlite_schema WHERE name = 'preferences'", table) !=
        SQLITE_ROW)
        return "no preference table";
    if (table != PREFERENCES_TABLE)
        return "a preference table of another shape";
    if (objects != 1)
        return "other objects beside the preference table";
    return std::string();
}

int ReadFacts(const SqliteConnection& connection, FileFacts& facts) {
    // NOTE: the full check, not the quick one: only it finds keys out of order, which hide rows
    // from lookups and let writes vanish. The store is small.
    int result = QueryFirst(connection, "PRAGMA integrity_check(1)", facts.integrity);
    if (result == SQLITE_ROW)
        result = QueryFirst(connection, "PRAGMA application_id", facts.application_id);
    if (result == SQLITE_ROW)
        result = QueryFirst(connection, "PRAGMA user_version", facts.version);
    if (result == SQLITE_ROW)
        result = QueryFirst(connection, "SELECT count(*) FROM sqlite_schema", facts.objects);
    if (result == SQLITE_ROW)
        facts.shape = ShapeProblem(connection, facts.objects);
    return result;
}

std::optional<std::string> WhyNotAStore(const FileFacts& facts) {
    if (facts.integrity != "ok") {
        std::string problem = facts.integrity;
        std::replace(problem.begin(), problem.end(), '\n', ' ');
        return "integrity check: " + problem;
    }
    if (facts.application_id != APPLICATION_ID)
        return "another program's database, application id " + std::to_string(facts.application_id);
    if (facts.version != STORE_VERSION)
        return "unknown store version " + std::to_string(facts.version);
    if (!facts.shape.empty())
        return facts.shape;
    return std::nullopt;
}

// Checks the contents are a store of ours, making an empty file one.
std::optional<Opening> CheckContents(SqliteConnection& connection) {
    FileFacts facts;
    int result = ReadFacts(connection, facts);
    if (result != SQLITE_ROW)
        return Failure(connection, result);
    if (facts.integrity == "ok" && facts.application_id == 0 && facts.objects == 0) {
        const std::string create =
            std::string("BEGIN IMMEDIATE;") + PREFERENCES_TABLE + ";" + STORE_HEADER + "COMMIT;";
        result = connection.Exec(create.c_str());
        return result == SQLITE_OK ? std::nullopt : std::optional(Failure(connection, result));
    }
    if (std::optional<std::string> reason = WhyNotAStore(facts))
        return Opening{PreferenceFileStatus::NotAStore, std::move(*reason), nullptr};
    return std::nullopt;
}

std::optional<Opening> UseWriteAheadLog(SqliteConnection& connection) {
    std::string mode;
    int result = QueryFirst(connection, "PRAGMA journal_mode = WAL", mode);
    if (result != SQLITE_ROW)
        return Failure(connection, result);
    // SQLite answers with the mode now in force, and a refused switch can come back as a normal
    // row naming the old mode, so the text has to be compared.
    if (mode != "wal")
        return Opening{PreferenceFileStatus::Unusable, "cannot keep a write-ahead log", nullptr};
    result = connection.Exec("PRAGMA synchronous = FULL");
    return result == SQLITE_OK ? std::nullopt : std::optional(Failure(connection, result));
}

// The header's write version, 0 for a file too short to have one. Read before SQLite opens the
// file: closing a second descriptor of it later would drop SQLite's locks.
int WriteVersion(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned char version = 0;
    if (fd < 0)
        return 0;
    const bool read = ::pread(fd, &version, 1, WRITE_VERSION_OFFSET) == 1;
    ::close(fd);
    return read ? version : 0;
}

std::optional<Opening> RefuseNewerWriter(int write_version) {
    if (write_version <= NEWEST_WRITE_VERSION)
        return std::nullopt;
    return Opening{PreferenceFileStatus::NotAStore,
                   "written by a newer SQLite that this one cannot write to (file format write version " +
                       std::to_string(write_version) + ")",
                   nullptr};
}

std::optional<Opening> HoldExclusively(SqliteConnection& connection, int busy_timeout_ms) {
    int result = connection.SetBusyTimeout(busy_timeout_ms);
    // Exclusive from the first read on: a second running copy finds the file locked.
    if (result == SQLITE_OK)
        result = connection.Exec("PRAGMA locking_mode = EXCLUSIVE");
    return result == SQLITE_OK ? std::nullopt : std::optional(Failure(connection, result));
}

Opening OpenHeld(const std::filesystem::path& path, int busy_timeout_ms) {
    std::string error;
    if (!CreateOwnerOnly(path, error))
        return {PreferenceFileStatus::Unusable, error, nullptr};
    const int write_version = WriteVersion(path);
    auto connection = std::make_unique<SqliteConnection>(path.string());
    if (connection->OpenResult() != SQLITE_OK)
        return Failure(*connection, connection->OpenResult() & 0xff);
    std::optional<Opening> failure = HoldExclusively(*connection, busy_timeout_ms);
    if (!failure)
        failure = CheckContents(*connection);
    if (!failure)
        failure = RefuseNewerWriter(write_version);
    if (!failure)
        failure = UseWriteAheadLog(*connection);
    if (failure)
        return std::move(*failure);
    return {PreferenceFileStatus::Ready, std::string(), std::move(connection)};
}

// Whether a log beside path holds changes the file itself lacks.
bool HasPendingLog(const std::filesystem::path& path) {
    std::error_code error;
    for (const char* suffix : DamagedFile::LOGS) {
        const std::filesystem::path log = path.string() + suffix;
        if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) != 0)
            return true;
    }
    return false;
}

// Copies path and its logs into folder under their own names; returns the copy of path.
std::optional<std::filesystem::path> CopyWithLogs(const std::filesystem::path& path,
                                                  const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path copy = folder / path.filename();
    if (folder.empty() || !std::filesystem::copy_file(path, copy, error))
        return std::nullopt;
    for (const char* suffix : DamagedFile::LOGS) {
        const std::filesystem::path log = path.string() + suffix;
        if (std::filesystem::exists(log, error) &&
            !std::filesystem::copy_file(log, copy.string() + suffix, error))
            return std::nullopt;
    }
    return copy;
}
} // namespace

Opening PreferenceFile::OpenReadOnly(const std::filesystem::path& path,
                                     const std::filesystem::path& scratch) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {PreferenceFileStatus::Unusable, "no store file", nullptr};
    std::unique_ptr<SqliteConnection> connection;
    if (!HasPendingLog(path))
        connection = std::make_unique<SqliteConnection>(path.string(), SqliteConnection::Access::ReadOnly);
    else if (const std::optional<std::filesystem::path> copy = CopyWithLogs(path, scratch))
        connection = std::make_unique<SqliteConnection>(copy->string());
    else
        return {PreferenceFileStatus::Unusable, "its log holds changes that could not be copied to be read",
                nullptr};
    if (connection->OpenResult() != SQLITE_OK)
        return Failure(*connection, connection->OpenResult() & 0xff);
    FileFacts facts;
    const int result = ReadFacts(*connection, facts);
    if (result != SQLITE_ROW)
        return Failure(*connection, result);
    if (std::optional<std::string> reason = WhyNotAStore(facts))
        return {PreferenceFileStatus::NotAStore, std::move(*reason), nullptr};
    return {PreferenceFileStatus::Ready, std::string(), std::move(connection)};
}

Opening PreferenceFile::Open(const std::filesystem::path& path, int busy_timeout_ms) {
    DamagedFile::HoldLogs(path);
    Opening opening = OpenHeld(path, busy_timeout_ms);
    // A file that is not a store keeps its held logs for DamagedFile::MoveAside.
    if (opening.status != PreferenceFileStatus::NotAStore)
        DamagedFile::ReleaseLogs(path);
    return opening;
}

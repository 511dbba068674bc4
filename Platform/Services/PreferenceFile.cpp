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
// ("Unip"); CREATE_STORE writes the same number.
constexpr int64_t APPLICATION_ID = 1433299312;
constexpr int64_t STORE_VERSION = 1;
constexpr const char* CREATE_STORE =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1433299312;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

using Opening = PreferenceFile::Opening;

struct FileFacts {
    std::string integrity;
    int64_t application_id = 0;
    int64_t version = 0;
    int64_t objects = 0;
    bool has_table = false;
};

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
    return {StatusOf(result), connection.ErrorMessage(), nullptr};
}

bool CreateOwnerOnly(const std::filesystem::path& path, std::string& error) {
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

int ReadFacts(const SqliteConnection& connection, FileFacts& facts) {
    int result = QueryFirst(connection, "PRAGMA quick_check(1)", facts.integrity);
    if (result == SQLITE_ROW)
        result = QueryFirst(connection, "PRAGMA application_id", facts.application_id);
    if (result == SQLITE_ROW)
        result = QueryFirst(connection, "PRAGMA user_version", facts.version);
    if (result == SQLITE_ROW)
        result = QueryFirst(connection, "SELECT count(*) FROM sqlite_schema", facts.objects);
    if (result == SQLITE_ROW)
        facts.has_table =
            SqliteStatement(connection, "SELECT key, value FROM preferences").PrepareResult() == SQLITE_OK;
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
    if (!facts.has_table)
        return std::string("no preference table");
    return std::nullopt;
}

// Checks the contents are a store of ours, making an empty file one.
std::optional<Opening> CheckContents(SqliteConnection& connection) {
    FileFacts facts;
    int result = ReadFacts(connection, facts);
    if (result != SQLITE_ROW)
        return Failure(connection, result);
    if (facts.integrity == "ok" && facts.application_id == 0 && facts.objects == 0) {
        result = connection.Exec(CREATE_STORE);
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
    if (mode != "wal")
        return Opening{PreferenceFileStatus::Unusable, "cannot keep a write-ahead log", nullptr};
    result = connection.Exec("PRAGMA synchronous = FULL");
    return result == SQLITE_OK ? std::nullopt : std::optional(Failure(connection, result));
}

Opening OpenHeld(const std::filesystem::path& path, int busy_timeout_ms) {
    std::string error;
    if (!CreateOwnerOnly(path, error))
        return {PreferenceFileStatus::Unusable, error, nullptr};
    auto connection = std::make_unique<SqliteConnection>(path.string());
    if (connection->OpenResult() != SQLITE_OK)
        return Failure(*connection, connection->OpenResult() & 0xff);
    connection->SetBusyTimeout(busy_timeout_ms);
    // Exclusive from the first read on: a second running copy finds the file locked.
    connection->Exec("PRAGMA locking_mode = EXCLUSIVE");
    std::optional<Opening> failure = CheckContents(*connection);
    if (!failure)
        failure = UseWriteAheadLog(*connection);
    if (failure)
        return std::move(*failure);
    return {PreferenceFileStatus::Ready, std::string(), std::move(connection)};
}
} // namespace

Opening PreferenceFile::OpenReadOnly(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {PreferenceFileStatus::Unusable, "no store file", nullptr};
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::filesystem::path log = path.string() + suffix;
        if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) != 0)
            return {PreferenceFileStatus::Unusable,
                    "its log holds changes that cannot be read without writing", nullptr};
    }
    auto connection = std::make_unique<SqliteConnection>(path.string(), SqliteConnection::Access::ReadOnly);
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
